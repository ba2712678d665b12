#pragma once
// A posed instance of skeleton data, and the list of shapes it draws.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/render/render_registry.h"
#include "engine/render/renderer.h"

namespace ae {

// Shapes ready to draw, in one space (world, or skeleton space), back to front.
struct DrawList {
    struct Item {
        std::uint32_t first = 0, count = 0;  // into points; count 0 with text >= 0 for a label
        Color color;
        bool outline = false;
        int text = -1;
        // The polygon's outline in its own frame, by OutlineKey, and that frame's placement in
        // the list's space: a renderer may draw it from a cached raster (0: no key).
        std::uint64_t key = 0;
        Affine place;
    };
    struct Label {
        std::string text;
        Vec2 pos;
        float size;
        bool bold;
    };
    std::vector<Vec2> points;
    std::vector<Item> items;
    std::vector<Label> labels;

    void Clear() {
        points.clear();
        items.clear();
        labels.clear();
    }
    bool Empty() const { return items.empty(); }
    // Bounds of every polygon point; false when empty.
    bool Bounds(Vec2& min, Vec2& max) const;
    // Draws through map (space to virtual pixels); sizeScale turns label sizes into pixels.
    // tint multiplies every colour.
    void Render(Renderer& r, const std::function<Vec2(Vec2)>& map, float sizeScale, Color tint = Color::White(),
                bool fillsOnly = false) const;
    // The usual case: world space through a camera.
    void RenderWorld(Renderer& r, const CameraView& view, Color tint = Color::White(), bool fillsOnly = false) const;
};

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};
struct SlotPose {
    Color color{1, 1, 1, 1};
    bool visible = true;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    // Local pose of each bone and state of each slot; animations write these.
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Switches the skin, or a combination "a+b+c" layered left to right over the default; a name
    // with an unknown part is logged and changes nothing.
    bool SetSkin(const std::string& name);
    const std::string& skinName() const { return skinName_; }

    // Colour overrides on top of the skin's palette (a hero's own colours).
    void SetPaletteColor(const std::string& key, Color c);
    // An object of key: "#rrggbb"; malformed entries are logged and skipped.
    void SetPalette(const Json& palette);
    void ClearPaletteOverrides();
    // The colour a palette key resolves to now (override, skin, default skin).
    std::optional<Color> PaletteColor(const std::string& key) const;

    // Computes every bone's transform in skeleton space from the local pose.
    void UpdateWorldTransform();
    const Affine& BoneTransform(int bone) const { return world_[static_cast<std::size_t>(bone)]; }
    // A bone's origin in skeleton space; (0, 0) for an unknown bone.
    Vec2 BonePosition(const std::string& bone) const;

    // Appends the visible shapes of the current pose, transformed by toSpace (skeleton space to
    // the target space), back to front. Polygons come out counter-clockwise in the target space.
    void BuildDrawList(const Affine& toSpace, DrawList& out) const;
    // A height, in the target space, that no shape of the current pose reaches below: each
    // visible slot's bone origin less its shapes' reach from it. Cheap (a few flops a slot).
    float LowestBound(const Affine& toSpace) const;

    // The shapes a slot shows with the current skin (empty when none).
    const std::vector<ShapeData>* SlotShapes(int slot) const;

private:
    void Resolve();
    Color Resolve(const ColorRef& c) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Affine> world_;
    std::string skinName_;
    std::vector<int> skins_;  // layered skins, the top one last; the default lies under them all
    std::map<std::string, Color> overrides_;
    struct ResolvedShape {
        const ShapeData* shape;
        Color fill, outline;
    };
    std::vector<std::vector<ResolvedShape>> resolved_;  // per slot
    std::vector<float> reach_;                           // per slot: its shapes' farthest point from the bone
};

}  // namespace ae
