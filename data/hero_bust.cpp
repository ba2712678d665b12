/*
 * Turns a hero's asset into a short list of coloured polygons: a skeleton takes the asset's skin
 * and palette, is drawn into a list, and the shapes near the head are kept. The result is cached
 * by hero id, and later calls return it directly. ClearCache empties the cache and moves a counter
 * on, which the portrait code puts into its picture keys.
 */
#include "data/hero_bust.h"

#include <map>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace {

std::map<int, std::shared_ptr<const ae::DrawList>>& Cache() {
    static std::map<int, std::shared_ptr<const ae::DrawList>> cache;
    return cache;
}

ae::Json FallbackPalette(const HeroLook& look) {
    return {{"top", ae::ColorToHex(look.primary)}, {"pants", ae::ColorToHex(look.secondary)},
            {"hair", ae::ColorToHex(look.hair)}};
}

}  // namespace

std::shared_ptr<const ae::DrawList> HeroBust::Of(int heroId, const HeroLook& fallback) {
    auto& cache = Cache();
    // A kept nullptr counts as found, so a rig that failed to load is not tried again until
    // ClearCache.
    if (auto it = cache.find(heroId); it != cache.end()) return it->second;

    const std::string path = "HeroV3s/Hero_" + std::to_string(heroId);  // the hero's asset
    auto asset = ae::Assets::Exists(path + ".json") ? ae::Assets::LoadJson(path) : nullptr;
    const ae::Json* look = asset && asset->is_object() && asset->contains("look") && (*asset)["look"].is_object()
                               ? &(*asset)["look"]
                               : nullptr;
    if (!look) ae::Log::Warn(ae::Str("HeroBust: ", path, " has no look; the portrait uses the rig's default parts"));
    std::string rig = look ? look->value("skeleton", "skeletons/fighter") : "skeletons/fighter";
    auto data = ae::SkeletonData::Load(rig);
    if (!data) return cache[heroId] = nullptr;

    ae::Skeleton sk(data);
    if (look && look->contains("skin") && (*look)["skin"].is_string()) sk.SetSkin((*look)["skin"].get<std::string>());
    sk.SetPalette(look && look->contains("palette") ? (*look)["palette"] : FallbackPalette(fallback));
    sk.UpdateWorldTransform();
    ae::DrawList all;
    sk.BuildDrawList(ae::Affine{}, all);

    // Keep what reaches into the bust's box; the legs and feet never show.
    auto bust = std::make_shared<ae::DrawList>();
    for (const ae::DrawList::Item& it : all.items) {
        if (it.text >= 0 || it.count == 0) continue;
        // One point inside the box, borders included, keeps the whole shape; cutting it to the
        // frame is left to the painter.
        bool inside = false;
        for (std::uint32_t k = 0; k < it.count && !inside; ++k) {
            ae::Vec2 p = all.points[it.first + k];
            inside = p.x >= kLeft && p.x <= kRight && p.y >= kBottom && p.y <= kTop;
        }
        if (!inside) continue;
        ae::DrawList::Item copy = it;
        // An item's first counts into its own list's points, so it is rebased before the points
        // are appended: after a first shape of 4 points, the next starts at 4.
        copy.first = static_cast<std::uint32_t>(bust->points.size());
        bust->points.insert(bust->points.end(), all.points.begin() + it.first, all.points.begin() + it.first + it.count);
        bust->items.push_back(copy);
    }
    return cache[heroId] = bust;
}

namespace {
int generation = 0;
}

void HeroBust::ClearCache() {
    Cache().clear();
    ++generation;
}
int HeroBust::Generation() { return generation; }
