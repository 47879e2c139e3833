/*
 * Turns one stream of 32-bit words into integers, floats and points in a disc. A draw advances the
 * shared state by one word (two for the disc, none for an empty integer range), so adding or
 * removing a call shifts the results that follow.
 */
#include "engine/math/Random.h"

#include <cmath>
#include <numbers>

namespace Engine {

void Random::InitState(std::uint32_t seed) {
    state_ = SeedState(seed);
}

// xorshift128.
std::uint32_t Random::Next() {
    std::uint32_t t = state_[3];
    const std::uint32_t s = state_[0];
    state_[3] = state_[2];
    state_[2] = state_[1];
    state_[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    state_[0] = t ^ s ^ (s >> 19);
    return state_[0];
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // The high half of the 64-bit product is always below span, without a modulo: a draw of
    // 0x80000000 with span 6 gives 3.
    const std::uint64_t offset = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(Next()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    const double t = static_cast<double>(Next()) / 4294967295.0;
    const auto value = static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * t);
    // Rounding to float must not step outside the bounds.
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

Vector2 Random::InsideUnitCircle() {
    // Area grows with the square of the radius, so the root keeps points from crowding the centre.
    const double radius = std::sqrt(static_cast<double>(Next()) / 4294967296.0);
    const double angle = static_cast<double>(Next()) / 4294967296.0 * 2.0 * std::numbers::pi;
    return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

}  // namespace Engine
