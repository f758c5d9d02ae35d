// The 32 object layers and masks over them.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

struct LayerMask {
    uint32_t value = 0xFFFFFFFFu;
    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t v) : value(v) {}  // NOLINT
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    // -1 when the name is not a layer.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static LayerMask GetMask(std::initializer_list<const char*> names);
    // Named layers: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4,
    // "UI" 5, "ScreenShot" 8; others may be named at start-up.
    static void SetLayerName(int layer, const std::string& name);
};

}  // namespace engine
