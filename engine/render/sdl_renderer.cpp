/*
 * Draws the game's virtual screen through SDL's geometry calls, gathering pieces into batches. The
 * drawing methods build vertices in virtual coordinates and pass them to Impl::Add, which joins
 * them to the pending batch or calls Flush first when texture, blending or clip does not agree.
 * Small circles, glyphs and kept pictures come from the atlas, rings and keyed shapes from a
 * second texture of rasters, and what fits neither is drawn as plain triangles or as a whole-line
 * text texture. Whatever bypasses the batch, changes the render target or reuses texels must call
 * Flush before it, or pieces come out in the wrong order or with the wrong image. A frame runs
 * from BeginFrame to EndFrame, which sends the last batch and presents.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/geometry.h"
#include "engine/render/null_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/sdl_atlas.h"

namespace ae {

namespace {

constexpr int kVW = static_cast<int>(Renderer::kVirtualWidth);
constexpr int kVH = static_cast<int>(Renderer::kVirtualHeight);

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
SDL_Vertex Vert(Vec2 p, SDL_Color c) { return {{p.x, p.y}, c, {0, 0}}; }

// Returns at least one line, even for empty text, and keeps empty ones: "a\n\nb" gives "a", "" and
// "b". MeasureText subtracts one from the count and relies on this.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

// Holds the SDL objects, the caches and the pending batch. The scratch vectors in it are reused
// from call to call, so their contents last only until the next drawing call that fills them.
struct SdlRenderer::Impl {
    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
    // The two init flags record what was started, so that the destructor undoes just that when
    // Create gives up halfway.
    bool videoInit = false;
    bool ttfInit = false;
    // Index 0 is the regular font and 1 the bold one, here and in the two arrays below.
    std::string fontPath[2];
    std::map<int, TTF_Font*> fonts[2];
    bool fontFailed[2] = {false, false};
    bool noFontLogged = false;
    std::uint64_t framesPresented = 0;

    // The next presented frame is read back first, for a screenshot.
    bool captureNext = false;
    // A width of 0 means that no frame is held; SaveScreenshot tests it.
    int capturedW = 0, capturedH = 0;
    std::vector<std::uint8_t> captured;

    bool counting = false;
    FrameStats stats, lastStats;

    // One line of text as its own texture, for lines the atlas cannot lay out. The key is stored
    // here too, so that dropping the oldest entry can also remove it from the index.
    struct TextEntry {
        std::string key;
        SDL_Texture* tex;
        int w, h;
    };
    // Most recently used first. The index holds iterators into this list, which stay valid when an
    // entry is moved to the front.
    std::list<TextEntry> lru;
    std::unordered_map<std::string, std::list<TextEntry>::iterator> index;
    std::size_t cacheCap = 384;

    // Glyphs, kept pictures and the circles' discs share the atlas's pages: software GL pays per
    // call and per texture switch, so text, pictures and circles join one batch.
    std::unique_ptr<SdlAtlas> atlas;
    std::vector<SdlAtlas::Placed> placed;
    // A kept picture is painted here first, then copied onto its page.
    SDL_Texture* canvas = nullptr;
    int canvasW = 0, canvasH = 0;
    // True while a painter draws onto the canvas; DrawPicture then paints nested pictures directly
    // instead of changing the target a second time.
    bool painting = false;

    // Rasters of shape outlines (white, coverage in alpha) packed in rows into one texture; each
    // kept by its key and scale. When the texture is full it starts again empty.
    static constexpr int kShapeAtlas = 2048, kShapeMax = 384, kShapePad = 2;
    SDL_Texture* shapes = nullptr;
    // Set after a failed creation, so that it is tried and logged once rather than for every
    // shape.
    bool shapesFailed = false;
    struct ShapeEntry {
        SDL_FRect uv;         // of the quad, in the texture's 0..1
        Vec2 origin, extent;  // the quad in the outline's own frame
        bool drawn = false;   // false: too large, drawn as a polygon
    };
    std::unordered_map<std::uint64_t, ShapeEntry> shapeCache;
    // Where the next raster goes in the current row, the row's top, and the height of its tallest
    // raster so far.
    int rowX = 0, rowY = 0, rowH = 0;
    float pixelScale = 1;  // output pixels per virtual pixel
    std::vector<Vec2> local;
    std::vector<std::uint8_t> coverage;
    std::vector<Uint32> texels;

    // Each entry is already intersected with the one below it, so the last one alone is the clip
    // in force.
    std::vector<SDL_Rect> clips;
    bool clipEmpty = false;
    // Mirrors SDL's draw blend mode so that SetBlend can skip needless calls; code that sets the
    // mode directly must update this as well.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // The clip rectangle SDL has now (none: sdlClipOn false); unknown after a change of target.
    SDL_Rect sdlClip{};
    bool sdlClipOn = false, sdlClipKnown = false;
    // Pieces drawn one after another with the same texture and blending go to SDL as one call:
    // software GL pays for every call. A clip does not end a batch where it makes no difference:
    // a piece wholly inside its clip needs none (its bounds join freeBounds); a piece that
    // crosses its clip needs that very clip, which the whole batch is then drawn with.
    struct Batch {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        bool needsClip = false;
        SDL_Rect clip{};
        bool hasFree = false;
        Rect freeBounds;
        std::vector<SDL_Vertex> verts;
        std::vector<int> indices;
    } batch;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    std::vector<Vec2> outline;

    ~Impl() {
        // Reset by hand: as a member it would be destroyed after this body, when the renderer its
        // textures belong to is already gone. The order below follows the same rule: textures
        // before the renderer, fonts before TTF_Quit, the renderer before its window and the video
        // system last.
        atlas.reset();
        if (canvas) SDL_DestroyTexture(canvas);
        if (shapes) SDL_DestroyTexture(shapes);
        for (auto& e : lru) SDL_DestroyTexture(e.tex);
        lru.clear();
        for (auto& m : fonts)
            for (auto& [px, f] : m) TTF_CloseFont(f);
        if (ttfInit) TTF_Quit();
        if (ren) SDL_DestroyRenderer(ren);
        if (win) SDL_DestroyWindow(win);
        if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Fonts are kept open per style and whole pixel size, from 4 to 256: 23.6 and 24.2 share size
    // 24. Returns nullptr when neither the wanted font nor, for bold, the regular one can be
    // opened.
    TTF_Font* Font(float size, bool bold) {
        if (!ttfInit) return nullptr;
        int px = std::clamp(static_cast<int>(std::lround(size)), 4, 256);
        int style = bold ? 1 : 0;
        auto it = fonts[style].find(px);
        if (it != fonts[style].end()) return it->second;
        TTF_Font* f = nullptr;
        if (!fontFailed[style]) {
            f = TTF_OpenFont(fontPath[style].c_str(), px);
            if (!f) {
                // One failure rules the path out for sizes not yet open, so the error is logged
                // once; sizes opened earlier are still found in the map.
                fontFailed[style] = true;
                Log::Error(Str("Font ", fontPath[style], " could not be opened: ", TTF_GetError(),
                               bold ? " (bold text falls back to the regular font)" : " (text is not drawn)"));
            }
        }
        // The regular font with SDL_ttf's made-up bold stands in, and is kept under the bold style
        // so that the next request finds it.
        if (!f && bold && !fontFailed[0]) {
            f = TTF_OpenFont(fontPath[0].c_str(), px);
            if (f) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        }
        if (!f) return nullptr;
        fonts[style][px] = f;
        return f;
    }

    // The pointer holds until the entry is dropped by a later call, so it is used at once. These
    // textures are never put in the batch, which is why dropping one needs no Flush.
    const TextEntry* Text(const std::string& line, float size, bool bold) {
        int px = std::clamp(static_cast<int>(std::lround(size)), 4, 256);
        // The size and weight belong to the key, as in "24b|Hello": the same words at another size
        // are another texture.
        std::string key = std::to_string(px) + (bold ? "b|" : "r|") + line;
        auto it = index.find(key);
        if (it != index.end()) {
            lru.splice(lru.begin(), lru, it->second);
            return &*it->second;
        }
        TTF_Font* f = Font(size, bold);
        if (!f) return nullptr;
        // Rendered white; the colour is applied per draw with colour and alpha modulation.
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(ren, s);
        int w = s->w, h = s->h;
        SDL_FreeSurface(s);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        lru.push_front({key, t, w, h});
        index[key] = lru.begin();
        // The entry just added is at the front and the cap is at least 16, so it survives this
        // loop and can be returned.
        while (lru.size() > cacheCap) {
            index.erase(lru.back().key);
            SDL_DestroyTexture(lru.back().tex);
            lru.pop_back();
        }
        return &lru.front();
    }

    // The vertex colour that tints a texel of the atlas to c.
    SDL_Color AtlasColor(Color c) const {
        return atlas && atlas->premultiplied() ? ToSdl({c.r * c.a, c.g * c.a, c.b * c.a, c.a}) : ToSdl(c);
    }

    // A filled circle as a tinted disc; false when it is too large or there is no atlas.
    bool DiscQuad(Vec2 ctr, float radius, Color col) {
        if (radius > SdlAtlas::DiscRadius(SdlAtlas::kDiscCount - 1)) return false;
        if (!atlas || !atlas->ok() || !atlas->hasDiscs()) return false;
        int k = 0;
        while (SdlAtlas::DiscRadius(k) < radius) ++k;  // the smallest disc that is not scaled up
        // The quad covers the whole cell, which is wider than the disc by its margin. For radius
        // 20 the loop picks k = 3, 64 texels wide with radius 31, and h = 20 * 32 / 31, about
        // 20.6.
        float h = radius * (static_cast<float>(SdlAtlas::DiscSize(k)) * 0.5f / SdlAtlas::DiscRadius(k));
        AtlasSlot d = atlas->Disc(k);
        const SDL_Color c = AtlasColor(col);
        SDL_Vertex v[4] = {{{ctr.x - h, ctr.y - h}, c, {d.u0, d.v0}},
                           {{ctr.x + h, ctr.y - h}, c, {d.u1, d.v0}},
                           {{ctr.x + h, ctr.y + h}, c, {d.u1, d.v1}},
                           {{ctr.x - h, ctr.y + h}, c, {d.u0, d.v1}}};
        Add(atlas->Texture(0), false, v, 4, kQuad, 6);
        if (counting) stats.blendedFill += ClippedRectArea({ctr.x - h, ctr.y - h, 2 * h, 2 * h});
        return true;
    }

    SDL_Texture* ShapeTexture() {
        if (shapes || shapesFailed) return shapes;
        // Assumed failed until the texture exists, so the early return below leaves the flag set.
        shapesFailed = true;
        SDL_Texture* t =
            SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kShapeAtlas, kShapeAtlas);
        if (!t) {
            Log::Warn(Str("No shape texture (", SDL_GetError(), "); rig parts are drawn as polygons"));
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        shapes = t;
        shapesFailed = false;
        return t;
    }

    // A cell of w x h texels in the shape texture; false when it is full.
    bool ShapeCell(int w, int h, SDL_Rect& cell) {
        if (rowX + w > kShapeAtlas) {
            rowY += rowH;
            rowX = rowH = 0;
        }
        if (rowY + h > kShapeAtlas) return false;
        cell = {rowX, rowY, w, h};
        rowX += w;
        rowH = std::max(rowH, h);
        return true;
    }

    // The cached raster of an outline at this size, made when missing; null when it cannot be.
    // outline: writes the outline in its own frame, only when no raster of it is kept yet.
    template <class Outline>
    const ShapeEntry* Shape(std::uint64_t key, const Affine& toScreen, const Outline& outline) {
        float stretch = toScreen.MaxStretch() * pixelScale;
        // Written as a negated comparison so that NaN is refused too; a stretch near zero would
        // make no usable raster.
        if (!(stretch > 1e-4f) || !std::isfinite(stretch)) return nullptr;
        // Quarter octaves, rounded up: a raster is never drawn larger than it was made.
        int step = static_cast<int>(std::ceil(std::log2(stretch) * 4.f - 1e-3f));
        // The step is mixed into the key so that one outline can have several rasters. Stretches
        // above 1e-4 give steps above -54, so adding 4096 keeps the number positive.
        std::uint64_t id = key ^ (static_cast<std::uint64_t>(step + 4096) * 0x9E3779B97F4A7C15ull);
        auto it = shapeCache.find(id);
        if (it != shapeCache.end()) return it->second.drawn ? &it->second : nullptr;
        SDL_Texture* t = ShapeTexture();
        if (!t) return nullptr;
        float scale = std::exp2(static_cast<float>(step) * 0.25f);  // texels per unit of the outline's frame
        local.clear();
        outline(local);
        if (local.size() < 3) return nullptr;
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (Vec2 q : local) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
        ShapeEntry e;
        int w = static_cast<int>(std::ceil((hi.x - lo.x) * scale)) + 2 * kShapePad;
        int h = static_cast<int>(std::ceil((hi.y - lo.y) * scale)) + 2 * kShapePad;
        SDL_Rect cell{};
        if (w <= kShapeMax && h <= kShapeMax && !ShapeCell(w, h, cell)) {
            // Full: start again. What the batch holds still points into the old rasters.
            Flush();
            shapeCache.clear();
            rowX = rowY = rowH = 0;
            ShapeCell(w, h, cell);
        }
        if (w > kShapeMax || h > kShapeMax) {
            // Remembered as not drawable, so the next call at this size returns before computing
            // the outline again.
            shapeCache.emplace(id, e);
            return nullptr;
        }
        const float pad = static_cast<float>(kShapePad);
        // Scales the outline and moves its lowest corner to (kShapePad, kShapePad), leaving a
        // clear border around the shape inside its cell.
        RasterizeCoverage(local, Affine{scale, 0, 0, scale, pad - lo.x * scale, pad - lo.y * scale}, w, h, coverage);
        texels.resize(coverage.size());
        // Coverage 128 becomes 0x80FFFFFF. The colour stays white even where coverage is 0, so
        // linear filtering at the edge blends in no dark fringe.
        for (std::size_t i = 0; i < coverage.size(); ++i) texels[i] = (Uint32{coverage[i]} << 24) | 0x00FFFFFFu;
        if (SDL_UpdateTexture(t, &cell, texels.data(), w * 4) != 0) return nullptr;
        if (counting) ++stats.shapesRasterized;
        // The quad keeps one texel inside the cell: filtering never reads a neighbour's texels.
        const float inset = 1.f, inv = 1.f / static_cast<float>(kShapeAtlas);
        e.drawn = true;
        e.uv = {(static_cast<float>(cell.x) + inset) * inv, (static_cast<float>(cell.y) + inset) * inv,
                (static_cast<float>(w) - 2 * inset) * inv, (static_cast<float>(h) - 2 * inset) * inv};
        // With scale 2, a 10 x 10 outline gets a cell of 24 texels. The quad uses 22 of them, so
        // it starts half a unit before the outline's corner and is 11 units wide, which keeps
        // texels and outline aligned.
        e.origin = {lo.x - (pad - inset) / scale, lo.y - (pad - inset) / scale};
        e.extent = {(static_cast<float>(w) - 2 * inset) / scale, (static_cast<float>(h) - 2 * inset) / scale};
        return &shapeCache.emplace(id, e).first->second;
    }

    // The raster drawn as one quad placed by toScreen.
    void ShapeQuad(const ShapeEntry& e, const Affine& toScreen, Color c);

    // Opaque pieces are drawn without blending: the rasteriser need not read what lies under them.
    void SetBlend(bool opaque) {
        SDL_BlendMode want = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (want == blend) return;
        SDL_SetRenderDrawBlendMode(ren, want);
        blend = want;
    }

    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

    // Edges that touch count as inside.
    static bool Within(const Rect& in, const Rect& out) {
        return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
    }
    static bool Within(const Rect& in, const SDL_Rect& out) {
        return Within(in, Rect{static_cast<float>(out.x), static_cast<float>(out.y), static_cast<float>(out.w),
                               static_cast<float>(out.h)});
    }
    static bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }

    // Appends one piece to the batch, sending the pending one first when the two cannot share a
    // call. Without indices, each three vertices in turn make a triangle. The vertices are copied,
    // so callers may pass scratch or local arrays.
    void Add(SDL_Texture* texture, bool opaque, const SDL_Vertex* v, int nv, const int* idx, int ni) {
        if (nv <= 0) return;
        float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
        for (int k = 1; k < nv; ++k) {
            x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
            y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
        }
        const Rect bounds{x0, y0, x1 - x0, y1 - y0};
        // Under no clip every piece is inside (the screen's edge is the viewport's).
        bool inside = true;
        if (!clips.empty()) {
            const SDL_Rect& c = clips.back();
            if (x1 <= static_cast<float>(c.x) || y1 <= static_cast<float>(c.y) ||
                x0 >= static_cast<float>(c.x + c.w) || y0 >= static_cast<float>(c.y + c.h))
                return;  // wholly clipped away
            inside = Within(bounds, c);
        }
        // A piece inside its own clip may join a clipped batch only if that batch's clip does not
        // cut it. A piece that crosses its clip needs the batch to have the same clip, or to hold
        // only unclipped pieces lying within it. With a pending piece spanning x 0 to 100 and a
        // new clip starting at 50, the batch is flushed, since the clip would cut the old piece.
        if (!batch.verts.empty()) {
            bool fits = batch.texture == texture && batch.opaque == opaque;
            if (fits && inside) fits = !batch.needsClip || Within(bounds, batch.clip);
            if (fits && !inside)
                fits = batch.needsClip ? SameRect(batch.clip, clips.back())
                                       : !batch.hasFree || Within(batch.freeBounds, clips.back());
            if (!fits) Flush();
        }
        // Bounds of unclipped pieces grow into one rectangle around them all. It may cover more
        // than the pieces do, which at worst causes an extra flush.
        if (inside) {
            if (!batch.hasFree) {
                batch.freeBounds = bounds;
            } else {
                Rect& f = batch.freeBounds;
                float fx1 = std::max(f.x + f.w, x1), fy1 = std::max(f.y + f.h, y1);
                f.x = std::min(f.x, x0), f.y = std::min(f.y, y0);
                f.w = fx1 - f.x, f.h = fy1 - f.y;
            }
            batch.hasFree = true;
        } else {
            batch.needsClip = true;
            batch.clip = clips.back();
        }
        batch.texture = texture;
        batch.opaque = opaque;
        // Callers number their vertices from 0; the offset moves them past those already in the
        // batch. It is read after a possible Flush, which empties the vertices.
        int base = static_cast<int>(batch.verts.size());
        batch.verts.insert(batch.verts.end(), v, v + nv);
        if (idx)
            for (int k = 0; k < ni; ++k) batch.indices.push_back(base + idx[k]);
        else
            for (int k = 0; k < nv; ++k) batch.indices.push_back(base + k);
        if (counting) {
            ++stats.pieces;
            stats.triangles += (idx ? ni : nv) / 3;
        }
    }

    // Null means no clip. The call is skipped when SDL is known to have this clip already; after a
    // change of target the known flag is false and the call goes through.
    void SetSdlClip(const SDL_Rect* r) {
        if (sdlClipKnown && (r ? sdlClipOn && SameRect(*r, sdlClip) : !sdlClipOn)) return;
        SDL_RenderSetClipRect(ren, r);
        sdlClipOn = r != nullptr;
        if (r) sdlClip = *r;
        sdlClipKnown = true;
    }

    // Sends the pending batch with the clip it was gathered under, which need not be the clip on
    // top of the stack now. The vectors keep their memory for the next batch.
    void Flush() {
        if (batch.verts.empty()) return;
        SetSdlClip(batch.needsClip ? &batch.clip : nullptr);
        if (!batch.texture) SetBlend(batch.opaque);  // textures blend by their own mode
        SDL_RenderGeometry(ren, batch.texture, batch.verts.data(), static_cast<int>(batch.verts.size()),
                           batch.indices.data(), static_cast<int>(batch.indices.size()));
        if (counting) {
            ++stats.geometryCalls;
            stats.vertices += static_cast<long>(batch.verts.size());
        }
        batch.verts.clear();
        batch.indices.clear();
        batch.needsClip = batch.hasFree = false;
    }

    // Hands the shape built in verts and indices to the batch. Both are left filled, so callers
    // clear or assign them before building the next shape.
    void Geometry() {
        if (verts.empty() || clipEmpty) return;
        // One see-through vertex makes the whole piece blended, so shapes with a fading edge go
        // this way even in a solid colour.
        bool opaque = std::all_of(verts.begin(), verts.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
        if (counting) Count(opaque);
        Add(nullptr, opaque, verts.data(), static_cast<int>(verts.size()), indices.empty() ? nullptr : indices.data(),
            static_cast<int>(indices.size()));
    }

    Rect ClipRect() const {
        if (clips.empty()) return {0, 0, Renderer::kVirtualWidth, Renderer::kVirtualHeight};
        const SDL_Rect& c = clips.back();
        return {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w), static_cast<float>(c.h)};
    }
    // The visible area as a share of the virtual screen: a rectangle of half its width and half
    // its height adds 0.25, and several layers together can pass 1.
    double ClippedRectArea(const Rect& r) const {
        Rect c = ClipRect();
        float w = std::min(r.x + r.w, c.x + c.w) - std::max(r.x, c.x);
        float h = std::min(r.y + r.h, c.y + c.h) - std::max(r.y, c.y);
        return w > 0 && h > 0 ? static_cast<double>(w) * h / (Renderer::kVirtualWidth * Renderer::kVirtualHeight) : 0.0;
    }
    void Count(bool opaque) {
        Rect clip = ClipRect();
        auto at = [&](std::size_t k) {
            const SDL_FPoint& p = verts[indices.empty() ? k : static_cast<std::size_t>(indices[k])].position;
            return Vec2{p.x, p.y};
        };
        std::size_t n = indices.empty() ? verts.size() : indices.size();
        double area = 0;
        for (std::size_t k = 0; k + 2 < n; k += 3) area += ClippedTriangleArea(at(k), at(k + 1), at(k + 2), clip);
        area /= Renderer::kVirtualWidth * Renderer::kVirtualHeight;
        (opaque ? stats.opaqueFill : stats.blendedFill) += area;
    }

    // A new clip is taken by the pieces drawn from now on; the batch goes out when a piece
    // needs a clip that differs for what the batch holds.
    void ApplyClip() { clipEmpty = !clips.empty() && (clips.back().w <= 0 || clips.back().h <= 0); }

    // The window's pixels per virtual pixel.
    float PixelScale() const {
        float sx = 1, sy = 1;
        SDL_RenderGetScale(ren, &sx, &sy);
        // The lower bound keeps DrawPicture's divisions by this scale away from zero.
        return std::max(0.01f, std::min(sx, sy));
    }

    // Paints a picture of w x h pixels onto a page of the atlas; nullptr when it cannot.
    const AtlasSlot* PaintPicture(Renderer& self, const std::string& key, int w, int h, float scale,
                                  const Renderer::Painter& paint) {
        if (canvasW < w || canvasH < h) {
            if (canvas) SDL_DestroyTexture(canvas);
            // The canvas only grows: after 300 x 100, a request for 200 x 150 makes it 300 x 150,
            // so it is seldom made anew.
            canvasW = std::max(canvasW, w), canvasH = std::max(canvasH, h);
            canvas = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, canvasW, canvasH);
            if (!canvas) {
                canvasW = canvasH = 0;
                return nullptr;
            }
        }
        // What is pending belongs to the window and must be drawn before the target changes, while
        // counting is still on.
        Flush();
        const bool wasCounting = counting;
        counting = false;
        painting = true;
        std::vector<SDL_Rect> savedClips;
        // The caller's clips are in screen coordinates and mean nothing on the canvas, so the
        // painter starts with an empty stack.
        savedClips.swap(clips);
        SDL_SetRenderTarget(ren, canvas);
        sdlClipKnown = false;
        SDL_Rect area{0, 0, w, h};
        // Given while the new target's scale is still 1, so the area is in texels; the scale set
        // next then maps the painter's units onto it.
        SDL_RenderSetViewport(ren, &area);
        SDL_RenderSetScale(ren, scale, scale);
        // Without blending, the fill replaces the previous picture's texels with transparent ones.
        // Ordinary blending onto transparent black then leaves premultiplied colour, the form the
        // atlas pages hold.
        SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 0);
        SDL_RenderFillRect(ren, nullptr);
        blend = SDL_BLENDMODE_NONE;
        const Rect local{0, 0, static_cast<float>(w) / scale, static_cast<float>(h) / scale};
        clips.push_back({0, 0, static_cast<int>(std::ceil(local.w)), static_cast<int>(std::ceil(local.h))});
        ApplyClip();
        paint(self, local, Color::White());
        // Sent while the canvas is still the target and its clip still in force; later it would
        // land in the window.
        Flush();
        clips.swap(savedClips);
        ApplyClip();
        painting = false;
        counting = wasCounting;
        // Asking for room may empty a page and so call back into Flush; the batch is already empty
        // here, and the target is chosen after this call.
        const AtlasSlot* slot = atlas->AddPicture(key, w, h);
        if (slot) {
            SDL_SetRenderTarget(ren, atlas->Texture(slot->page));
            // Copied without blending, so the alpha arrives on the page unchanged.
            SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
            SDL_Rect to{slot->x, slot->y, w, h};
            SDL_RenderCopy(ren, canvas, &area, &to);
        }
        SDL_SetRenderTarget(ren, nullptr);  // back to the window, with its viewport, scale and clip
        sdlClipKnown = false;
        return slot;
    }
};

SdlRenderer::SdlRenderer() : impl_(std::make_unique<Impl>()) {}
SdlRenderer::~SdlRenderer() = default;

// Returns nullptr when there is no video, window, renderer or logical size; the half-built object
// then cleans up through Impl's destructor. Missing fonts are not fatal.
std::unique_ptr<SdlRenderer> SdlRenderer::Create(const Options& o) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    Impl& m = *r->impl_;
    // The floor of 16 ensures that Text does not drop the entry it is about to return.
    m.cacheCap = std::max<std::size_t>(16, o.textCacheEntries);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(Str("Cannot start the video system: ", SDL_GetError()));
        return nullptr;
    }
    m.videoInit = true;
    m.win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!m.win) {
        Log::Error(Str("Cannot open the game window: ", SDL_GetError()));
        return nullptr;
    }
    SDL_SetWindowMinimumSize(m.win, 320, 180);
    // SDL reads this hint when a texture is created, so it is set before any exists; "1" asks for
    // linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    m.ren = SDL_CreateRenderer(m.win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!m.ren) {
        Log::Warn(Str("No accelerated renderer (", SDL_GetError(), "); using the software renderer"));
        m.ren = SDL_CreateRenderer(m.win, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!m.ren) {
        Log::Error(Str("Cannot create a renderer: ", SDL_GetError()));
        return nullptr;
    }
    // The frame is drawn straight into the window: SDL scales the virtual screen into it and
    // keeps 16:9 with bars.
    if (SDL_RenderSetLogicalSize(m.ren, kVW, kVH) != 0) {
        Log::Error(Str("Cannot fit the virtual screen to the window: ", SDL_GetError()));
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(m.ren, SDL_BLENDMODE_BLEND);
    // A page must be at least as wide as the area of the circle discs.
    m.atlas = std::make_unique<SdlAtlas>(m.ren, std::max(SdlAtlas::kDiscAreaW, o.atlasPageSize), o.atlasPages);
    // Lets the atlas send the pending quads before it changes a page they point into. The captured
    // Impl owns the atlas, so it outlives the callback.
    m.atlas->beforeChange = [&m] { m.Flush(); };

    m.fontPath[0] = o.fontPath;
    m.fontPath[1] = o.boldFontPath;
    if (TTF_Init() != 0) {
        Log::Error(Str("Cannot start the font system: ", TTF_GetError(), "; text is not drawn"));
    } else {
        m.ttfInit = true;
        // Opened now so that a missing font is reported at start and not at the first text.
        if (!m.Font(24, false)) Log::Error("No usable font: text is not drawn (install fonts-dejavu-core)");
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m.ren, &info) == 0) Log::Info(Str("Renderer: ", info.name));
    return r;
}

SDL_Window* SdlRenderer::window() const { return impl_->win; }
bool SdlRenderer::hasFont() const { return impl_->Font(24, false) != nullptr; }
std::size_t SdlRenderer::cachedTexts() const { return impl_->lru.size(); }
std::size_t SdlRenderer::cachedShapes() const { return impl_->shapeCache.size(); }

// Resets the clips, so a push left open in one frame does not reach the next, and starts the
// counts again. The scale is read anew because the window may have been resized.
void SdlRenderer::BeginFrame(Color clear) {
    auto& m = *impl_;
    m.clips.clear();
    m.ApplyClip();
    m.SetSdlClip(nullptr);
    m.stats = {};
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m.ren, &sx, &sy);
    m.pixelScale = std::max({sx, sy, 1e-3f});
    SDL_Color c = ToSdl(clear);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(m.ren, &ow, &oh);
    // A clear covers the whole window: with bars, it clears to black and the screen is filled.
    bool bars = static_cast<long>(ow) * kVH != static_cast<long>(oh) * kVW;
    SDL_SetRenderDrawColor(m.ren, bars ? 0 : c.r, bars ? 0 : c.g, bars ? 0 : c.b, 255);
    SDL_RenderClear(m.ren);
    if (bars) FillRect({0, 0, kVirtualWidth, kVirtualHeight}, clear.WithAlpha(1));
}

void SdlRenderer::EndFrame() {
    auto& m = *impl_;
    // Before the read-back, or the screenshot would lack the last pieces.
    m.Flush();
    if (m.captureNext) {
        m.captureNext = false;
        // The window's back buffer holds the frame until it is presented.
        SDL_Rect vp{};
        SDL_RenderGetViewport(m.ren, &vp);
        float sx = 1, sy = 1;
        SDL_RenderGetScale(m.ren, &sx, &sy);
        // SDL gives the viewport in scaled units: 1280 wide at scale 1.5 is 1920 pixels.
        int w = static_cast<int>(std::lround(static_cast<float>(vp.w) * sx));
        int h = static_cast<int>(std::lround(static_cast<float>(vp.h) * sy));
        m.captured.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        if (w > 0 && h > 0 &&
            SDL_RenderReadPixels(m.ren, nullptr, SDL_PIXELFORMAT_RGBA32, m.captured.data(), w * 4) == 0) {
            m.capturedW = w;
            m.capturedH = h;
        } else {
            Log::Error(Str("Reading the frame back for a screenshot failed: ", SDL_GetError()));
            m.capturedW = m.capturedH = 0;
        }
    }
    SDL_RenderPresent(m.ren);
    ++m.framesPresented;
    if (m.atlas) m.atlas->NextFrame();
    // Kept because BeginFrame clears the running counts; lastFrame therefore stays readable during
    // the next frame.
    m.lastStats = m.stats;
}

void SdlRenderer::CaptureNextFrame() { impl_->captureNext = true; }

void SdlRenderer::CountFrames(bool on) { impl_->counting = on; }
const SdlRenderer::FrameStats& SdlRenderer::lastFrame() const { return impl_->lastStats; }
const SdlRenderer::FrameStats& SdlRenderer::thisFrame() const { return impl_->stats; }

void SdlRenderer::FillRect(const Rect& r, Color c) {
    auto& m = *impl_;
    if (m.clipEmpty || c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    SDL_Color s = ToSdl(c);
    SDL_Vertex v[4] = {Vert({r.x, r.y}, s), Vert({r.x + r.w, r.y}, s), Vert({r.x + r.w, r.y + r.h}, s),
                       Vert({r.x, r.y + r.h}, s)};
    // Opacity is judged on the rounded byte, so an alpha just below 1 also skips blending.
    m.Add(nullptr, s.a == 255, v, 4, Impl::kQuad, 6);
    if (m.counting) (s.a == 255 ? m.stats.opaqueFill : m.stats.blendedFill) += m.ClippedRectArea(r);
}

// Draws the border inside the rectangle, with a thickness of at most half the shorter side. The
// side strips stop short of the top and bottom ones, so a see-through colour is not laid twice at
// the corners: 100 x 40 with thickness 2 has sides 36 tall.
void SdlRenderer::DrawRect(const Rect& r, Color c, float t) {
    if (r.w <= 0 || r.h <= 0) return;
    t = std::clamp(t, 1.f, std::min(r.w, r.h) * 0.5f);
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.y + r.h - t, r.w, t}, c);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void SdlRenderer::FillCircle(Vec2 ctr, float radius, Color c) {
    auto& m = *impl_;
    if (m.clipEmpty || c.a <= 0 || radius <= 0) return;
    SDL_Color sc = ToSdl(c), edge = sc;
    // The disc is one quad; the mesh below serves circles too large for it or a renderer without
    // an atlas.
    if (m.DiscQuad(ctr, radius, c)) return;
    int n = ArcSegments(radius);
    edge.a = 0;
    float inner = std::max(0.f, radius - 0.5f), outer = radius + 0.5f;
    m.verts.clear();
    m.indices.clear();
    m.verts.push_back(Vert(ctr, sc));
    for (int i = 0; i < n; ++i) {
        float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(n);
        Vec2 d{std::cos(a), std::sin(a)};
        m.verts.push_back(Vert(ctr + d * inner, sc));
        m.verts.push_back(Vert(ctr + d * outer, edge));  // a soft edge instead of stair steps
    }
    for (int i = 0; i < n; ++i) {
        // Vertex 0 is the centre, and segment i has its inner point at 1 + 2i and its outer one
        // after it. The remainder joins the last segment to the first. Each segment makes one
        // triangle of the solid middle and two of the fading edge.
        int in0 = 1 + 2 * i, out0 = in0 + 1, in1 = 1 + 2 * ((i + 1) % n), out1 = in1 + 1;
        m.indices.insert(m.indices.end(), {0, in0, in1, in0, out0, out1, in0, out1, in1});
    }
    m.Geometry();
}

// The thickness is at least 1 and lies half on either side of the radius. The inner radius stops
// at 0, so a thick line on a small circle fills it.
void SdlRenderer::DrawCircle(Vec2 ctr, float radius, Color c, float t) {
    auto& m = *impl_;
    if (m.clipEmpty || c.a <= 0 || radius <= 0) return;
    t = std::max(t, 1.f);
    int n = ArcSegments(radius + t);
    SDL_Color sc = ToSdl(c);
    float r0 = std::max(0.f, radius - t * 0.5f), r1 = radius + t * 0.5f;
    // A ring is one quad from a raster of it, kept by its two radii: the outer circle one way
    // and the inner one back the other way, joined by a seam that covers nothing.
    std::uint64_t key = OutlineKey({{r0, r1}, {-1.f, -1.f}});
    // Only a move: the radii are already in the key, so rings of the same size share a raster
    // wherever they stand and whatever their colour.
    const Affine at{1, 0, 0, 1, ctr.x, ctr.y};
    if (const auto* e = m.Shape(key, at, [&](std::vector<Vec2>& out) {
            int k = 2 * ArcSegments(r1);
            for (int i = 0; i <= k; ++i) {
                float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(k);
                out.push_back({std::cos(a) * r1, std::sin(a) * r1});
            }
            for (int i = k; i >= 0; --i) {
                float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(k);
                out.push_back({std::cos(a) * r0, std::sin(a) * r0});
            }
        })) {
        m.ShapeQuad(*e, at, c);
        return;
    }
    // Reached when no raster can be had, for instance for a ring too large for one: a strip of two
    // triangles per segment, without a soft edge.
    m.verts.clear();
    m.indices.clear();
    for (int i = 0; i < n; ++i) {
        float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(n);
        Vec2 d{std::cos(a), std::sin(a)};
        m.verts.push_back(Vert(ctr + d * r0, sc));
        m.verts.push_back(Vert(ctr + d * r1, sc));
    }
    for (int i = 0; i < n; ++i) {
        int a0 = 2 * i, b0 = a0 + 1, a1 = 2 * ((i + 1) % n), b1 = a1 + 1;
        m.indices.insert(m.indices.end(), {a0, b0, b1, a0, b1, a1});
    }
    m.Geometry();
}

void SdlRenderer::DrawLine(Vec2 a, Vec2 b, Color c, float t) {
    auto& m = *impl_;
    if (m.clipEmpty || c.a <= 0) return;
    Vec2 d = (b - a).Normalized();
    // Without a direction there is no normal to widen the line along, so nothing is drawn.
    if (d == Vec2{0, 0}) return;
    Vec2 n = Vec2{-d.y, d.x} * (std::max(t, 1.f) * 0.5f);
    SDL_Color sc = ToSdl(c);
    m.verts = {Vert(a + n, sc), Vert(b + n, sc), Vert(b - n, sc), Vert(a - n, sc)};
    m.indices = {0, 1, 2, 0, 2, 3};
    m.Geometry();
}

// Convex outlines get a solid middle and a soft edge; others are cut into triangles with hard
// edges, and are not drawn when that yields none.
void SdlRenderer::FillPolygon(const std::vector<Vec2>& outline, Color c) {
    auto& m = *impl_;
    if (m.clipEmpty || c.a <= 0 || outline.size() < 3) return;
    SDL_Color sc = ToSdl(c);
    m.verts.clear();
    m.indices.clear();
    if (IsConvex(outline)) {
        // Points closer than a quarter pixel to their neighbours' edge only cost triangles.
        DropFlatPoints(outline, 0.25f, m.outline);
        const std::vector<Vec2>& pts = m.outline;
        // A fan, with a one-pixel ring fading out along the outline.
        float sign = PolygonArea(pts) > 0 ? 1.f : -1.f;
        std::size_t n = pts.size();
        SDL_Color edge = sc;
        edge.a = 0;
        for (std::size_t i = 0; i < n; ++i) {
            Vec2 p = pts[i], prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
            Vec2 e0 = (p - prev).Normalized(), e1 = (next - p).Normalized();
            Vec2 n0{e0.y * sign, -e0.x * sign}, n1{e1.y * sign, -e1.x * sign};
            // Dividing by 1 plus the dot product makes a corner point move both of its sides by
            // the same distance. At a right angle the dot product is 0 and the miter is 1.41 long.
            // At sharp corners this length would grow without limit, so below 0.2 a unit vector is
            // used instead.
            float k = 1.f + Vec2::Dot(n0, n1);
            Vec2 miter = k > 0.2f ? (n0 + n1) / k : (n0 + n1).Normalized();
            m.verts.push_back(Vert(p - miter * 0.5f, sc));
            m.verts.push_back(Vert(p + miter * 0.5f, edge));
        }
        // Fanned from the centroid: a fan from a corner leaves slivers along the sides.
        Vec2 centroid{0, 0};
        for (Vec2 p : pts) centroid += p;
        centroid = centroid / static_cast<float>(n);
        // Inner and outer points alternate in the vertices, so the centroid follows at index 2n.
        int ni = static_cast<int>(n), ci = 2 * ni;
        m.verts.push_back(Vert(centroid, sc));
        for (int i = 0; i < ni; ++i) {
            int a0 = 2 * i, b0 = a0 + 1, a1 = 2 * ((i + 1) % ni), b1 = a1 + 1;
            m.indices.insert(m.indices.end(), {ci, a0, a1, a0, b0, b1, a0, b1, a1});
        }
    } else {
        for (Vec2 p : outline) m.verts.push_back(Vert(p, sc));
        m.indices = Triangulate(outline);
        if (m.indices.empty()) return;
    }
    m.Geometry();
}

// The points are on the screen already, and toScreen says how they came there. On a cache hit they
// are not looked at, so a key must stand for one fixed outline in its own frame. Key 0 means that
// nothing is kept.
void SdlRenderer::FillShape(std::uint64_t key, const std::vector<Vec2>& points, const Affine& toScreen, Color c) {
    auto& m = *impl_;
    if (m.clipEmpty || c.a <= 0 || points.size() < 3) return;
    const Impl::ShapeEntry* e = key ? m.Shape(key, toScreen, [&](std::vector<Vec2>& out) {
        // Takes the points back to their own frame, so the raster does not depend on the current
        // position or turn.
        Affine back = toScreen.Inverse();
        for (Vec2 p : points) out.push_back(back.Apply(p));
    }) : nullptr;
    if (!e) {
        FillPolygon(points, c);
        return;
    }
    m.ShapeQuad(*e, toScreen, c);
}

void SdlRenderer::Impl::ShapeQuad(const ShapeEntry& entry, const Affine& toScreen, Color c) {
    const ShapeEntry* e = &entry;
    auto& m = *this;
    SDL_Color sc = ToSdl(c);
    Vec2 o = e->origin, d = e->extent;
    // The four corners go through the transform one by one, so the quad turns and skews with the
    // shape.
    Vec2 p[4] = {toScreen.Apply(o), toScreen.Apply({o.x + d.x, o.y}), toScreen.Apply(o + d), toScreen.Apply({o.x, o.y + d.y})};
    float u0 = e->uv.x, v0 = e->uv.y, u1 = e->uv.x + e->uv.w, v1 = e->uv.y + e->uv.h;
    SDL_Vertex v[4] = {{{p[0].x, p[0].y}, sc, {u0, v0}},
                       {{p[1].x, p[1].y}, sc, {u1, v0}},
                       {{p[2].x, p[2].y}, sc, {u1, v1}},
                       {{p[3].x, p[3].y}, sc, {u0, v1}}};
    // Blended even for a solid colour, since the raster's edge texels are partly clear.
    m.Add(m.shapes, false, v, 4, Impl::kQuad, 6);
    if (m.counting) {
        Rect clip = m.ClipRect();
        m.stats.blendedFill += (ClippedTriangleArea(p[0], p[1], p[2], clip) + ClippedTriangleArea(p[0], p[2], p[3], clip)) /
                               (kVirtualWidth * kVirtualHeight);
    }
}

void SdlRenderer::FillTriangles(const std::vector<Vec2>& pts, const std::vector<Color>& colors) {
    auto& m = *impl_;
    // Points left over after the last full triangle are dropped: 8 points draw 2 triangles.
    std::size_t n = pts.size() / 3 * 3;
    if (m.clipEmpty || n == 0 || colors.empty()) return;
    m.verts.clear();
    m.indices.clear();
    for (std::size_t i = 0; i < n; ++i) {
        // For 6 points, 6 or more colours are taken per point, 2 to 5 per triangle, and a single
        // one colours everything.
        Color c = colors.size() >= n ? colors[i] : colors.size() >= n / 3 ? colors[i / 3] : colors[0];
        m.verts.push_back(Vert(pts[i], ToSdl(c)));
    }
    m.Geometry();
}

void SdlRenderer::DrawText(const std::string& text, Vec2 pos, float size, Color c, TextAlign align, bool bold) {
    auto& m = *impl_;
    if (m.clipEmpty || c.a <= 0 || text.empty() || size <= 0) return;
    TTF_Font* f = m.Font(size, bold);
    if (!f) return;
    float skip = static_cast<float>(TTF_FontLineSkip(f));
    SDL_Color sc = ToSdl(c);
    // Uses the same rounding and limits as Font, so one key stands for one open font: size 24
    // gives 48, and 49 in bold.
    const int fontKey = std::clamp(static_cast<int>(std::lround(size)), 4, 256) * 2 + (bold ? 1 : 0);
    float y = pos.y;
    for (const std::string& line : SplitLines(text)) {
        if (!line.empty()) {
            if (m.counting) ++m.stats.texts;
            int width = 0;
            if (m.atlas && m.atlas->ok() && m.atlas->Layout(f, fontKey, line, m.placed, width)) {
                // One quad per glyph, in the batch with whatever else is on the same page.
                float x = pos.x;
                if (align == TextAlign::Center) x -= static_cast<float>(width) * 0.5f;
                if (align == TextAlign::Right) x -= static_cast<float>(width);
                x = std::round(x);
                const float top = std::round(y);
                const SDL_Color ac = m.AtlasColor(c);
                for (const SdlAtlas::Placed& p : m.placed) {
                    if (p.glyph->empty) continue;
                    const AtlasSlot& g = p.glyph->slot;
                    float gx = x + static_cast<float>(p.x), gw = static_cast<float>(g.w), gh = static_cast<float>(g.h);
                    SDL_Vertex v[4] = {{{gx, top}, ac, {g.u0, g.v0}},
                                       {{gx + gw, top}, ac, {g.u1, g.v0}},
                                       {{gx + gw, top + gh}, ac, {g.u1, g.v1}},
                                       {{gx, top + gh}, ac, {g.u0, g.v1}}};
                    m.Add(m.atlas->Texture(g.page), false, v, 4, Impl::kQuad, 6);
                    if (m.counting) m.stats.blendedFill += m.ClippedRectArea({gx, top, gw, gh});
                }
            } else if (const auto* e = m.Text(line, size, bold)) {
                float x = pos.x;
                if (align == TextAlign::Center) x -= static_cast<float>(e->w) * 0.5f;
                if (align == TextAlign::Right) x -= static_cast<float>(e->w);
                // These textures use the ordinary blend, so they take the plain colour and not the
                // atlas's premultiplied one.
                SDL_SetTextureColorMod(e->tex, sc.r, sc.g, sc.b);
                SDL_SetTextureAlphaMod(e->tex, sc.a);
                SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e->w), static_cast<float>(e->h)};
                // This copy does not go through Add, so the pending pieces must be drawn first to
                // stay underneath, and the clip has to be set here.
                m.Flush();
                m.SetSdlClip(m.clips.empty() ? nullptr : &m.clips.back());
                SDL_RenderCopyF(m.ren, e->tex, nullptr, &dst);
                if (m.counting) {
                    ++m.stats.copies;
                    m.stats.triangles += 2;
                    m.stats.blendedFill += m.ClippedRectArea({dst.x, dst.y, dst.w, dst.h});
                }
            }
        }
        // Empty lines move down as well; y stays unrounded so that rounding does not add up from
        // line to line.
        y += skip;
    }
}

void SdlRenderer::DrawPicture(const std::string& key, const Rect& rc, Color tint, const Painter& paint) {
    auto& m = *impl_;
    if (m.clipEmpty || tint.a <= 0 || rc.w <= 0 || rc.h <= 0) return;
    // Without the premultiplied blend, a picture's see-through edges would darken: painted each time.
    if (m.painting || !m.atlas || !m.atlas->ok() || !m.atlas->premultiplied()) {
        paint(*this, rc, tint);
        return;
    }
    // Kept at the window's own pixels, on whole pixels.
    const float s = m.PixelScale();
    // At scale 1.5 a width of 33.3 is 49.95 and so 50 texels, drawn 50 / 1.5 = 33.33 wide: one
    // texel then covers one window pixel.
    const int w = std::max(1, static_cast<int>(std::lround(rc.w * s)));
    const int h = std::max(1, static_cast<int>(std::lround(rc.h * s)));
    const Rect dst{std::round(rc.x * s) / s, std::round(rc.y * s) / s, static_cast<float>(w) / s,
                   static_cast<float>(h) / s};
    // Tested before the lookup, so a picture that is scrolled out of view is not painted just to
    // be kept.
    if (!m.clips.empty()) {
        const Rect c = m.ClipRect();
        if (dst.x >= c.x + c.w || dst.y >= c.y + c.h || dst.x + dst.w <= c.x || dst.y + dst.h <= c.y) return;
    }
    // The texel size is part of the key: after the window is resized the picture is painted afresh
    // and not stretched.
    const std::string full = key + "#" + std::to_string(w) + "x" + std::to_string(h);
    const AtlasSlot* slot = m.atlas->Picture(full);
    if (!slot) slot = m.PaintPicture(*this, full, w, h, s, paint);
    // No room or no canvas: painted directly this time, with the tint given to the painter.
    if (!slot) {
        paint(*this, rc, tint);
        return;
    }
    SDL_Color sc = m.AtlasColor(tint);
    SDL_Vertex v[4] = {{{dst.x, dst.y}, sc, {slot->u0, slot->v0}},
                       {{dst.x + dst.w, dst.y}, sc, {slot->u1, slot->v0}},
                       {{dst.x + dst.w, dst.y + dst.h}, sc, {slot->u1, slot->v1}},
                       {{dst.x, dst.y + dst.h}, sc, {slot->u0, slot->v1}}};
    m.Add(m.atlas->Texture(slot->page), false, v, 4, Impl::kQuad, 6);
    if (m.counting) m.stats.blendedFill += m.ClippedRectArea(dst);
}

std::size_t SdlRenderer::keptPictures() const { return impl_->atlas ? impl_->atlas->pictureCount() : 0; }
std::size_t SdlRenderer::keptGlyphs() const { return impl_->atlas ? impl_->atlas->glyphCount() : 0; }

// The width is that of the widest line. The height counts full line steps between lines and the
// font's height for the last: 3 lines with a step of 28 and a height of 27 give 83. Without a font
// the estimate keeps layouts usable.
Vec2 SdlRenderer::MeasureText(const std::string& text, float size, bool bold) {
    TTF_Font* f = impl_->Font(size, bold);
    if (!f) return NullRenderer::EstimateText(text, size, bold);
    auto lines = SplitLines(text);
    int widest = 0;
    for (const auto& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    float h = static_cast<float>(TTF_FontLineSkip(f)) * static_cast<float>(lines.size() - 1) +
              static_cast<float>(TTF_FontHeight(f));
    return {static_cast<float>(widest), h};
}

// Widens the rectangle to whole units, so x = 10.4 with width 20.2 becomes 10 to 31, then cuts it
// by the clip already in force. Without overlap the size becomes 0. No Flush is needed, as the
// batch carries its own clip.
void SdlRenderer::PushClip(const Rect& r) {
    auto& m = *impl_;
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    if (!m.clips.empty()) {
        const SDL_Rect& p = m.clips.back();
        x0 = std::max(x0, p.x);
        y0 = std::max(y0, p.y);
        x1 = std::min(x1, p.x + p.w);
        y1 = std::min(y1, p.y + p.h);
    }
    m.clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    m.ApplyClip();
}

// The entry underneath is already the full intersection, so nothing has to be recomputed. A pop
// without a push does nothing.
void SdlRenderer::PopClip() {
    auto& m = *impl_;
    if (!m.clips.empty()) m.clips.pop_back();
    m.ApplyClip();
}

// Writes the frame read back earlier: CaptureNextFrame must be followed by EndFrame first. The
// pixels stay held, so a second call writes the same frame.
bool SdlRenderer::SaveScreenshot(const std::string& path) {
    auto& m = *impl_;
    if (m.capturedW == 0) {
        Log::Error(Str("No screenshot written to ", path,
                       m.framesPresented == 0 ? ": no frame has been drawn yet" : ": no frame was read back"));
        return false;
    }
    std::string err;
    if (!WritePng(path, m.capturedW, m.capturedH, m.captured.data(), m.capturedW * 4, &err)) {
        Log::Error(Str("No screenshot written to ", path, ": ", err));
        return false;
    }
    Log::Info(Str("Screenshot written to ", path));
    return true;
}

// In the window's own units, which SDL also uses for mouse events, and not in virtual pixels.
Vec2 SdlRenderer::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->win, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Rounded because SDL takes whole window coordinates here. A point on the bars gives a result
// outside the virtual screen.
Vec2 SdlRenderer::WindowToVirtual(Vec2 p) const {
    float x = 0, y = 0;
    SDL_RenderWindowToLogical(impl_->ren, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), &x, &y);
    return {x, y};
}

}  // namespace ae
