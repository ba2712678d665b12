/*
 * Turns the local pose of a skeleton into drawable shapes and sends those shapes to a renderer.
 * Skins and palette overrides are resolved into a per-slot cache of shapes, colours and reach,
 * which must be rebuilt whenever either changes. Bone transforms are a second cache, computed from
 * the local pose and needed before drawing or measuring. Building a draw list combines both caches
 * into polygons and labels in a target space, and rendering maps that space to the screen.
 */
#include "engine/anim/skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace ae {

namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

// ---- draw list

bool DrawList::Bounds(Vec2& mn, Vec2& mx) const {
    // Labels add no points, so a list holding just labels also returns false and leaves both
    // outputs untouched.
    if (points.empty()) return false;
    mn = mx = points[0];
    for (auto& p : points) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return true;
}

namespace {
// toScreen: the list's space to the screen when that is affine (shapes with a key may then be
// drawn from the renderer's rasters), else null.
template <class Map>
void RenderMapped(const DrawList& dl, Renderer& r, const Map& map, float sizeScale, Color tint, bool fillsOnly,
                  const Affine* toScreen) {
    // Kept between calls on each thread, so its storage is reused from polygon to polygon.
    thread_local std::vector<Vec2> scratch;
    for (const DrawList::Item& it : dl.items) {
        Color c = Mul(it.color, tint);
        if (c.a <= 0.002f) continue;
        if (it.text >= 0) {
            if (fillsOnly) continue;
            const DrawList::Label& l = dl.labels[static_cast<std::size_t>(it.text)];
            float px = l.size * sizeScale;
            Vec2 p = map(l.pos);
            // The y passed on is half the text size less than the mapped point: a label of 20
            // pixels mapped to y 100 is drawn from y 90.
            r.DrawText(l.text, {p.x, p.y - px * 0.5f}, px, c, TextAlign::Center, l.bold);
            continue;
        }
        if (fillsOnly && it.outline) continue;
        scratch.resize(it.count);
        const Vec2* src = dl.points.data() + it.first;
        for (std::uint32_t i = 0; i < it.count; ++i) scratch[i] = map(src[i]);
        // The place matrix takes the shape's own frame to list space and toScreen goes on from
        // there, so the product must stay in this order.
        if (toScreen && it.key)
            r.FillShape(it.key, scratch, *toScreen * it.place, c);
        else
            r.FillPolygon(scratch, c);
    }
}
}  // namespace

void DrawList::Render(Renderer& r, const std::function<Vec2(Vec2)>& map, float sizeScale, Color tint,
                      bool fillsOnly) const {
    // An arbitrary map may not be affine, so no matrix is passed and keyed shapes are drawn as
    // plain polygons.
    RenderMapped(*this, r, map, sizeScale, tint, fillsOnly, nullptr);
}

void DrawList::RenderWorld(Renderer& r, const CameraView& view, Color tint, bool fillsOnly) const {
    float ppu = view.PixelsPerUnit();
    // These offsets put the camera centre mid-viewport, with y turned downwards. For an 800 by 600
    // viewport at (0, 0), centre (2, 1) and 100 pixels a unit, ox is 200 and oy is 400, so world
    // (2, 1) lands at (400, 300).
    float ox = view.viewport.x + view.viewport.w * 0.5f - view.center.x * ppu;
    float oy = view.viewport.y + view.viewport.h * 0.5f + view.center.y * ppu;
    const Affine toScreen{ppu, 0, 0, -ppu, ox, oy};
    // The lambda and the matrix must describe the same mapping, or keyed shapes would drift from
    // unkeyed ones.
    RenderMapped(*this, r, [=](Vec2 w) { return Vec2{ox + w.x * ppu, oy - w.y * ppu}; }, ppu, tint, fillsOnly, &toScreen);
}

// ---- skeleton

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    world_.resize(data_->bones.size());
    overrides_ = data_->paletteOverrides;
    skins_ = data_->FindSkins(data_->defaultSkin);
    // When the default skin name finds nothing, skin 0 is used, so the data must hold at least one
    // skin.
    if (skins_.empty()) skins_ = {0};
    skinName_ = skins_.size() == 1 ? data_->skins[static_cast<std::size_t>(skins_[0])].name : data_->defaultSkin;
    // The setup pose sizes bones and slots, which UpdateWorldTransform and the drawing code index,
    // so it has to come before the transforms.
    SetToSetupPose();
    Resolve();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    bones.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = data_->bones[i];
        bones[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
}

void Skeleton::SetSlotsToSetupPose() {
    slots.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = {data_->slots[i].color, data_->slots[i].visible};
}

bool Skeleton::SetSkin(const std::string& name) {
    std::string unknown;
    std::vector<int> s = data_->FindSkins(name, &unknown);
    if (s.empty()) {
        // For a combination, the message names both the unknown part and the full request.
        Log::Warn(Str("Skeleton ", data_->source, ": no skin '", unknown, "'", unknown == name ? "" : Str(" in '", name, "'")));
        return false;
    }
    skins_ = std::move(s);
    skinName_ = name;
    Resolve();
    return true;
}

void Skeleton::SetPaletteColor(const std::string& key, Color c) {
    overrides_[key] = c;
    Resolve();
}

void Skeleton::SetPalette(const Json& palette) {
    // Null means no palette was given and passes without a warning.
    if (palette.is_null()) return;
    if (!palette.is_object()) {
        Log::Warn(Str("Skeleton ", data_->source, ": a palette must be an object of colours"));
        return;
    }
    for (auto& [k, v] : palette.items()) {
        std::optional<Color> c = v.is_string() ? ParseColor(v.get<std::string>()) : std::nullopt;
        if (!c) {
            Log::Warn(Str("Skeleton ", data_->source, ": palette colour '", k, "' is not a colour; skipped"));
            continue;
        }
        // Valid colours are merged over the overrides already set; a bad entry does not undo its
        // neighbours.
        overrides_[k] = *c;
    }
    Resolve();
}

void Skeleton::ClearPaletteOverrides() {
    // Goes back to the overrides that come with the data, which need not be empty.
    overrides_ = data_->paletteOverrides;
    Resolve();
}

std::optional<Color> Skeleton::PaletteColor(const std::string& key) const {
    if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
    // Reverse order asks the top layer first: with "a+b", a key in both skins takes its colour
    // from b.
    for (auto s = skins_.rbegin(); s != skins_.rend(); ++s) {
        const auto& skin = data_->skins[static_cast<std::size_t>(*s)].palette;
        if (auto it = skin.find(key); it != skin.end()) return it->second;
    }
    const auto& def = data_->skins[0].palette;
    if (auto it = def.find(key); it != def.end()) return it->second;
    return std::nullopt;
}

Color Skeleton::Resolve(const ColorRef& c) const {
    if (c.key.empty()) return c.literal;
    // A key that no palette defines shows as magenta.
    return PaletteColor(c.key).value_or(Color::RGB(255, 0, 255));
}

const std::vector<ShapeData>* Skeleton::SlotShapes(int slot) const {
    for (auto s = skins_.rbegin(); s != skins_.rend(); ++s) {
        const auto& skin = data_->skins[static_cast<std::size_t>(*s)].shapes;
        // The first layer with an entry for the slot supplies its whole shape list. Layers are not
        // merged, and an entry with an empty list still hides those beneath.
        if (auto it = skin.find(slot); it != skin.end()) return &it->second;
    }
    const auto& def = data_->skins[0].shapes;
    if (auto it = def.find(slot); it != def.end()) return &it->second;
    return nullptr;
}

void Skeleton::Resolve() {
    // Cached entries point into the shape lists of data_, which this skeleton keeps alive. Any
    // change to skins_ or overrides_ has to be followed by this call, or drawing goes on with the
    // old shapes and colours.
    resolved_.assign(data_->slots.size(), {});
    reach_.assign(data_->slots.size(), 0.f);
    for (std::size_t s = 0; s < resolved_.size(); ++s) {
        const auto* shapes = SlotShapes(static_cast<int>(s));
        if (!shapes) continue;
        for (const ShapeData& sh : *shapes) {
            resolved_[s].push_back({&sh, Resolve(sh.fill), sh.outlineWidth > 0 ? Resolve(sh.outline) : Color::Clear()});
            float r2 = 0;
            // Works with squared distances and takes one root per shape: a farthest point of (3,
            // 4) gives 25, so a reach of 5.
            for (const auto* pts : {&sh.fillPoints, &sh.outlinePoints})
                for (const Vec2& p : *pts) r2 = std::max(r2, p.x * p.x + p.y * p.y);
            reach_[s] = std::max(reach_[s], std::sqrt(r2));
        }
    }
}

float Skeleton::LowestBound(const Affine& toSpace) const {
    // Stays at infinity when no slot is showing, so a caller testing for "below the floor" gets
    // false.
    float low = std::numeric_limits<float>::infinity();
    for (std::size_t s = 0; s < resolved_.size(); ++s) {
        const SlotPose& sp = slots[s];
        if (!sp.visible || sp.color.a <= 0.002f || resolved_[s].empty()) continue;
        Affine m = toSpace * world_[static_cast<std::size_t>(data_->slots[s].bone)];
        // A point p of the slot lands at height b p.x + d p.y + ty, no lower than ty - |(b, d)| |p|.
        low = std::min(low, m.ty - std::sqrt(m.b * m.b + m.d * m.d) * reach_[s]);
    }
    return low;
}

void Skeleton::UpdateWorldTransform() {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BonePose& p = bones[i];
        Affine local = Affine::TRS({p.x, p.y}, p.rotation, {p.scaleX, p.scaleY});
        int parent = data_->bones[i].parent;
        // Parents must come before their children in the bone list; otherwise a child would be
        // combined with its parent's transform from the previous call.
        world_[i] = parent >= 0 ? world_[static_cast<std::size_t>(parent)] * local : local;
    }
}

Vec2 Skeleton::BonePosition(const std::string& bone) const {
    int b = data_->FindBone(bone);
    if (b < 0) return {0, 0};
    return world_[static_cast<std::size_t>(b)].Apply({0, 0});
}

void Skeleton::BuildDrawList(const Affine& toSpace, DrawList& out) const {
    auto push = [&](const std::vector<Vec2>& pts, std::uint64_t key, const Affine& m, bool reverse, Color c,
                    bool outline) {
        // Fewer than three points enclose no area, and nearly transparent shapes are dropped
        // before their points are copied.
        if (pts.size() < 3 || c.a <= 0.002f) return;
        DrawList::Item it;
        // Taken before the points are appended, so it indexes the first of them even when the list
        // already holds other shapes.
        it.first = static_cast<std::uint32_t>(out.points.size());
        it.count = static_cast<std::uint32_t>(pts.size());
        it.color = c;
        it.outline = outline;
        it.key = key;
        // Must be the same matrix that is applied to the points, because a renderer may use key
        // and place instead of them.
        it.place = m;
        if (reverse)
            for (auto p = pts.rbegin(); p != pts.rend(); ++p) out.points.push_back(m.Apply(*p));
        else
            for (const Vec2& p : pts) out.points.push_back(m.Apply(p));
        out.items.push_back(it);
    };
    for (std::size_t s = 0; s < resolved_.size(); ++s) {
        const SlotPose& sp = slots[s];
        if (!sp.visible || sp.color.a <= 0.002f || resolved_[s].empty()) continue;
        Affine m = toSpace * world_[static_cast<std::size_t>(data_->slots[s].bone)];
        // A mirroring transform, such as scale (-1, 1) with determinant -1, flips the winding;
        // reading the points backwards restores it.
        bool reverse = m.Det() < 0;
        for (const ResolvedShape& rs : resolved_[s]) {
            const ShapeData& sh = *rs.shape;
            if (sh.kind == ShapeKind::Text) {
                if (sh.text.empty()) continue;
                DrawList::Item it;
                it.color = Mul(rs.fill, sp.color);
                it.text = static_cast<int>(out.labels.size());
                // The root of the determinant is the average scale: (2, 2) doubles the text size,
                // while (2, 0.5) leaves it as it was.
                out.labels.push_back({sh.text, m.Apply(sh.offset), sh.textSize * std::sqrt(std::fabs(m.Det())), sh.bold});
                out.items.push_back(it);
                continue;
            }
            // The outline goes in before the fill, so the fill is painted over its inner part.
            if (sh.outlineWidth > 0) push(sh.outlinePoints, sh.outlineKey, m, reverse, Mul(rs.outline, sp.color), true);
            push(sh.fillPoints, sh.fillKey, m, reverse, Mul(rs.fill, sp.color), false);
        }
    }
}

}  // namespace ae
