/*
 * Keeps one process-wide table of 32 layer names and searches it by name or by index. Unnamed
 * slots hold an empty string, so NameToLayer turns an empty name away instead of matching the
 * first free slot.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        a[8] = "ScreenShot";
        return a;
    }();
    return n;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[i] == name) return i;
    return -1;
}
std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }
LayerMask LayerMask::GetMask(std::initializer_list<const char*> names) {
    uint32_t v = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit. "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
        if (l >= 0) v |= 1u << l;
    }
    return {v};
}
void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) Names()[layer] = name;
}

}  // namespace engine
