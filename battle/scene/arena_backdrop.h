#pragma once
// The painted backdrop of an arena: sky, sun, clouds, far landscape bands with parallax, haze,
// cities and the ground with its details. What does not move within a fight (ridges, buildings
// and their windows, ground pieces, star and cloud placement) is worked out once, when a part of
// it first comes into view, and kept; a frame only places the kept pieces for the view and draws
// those on screen. A headless renderer gets nothing, and nothing is built for it.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/render_registry.h"

class ArenaBackdrop : public ae::Cloneable<ArenaBackdrop, ae::Drawable> {
public:
    int theme = 0;  // clamped to the known themes
    // How deep under its top the ground's pattern runs (its fill goes on to the screen's bottom):
    // deeper than the widest view of the fight shows.
    static constexpr float kGroundDepth = 16.f;

    static int ThemeCount();
    static std::string ThemeName(int theme);

    void Draw(ae::Renderer& r, const ae::CameraView& v) override;

    // Pieces worked out so far (ridge samples, buildings, ground pieces, stars and clouds).
    std::size_t builtPieces() const;

    // Items of a strip indexed by any integer, built the first time each is asked for.
    template <class T>
    class Strip {
    public:
        template <class Build>
        const T& At(int i, Build&& build) {
            if (items_.empty()) {
                first_ = i;
                items_.push_back(build(i));
            }
            while (i < first_) items_.insert(items_.begin(), build(--first_));
            while (i >= first_ + static_cast<int>(items_.size())) items_.push_back(build(first_ + static_cast<int>(items_.size())));
            return items_[static_cast<std::size_t>(i - first_)];
        }
        std::size_t size() const { return items_.size(); }

    private:
        int first_ = 0;
        std::vector<T> items_;
    };

    struct Building {
        float x, w, h;
        bool mast;
        std::vector<ae::Vec2> windows;  // top-left corners of the lit windows, band units
    };
    struct GroundPiece {
        enum Kind { None, Grass, Pebble, Crack } kind;
        float x;
        float a, b;  // grass: height; pebble: depth and radius; crack: depth and length (units)
    };
    struct Star {
        ae::Vec2 pos;
        float speed, size;
    };
    struct Cloud {
        double speed;
        float start, y, width;
        float puffs[5];  // radius of each puff, share of the width
    };

private:
    struct Haze;
    // haze: mixed into the band's colours, or nullptr.
    void DrawSilhouette(ae::Renderer& r, const ae::CameraView& v, std::size_t layer, const Haze* haze);
    // Screen y of the lowest point of a band's ridge across the view.
    float RidgeLowest(const ae::CameraView& v, std::size_t layer);
    void DrawCity(ae::Renderer& r, const ae::CameraView& v, std::size_t city, double now);
    void DrawGround(ae::Renderer& r, const ae::CameraView& v);

    std::vector<Strip<float>> ridges_;         // per far and near band: height at each sample
    std::vector<Strip<Building>> buildings_;   // per city
    Strip<GroundPiece> ground_;
    Strip<GroundPiece> deepGround_;  // pebbles and cracks lower down, seen once the view widens
    std::vector<Star> stars_;
    std::vector<Cloud> clouds_;
    bool placed_ = false;  // stars and clouds worked out
    // The frame's triangles, kept to save allocations.
    std::vector<ae::Vec2> pts_;
    std::vector<ae::Vec2> ridgeScratch_, ridgeKept_;
    std::vector<ae::Color> cols_;
};
