/*
 * Keeps one process-wide table of 32 layer names, whose index is the layer number and the bit
 * position in masks. An empty string marks a free slot, so lookups refuse an empty name and Add
 * fills the first empty slot. Names can be added but not removed.
 */
#include "engine/physics/layers.h"

#include <array>

#include "engine/core/log.h"

namespace ae {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[Layers::kDefault] = "Default";
        n[Layers::kUI] = "UI";
        n[Layers::kPlayer] = "Player";
        n[Layers::kEnemy] = "Enemy";
        n[Layers::kBorder] = "Border";
        n[Layers::kGround] = "Ground";
        n[Layers::kBeam] = "Beam";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    // Without this test an empty name would match the first free slot, which is layer 7 until one
    // is added.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int Layers::Add(const std::string& name) {
    if (name.empty()) {
        Log::Error("Layers: a layer needs a name");
        return -1;
    }
    // Adding a name twice is harmless and uses no second slot.
    if (int l = NameToLayer(name); l >= 0) return l;
    auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<std::size_t>(i)].empty()) {
            n[static_cast<std::size_t>(i)] = name;
            return i;
        }
    Log::Error(Str("Layers: no free layer for '", name, "'"));
    return -1;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string> names) {
    std::uint32_t m = 0;
    for (auto& s : names) {
        int l = NameToLayer(s);
        if (l < 0) {
            Log::Warn(Str("Layers: unknown layer '", s, "' left out of a mask"));
            continue;
        }
        // {"Player", "Enemy"} gives 4 | 8 = 12.
        m |= Bit(l);
    }
    return m;
}

}  // namespace ae
