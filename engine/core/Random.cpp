/*
 * Pseudo-random numbers from a xoshiro128** generator whose four words of state are filled from
 * one seed by SplitMix64. Equal seeds give equal sequences, and the integer and float draws all
 * advance the same state.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {

std::uint32_t Rotl(std::uint32_t x, int k) {
    // k must be from 1 to 31: a shift by 32 is undefined.
    return (x << k) | (x >> (32 - k));
}

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    std::uint64_t x = seed;
    for (auto& word : s_)
        word = static_cast<std::uint32_t>(SplitMix(x) >> 32);
}

std::uint32_t Random::Next() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, as the span between two ints may not fit in an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales by the high half of the product: for a span of 10, a draw of 2^31 gives 5.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>((std::uint64_t{Next()} * span) >> 32));
}

float Random::Value() {
    // 24 bits fit a float exactly, and the largest draw gives exactly 1.
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
