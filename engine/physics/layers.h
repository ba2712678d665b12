#pragma once
// Named layers (0..31) shared by physics masks and camera culling masks.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace ae {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr std::uint32_t kAllMask = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNoneMask = 0u;

    // Built in: "Default" 0, "UI" 1, "Player" 2, "Enemy" 3, "Border" 4, "Ground" 5, "Beam" 6.
    static constexpr int kDefault = 0;
    static constexpr int kUI = 1;
    static constexpr int kPlayer = 2;
    static constexpr int kEnemy = 3;
    static constexpr int kBorder = 4;
    static constexpr int kGround = 5;
    static constexpr int kBeam = 6;

    // The layer of a name, or -1 when no layer has it.
    static int NameToLayer(const std::string& name);
    // The name of a layer, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names a free layer (the lowest unnamed one) and returns it; an existing name returns its
    // layer; -1 (logged) when all 32 are named or the name is empty.
    static int Add(const std::string& name);

    // Bit of one layer (0 for an out-of-range layer).
    static constexpr std::uint32_t Bit(int layer) {
        return layer >= 0 && layer < kCount ? (1u << layer) : 0u;
    }
    static constexpr bool Contains(std::uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }
    // Mask of several layers by name; an unknown name is logged and left out.
    static std::uint32_t GetMask(std::initializer_list<std::string> names);
    static std::uint32_t GetMask(const std::string& name) { return GetMask({name}); }
};

}  // namespace ae
