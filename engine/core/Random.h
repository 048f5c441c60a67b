#pragma once
// Seeded random numbers for the game (xoshiro128**), the same sequence on every machine for one seed.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
    static std::uint32_t Next();

private:
    static inline std::uint32_t s_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
};

}  // namespace engine
