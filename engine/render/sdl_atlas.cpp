/*
 * Packs glyphs, smooth discs and kept pictures into a few large texture pages, so that many small
 * images can share a texture. Layout gets pen positions from LineOf and images from GlyphOf;
 * glyphs and pictures both take their room from Allocate, which tries the present pages, then a
 * new one, then empties the page with the oldest use. Emptying a page drops its glyph and picture
 * entries, so slots and glyph pointers obtained earlier may be stale after any call that
 * allocates.
 */
#include "engine/render/sdl_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace ae {

// Fills shelves from left to right and opens new ones downwards. On failure x and y are left as
// they were. Single images are not given back; room returns only when the whole packer is cleared.
bool ShelfPacker::Place(int w, int h, int& x, int& y) {
    if (w <= 0 || h <= 0 || w > w_ || h > h_) return false;
    // The lowest shelf that is tall enough and not much taller, with room left on it.
    Shelf* best = nullptr;
    // The height limit saves tall shelves for tall images: a 20 high image accepts shelves from 20
    // to 32. Among those the lowest wins, which wastes the least.
    for (Shelf& s : shelves_)
        if (s.h >= h && s.h <= h + h / 2 + 2 && s.x + w <= w_ && (!best || s.h < best->h)) best = &s;
    if (!best) {
        if (bottom_ + h > h_) return false;
        shelves_.push_back({bottom_, h, 0});
        bottom_ += h;
        best = &shelves_.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

// Does not fail on bad input: each byte that starts no valid sequence becomes U+FFFD and decoding
// goes on with the next byte.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes, -1 for a byte that cannot lead. For C3 A9, n is 1
        // and cp starts as 3; the loop then gives (3 << 6) | 0x29 = 0xE9.
        int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t cp = n == 0 ? b : n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
        // Also rejects a sequence cut off by the end of the string, before the loop would read
        // past it.
        bool ok = n >= 0 && i + static_cast<std::size_t>(n) < s.size();
        for (int k = 1; ok && k <= n; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are malformed too.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (ok && n > 0 && (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte only, so a valid character right after a broken lead byte survives:
            // C3 41 gives U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(n) + 1;
    }
    return out;
}

SdlAtlas::SdlAtlas(SDL_Renderer* ren, int pageSize, int maxPages)
    : ren_(ren), pageSize_(pageSize), maxPages_(std::max(1, maxPages)) {}

// The textures belong to the SDL renderer, so the atlas has to be destroyed before it.
SdlAtlas::~SdlAtlas() {
    for (Page& p : pages_)
        if (p.tex) SDL_DestroyTexture(p.tex);
}

// Creates the first page on demand. After a failure failed_ stops further tries, so the warning is
// logged once.
bool SdlAtlas::ok() {
    if (pages_.empty() && !failed_) AddPage();
    return !pages_.empty();
}

SDL_Texture* SdlAtlas::Texture(int page) const {
    return page >= 0 && page < pages() ? pages_[static_cast<std::size_t>(page)].tex : nullptr;
}

bool SdlAtlas::AddPage() {
    if (failed_ || pages() >= maxPages_) return false;
    SDL_Texture* t =
        SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pageSize_, pageSize_);
    if (!t) {
        // Only a missing first page disables the atlas; when a later one cannot be made, Allocate
        // falls back to emptying a page.
        if (pages_.empty()) {
            failed_ = true;
            Log::Warn(Str("No texture atlas (", SDL_GetError(), "); texts and circles are drawn one by one"));
        }
        return false;
    }
    // Result = source + target * (1 - source alpha), for colour and alpha alike; the texels must
    // already be multiplied by their alpha.
    static const SDL_BlendMode kPremultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    const bool blends = SDL_SetTextureBlendMode(t, kPremultiplied) == 0;
    // The first page settles the mode for all: glyph and disc texels are prepared by this one
    // flag, so a later page that cannot blend the same way is refused.
    if (pages_.empty()) premultiplied_ = blends;
    if (!premultiplied_) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    } else if (!blends) {
        SDL_DestroyTexture(t);
        return false;
    }
    // A new texture has undefined contents, so it is cleared before use.
    std::vector<Uint32> clear(static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_), 0);
    SDL_UpdateTexture(t, nullptr, clear.data(), pageSize_ * 4);
    pages_.push_back({t, ShelfPacker(pageSize_, pageSize_), frame_});
    // Only page 0 carries the discs, and the page must already be in the list because MakeDiscs
    // works on pages_[0].
    if (pages_.size() == 1) MakeDiscs();
    return true;
}

void SdlAtlas::MakeDiscs() {
    int x = 0, y = 0;
    // As the first placement on a new or emptied page the area lands at 0,0, where the upload
    // below and Disc expect it.
    if (!pages_[0].packer.Place(kDiscAreaW, kDiscAreaH, x, y)) return;
    if (discs_) return;  // the area is reserved again after the page was emptied; its texels stay
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDiscAreaW, kDiscAreaH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    // Without premultiplication the clear texels are white with zero alpha, so filtering at a
    // disc's edge does not mix in black.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, premultiplied_ ? 0 : 255, premultiplied_ ? 0 : 255, premultiplied_ ? 0 : 255, 0));
    for (int k = 0; k < kDiscCount; ++k) {
        int size = DiscSize(k), x0 = DiscX(k);
        float c = static_cast<float>(size) * 0.5f, rad = DiscRadius(k);
        for (int py = 0; py < size; ++py) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + py * s->pitch) + x0;
            for (int px = 0; px < size; ++px) {
                float dx = static_cast<float>(px) + 0.5f - c, dy = static_cast<float>(py) + 0.5f - c;
                // Coverage falls from 1 to 0 over one pixel around the radius: for radius 10, a
                // distance of 9.5 gives 1, 10 gives 0.5 (alpha 128) and 10.5 gives 0.
                float a = std::clamp(rad + 0.5f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                auto alpha = static_cast<Uint8>(std::lround(a * 255.f));
                Uint8 white = premultiplied_ ? alpha : 255;
                row[px] = SDL_MapRGBA(s->format, white, white, white, alpha);
            }
        }
    }
    SDL_Rect area{0, 0, kDiscAreaW, kDiscAreaH};
    discs_ = SDL_UpdateTexture(pages_[0].tex, &area, s->pixels, s->pitch) == 0;
    SDL_FreeSurface(s);
}

AtlasSlot SdlAtlas::Disc(int k) const {
    AtlasSlot d;
    d.page = 0;
    d.x = DiscX(k);
    d.w = d.h = DiscSize(k);
    float size = static_cast<float>(pageSize_);
    d.u0 = static_cast<float>(d.x) / size;
    d.u1 = static_cast<float>(d.x + d.w) / size;
    d.v1 = static_cast<float>(d.h) / size;
    return d;
}

void SdlAtlas::Evict(int page) {
    // Has to run first, while the old entries and texels are intact, so that work still relying on
    // them can be finished.
    if (beforeChange) beforeChange();
    // Layout compares this counter to learn that glyphs it has collected may be gone. Cached lines
    // can stay, since they hold code points and positions, not slots.
    ++evictions_;
    for (auto it = glyphs_.begin(); it != glyphs_.end();)
        it = it->second.slot.page == page ? glyphs_.erase(it) : std::next(it);
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = it->second.page == page ? pictures_.erase(it) : std::next(it);
    Page& p = pages_[static_cast<std::size_t>(page)];
    p.packer.Clear();
    if (page == 0) MakeDiscs();
}

// Reserves the image plus one texel on each side, while the slot describes only the inside: a 10 x
// 12 image takes 12 x 14, and placed at 0,20 its slot starts at 1,21. Returns false when the image
// with its border exceeds a page.
bool SdlAtlas::Allocate(int w, int h, AtlasSlot& slot) {
    if (!ok() || w + 2 > pageSize_ || h + 2 > pageSize_) return false;
    int x = 0, y = 0, page = -1;
    for (int i = 0; i < pages() && page < 0; ++i)
        if (pages_[static_cast<std::size_t>(i)].packer.Place(w + 2, h + 2, x, y)) page = i;
    if (page < 0 && AddPage() && pages_.back().packer.Place(w + 2, h + 2, x, y)) page = pages() - 1;
    if (page < 0) {
        int oldest = 0;
        for (int i = 1; i < pages(); ++i)
            if (pages_[static_cast<std::size_t>(i)].used < pages_[static_cast<std::size_t>(oldest)].used) oldest = i;
        Evict(oldest);
        // Can still fail on page 0, where the disc area is reserved again straight after emptying.
        if (!pages_[static_cast<std::size_t>(oldest)].packer.Place(w + 2, h + 2, x, y)) return false;
        page = oldest;
    }
    const float size = static_cast<float>(pageSize_);
    slot.page = page;
    slot.x = x + 1;
    slot.y = y + 1;
    slot.w = w;
    slot.h = h;
    slot.u0 = static_cast<float>(slot.x) / size;
    slot.v0 = static_cast<float>(slot.y) / size;
    slot.u1 = static_cast<float>(slot.x + w) / size;
    slot.v1 = static_cast<float>(slot.y + h) / size;
    Touch(page);
    return true;
}

// The image with a clear border of one texel, so that filtering never bleeds between neighbours.
void SdlAtlas::Upload(const AtlasSlot& slot, SDL_Surface* s) {
    SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, slot.w + 2, slot.h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!framed) return;
    SDL_FillRect(framed, nullptr, 0);
    if (s) {
        // Copies the alpha as it is instead of blending the image onto the clear frame.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect at{1, 1, slot.w, slot.h};
        SDL_BlitSurface(s, nullptr, framed, &at);
    }
    SDL_Rect area{slot.x - 1, slot.y - 1, slot.w + 2, slot.h + 2};
    SDL_UpdateTexture(Texture(slot.page), &area, framed->pixels, framed->pitch);
    SDL_FreeSurface(framed);
}

// Returns the cached glyph or renders and stores it. Null means no metrics or no room and is not
// remembered, so the next call tries again.
const SdlAtlas::Glyph* SdlAtlas::GlyphOf(TTF_Font* font, int fontKey, char32_t cp) {
    // Font in the upper half, code point in the lower: font 3 with A gives 0x0000000300000041.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(fontKey)) << 32) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        if (!it->second.empty) Touch(it->second.slot.page);
        return &it->second;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) return nullptr;
    Glyph g;
    g.advance = advance;
    g.left = std::min(0, minx);  // a one-glyph image starts at the pen or at the glyph's left, if further left
    SDL_Surface* s = maxx > minx ? TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255})
                                 : nullptr;
    if (!s || s->w <= 0 || s->h <= 0) {
        if (s) SDL_FreeSurface(s);
        // Glyphs without ink, such as a space, are cached too, but take no room and have no page
        // to touch.
        g.empty = true;
        return &(glyphs_[key] = g);
    }
    // The entry is stored only after this call, which may empty a page and erase glyph entries.
    if (!Allocate(s->w, s->h, g.slot)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // Fixes the texel layout to alpha, red, green, blue from the top byte down, which the shifts
    // below rely on.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return nullptr;
    if (premultiplied_) {
        // White glyphs: premultiplied, each texel's colour is its coverage.
        for (int y = 0; y < c->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(c->pixels) + y * c->pitch);
            for (int x = 0; x < c->w; ++x) {
                Uint32 a = row[x] >> 24;
                row[x] = (a << 24) | (a << 16) | (a << 8) | a;
            }
        }
    }
    Upload(g.slot, c);
    SDL_FreeSurface(c);
    return &(glyphs_[key] = g);
}

const SdlAtlas::Line* SdlAtlas::LineOf(TTF_Font* font, int fontKey, std::string_view text) {
    std::string key = std::to_string(fontKey);
    key += '|';
    key += text;
    if (auto it = lines_.find(key); it != lines_.end()) return &it->second;
    // The cache is dropped as a whole when full, so a Line pointer holds only until a later LineOf
    // call.
    if (lines_.size() >= kMaxLines) lines_.clear();
    // Pen positions from the advances, and the extent of the line as SDL_ttf measures it: from
    // the leftmost glyph edge (or the pen's start) to the rightmost glyph edge or the pen's end.
    Line line;
    int pen = 0, left = 0, right = 0;
    for (char32_t cp : DecodeUtf8(text)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) {
            // The failed line is cached as well, which spares measuring it again on every call.
            line.ok = false;
            break;
        }
        line.glyphs.push_back({cp, pen + std::min(0, minx)});
        left = std::min(left, pen + minx);
        right = std::max(right, pen + maxx);
        pen += advance;
        right = std::max(right, pen);
    }
    // Moves the line so that its leftmost edge is at 0. One glyph with minx -2, maxx 8 and advance
    // 9 has left -2 and right 9: its x goes from -2 to 0 and the width is 11.
    for (auto& g : line.glyphs) g.x -= left;
    line.width = right - left;
    // SDL_ttf shapes a line as a whole; a line it lays out otherwise (a kerned or joined pair)
    // is drawn from its own rendering instead.
    int w = 0, h = 0;
    // Measures the copy inside key, because SDL_ttf needs a terminated string and a string_view
    // need not be one. The first bar is the separator, as only the font number stands before it.
    if (line.ok && (TTF_SizeUTF8(font, key.c_str() + key.find('|') + 1, &w, &h) != 0 || w != line.width)) line.ok = false;
    return &(lines_[key] = std::move(line));
}

// False means the text cannot be drawn from atlas glyphs and needs another way. The pointers in
// out are good until the next eviction.
bool SdlAtlas::Layout(TTF_Font* font, int fontKey, std::string_view text, std::vector<Placed>& out, int& width) {
    out.clear();
    const Line* line = LineOf(font, fontKey, text);
    if (!line->ok) return false;
    width = line->width;
    // A glyph lookup that empties a page drops the glyphs found before it: look them up again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint64_t evictions = evictions_;
        out.clear();
        for (const auto& g : line->glyphs) {
            const Glyph* glyph = GlyphOf(font, fontKey, g.cp);
            if (!glyph) return false;
            out.push_back({glyph, g.x});
        }
        // If the second round empties a page too, the glyphs of this line do not stay in the atlas
        // together, and the layout is given up.
        if (evictions == evictions_) return true;
    }
    out.clear();
    return false;
}

// Null for a picture that was never added or whose page was emptied since; it then has to be added
// and painted again.
const AtlasSlot* SdlAtlas::Picture(const std::string& key) {
    auto it = pictures_.find(key);
    if (it == pictures_.end()) return nullptr;
    Touch(it->second.page);
    return &it->second;
}

const AtlasSlot* SdlAtlas::AddPicture(const std::string& key, int w, int h) {
    AtlasSlot slot;
    if (!Allocate(w, h, slot)) return nullptr;
    // Clears the slot, whose texels may still show images from before an eviction. The picture
    // itself is not painted here.
    Upload(slot, nullptr);
    return &(pictures_[key] = slot);
}

}  // namespace ae
