#pragma once
// The named layers every object sits on (Object::Layer), and masks of them for ray casts and camera culling.
// The table is fixed: the built-in names plus "Cars", the layer the player's car and the traffic share so
// that the lane rays, the horn and the free-spot tests see both.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Cars = 8;

    // -1 for a name that is not in the table.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name.
    static std::string_view LayerToName(int layer);
};

struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    // Layers outside 0..31 give an empty mask.
    static constexpr LayerMask Of(int layer) {
        return {layer >= 0 && layer < Layers::Count ? 1u << layer : 0u};
    }
    // Unknown names are left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
