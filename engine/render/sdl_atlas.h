#pragma once
// The SDL renderer's shared textures: pages of texels on which glyphs, kept pictures and the
// circle discs are packed in shelves, so that text, pictures and shapes drawn one after another
// go to SDL in one geometry call. Glyphs are rendered white by SDL_ttf (tinted per vertex) and
// laid out with the font's advances and kerning as SDL_ttf lays out a whole line. When every
// page is full, the least recently used page is emptied (after the owner's flush). The pages
// hold premultiplied colour (a picture's see-through edges stay right), drawn with a premultiplied
// blend and premultiplied vertex colours where the renderer has that blend; else they hold plain
// colour and are drawn with the ordinary blend.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace ae {

// Rectangles of one page packed in rows (shelves) of similar height; 1 texel apart.
class ShelfPacker {
public:
    ShelfPacker(int width, int height) : w_(width), h_(height) {}
    // The top-left corner of a free w x h area; false when none is left.
    bool Place(int w, int h, int& x, int& y);
    void Clear() { shelves_.clear(), bottom_ = 0; }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    struct Shelf {
        int y, h, x;
    };
    int w_, h_;
    int bottom_ = 0;
    std::vector<Shelf> shelves_;
};

// Decodes UTF-8 code points; a malformed sequence reads as U+FFFD and moves on one byte.
std::vector<char32_t> DecodeUtf8(std::string_view text);

struct AtlasSlot {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;  // texels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class SdlAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kMaxPages = 4;

    SdlAtlas(SDL_Renderer* ren, int pageSize = kPageSize, int maxPages = kMaxPages);
    ~SdlAtlas();
    SdlAtlas(const SdlAtlas&) = delete;
    SdlAtlas& operator=(const SdlAtlas&) = delete;

    // Called before a page is emptied or written while something drawn from it may be pending.
    std::function<void()> beforeChange;

    bool ok();  // false when the first page cannot be made (then nothing is drawn from it)
    bool premultiplied() const { return premultiplied_; }
    SDL_Texture* Texture(int page) const;
    int pages() const { return static_cast<int>(pages_.size()); }
    void NextFrame() { ++frame_; }

    // A glyph of a font: where its one-glyph image lies on a page, where that image's left edge
    // sits from the pen, and how far the pen moves on.
    struct Glyph {
        AtlasSlot slot;
        int left = 0;
        int advance = 0;
        bool empty = false;  // nothing to draw (a space)
    };
    // fontKey tells fonts apart (size and weight); nullptr when the glyph cannot be rendered.
    const Glyph* GlyphOf(TTF_Font* font, int fontKey, char32_t cp);

    // One line laid out: each glyph with its image's left edge from the line's left edge, and
    // the line's width, as SDL_ttf's own rendering of the whole line has them. False when the
    // line cannot be drawn from glyphs (SDL_ttf kerns or joins some of them): draw it whole.
    struct Placed {
        const Glyph* glyph;
        int x;
    };
    bool Layout(TTF_Font* font, int fontKey, std::string_view line, std::vector<Placed>& out, int& width);
    // The layout of a line, kept (the last few thousand lines).
    struct Line {
        struct At {
            char32_t cp;
            int x;
        };
        std::vector<At> glyphs;
        int width = 0;
        bool ok = true;
    };
    const Line* LineOf(TTF_Font* font, int fontKey, std::string_view line);
    static constexpr std::size_t kMaxLines = 4096;

    // A kept picture by key; nullptr when it is not kept (or its page was emptied).
    const AtlasSlot* Picture(const std::string& key);
    // Room for a new picture of w x h texels, cleared to transparent; nullptr when it is larger
    // than a page.
    const AtlasSlot* AddPicture(const std::string& key, int w, int h);
    std::size_t pictureCount() const { return pictures_.size(); }
    std::size_t glyphCount() const { return glyphs_.size(); }
    std::uint64_t evictions() const { return evictions_; }

    // The anti-aliased discs of the circles: kept on the first page, never emptied.
    static constexpr int kDiscCount = 6;
    static constexpr int kDiscAreaW = 512, kDiscAreaH = 256;
    bool hasDiscs() const { return discs_; }
    // Disc k is 2^(k+3) texels wide; its radius is one texel short of its cell.
    static int DiscSize(int k) { return 8 << k; }
    static int DiscX(int k) { return 8 * ((1 << k) - 1); }
    static float DiscRadius(int k) { return static_cast<float>(DiscSize(k)) * 0.5f - 1.f; }
    // The texture coordinates of disc k on the first page.
    AtlasSlot Disc(int k) const;

private:
    struct Page {
        SDL_Texture* tex = nullptr;
        ShelfPacker packer;
        std::uint64_t used = 0;
    };
    bool AddPage();
    // Room for w x h texels (plus a clear border); evicts a page when every page is full.
    bool Allocate(int w, int h, AtlasSlot& slot);
    void Evict(int page);
    void Upload(const AtlasSlot& slot, SDL_Surface* s);
    void Touch(int page) { pages_[static_cast<std::size_t>(page)].used = frame_; }
    void MakeDiscs();

    SDL_Renderer* ren_;
    int pageSize_, maxPages_;
    bool failed_ = false;
    bool premultiplied_ = true;
    bool discs_ = false;
    std::uint64_t frame_ = 1;
    std::uint64_t evictions_ = 0;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::string, AtlasSlot> pictures_;
    std::unordered_map<std::string, Line> lines_;
};

}  // namespace ae
