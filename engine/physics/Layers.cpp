/*
 * Translates between layer names and numbers through one fixed table, and builds masks by looking
 * names up in it.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, Layers::Count> names = [] {
    std::array<std::string_view, Layers::Count> table{};
    table[Layers::Default] = "Default";
    table[Layers::TransparentFX] = "TransparentFX";
    table[Layers::IgnoreRaycast] = "Ignore Raycast";
    table[Layers::Water] = "Water";
    table[Layers::UI] = "UI";
    table[Layers::Cars] = "Cars";
    return table;
}();

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Slots without a name, such as 3, hold empty strings, so an empty name would otherwise match
    // there and return 3.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return {};
    return names[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    LayerMask mask;
    // An unknown name gives -1, which Of turns into zero bits.
    for (std::string_view name : layerNames)
        mask = mask | Of(Layers::NameToLayer(name));
    return mask;
}

}  // namespace engine
