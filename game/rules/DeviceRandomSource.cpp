#include "game/rules/DeviceRandomSource.h"

namespace Ornavel::Game {

DeviceRandomSource::DeviceRandomSource() : engine_(std::random_device{}()) {}

DeviceRandomSource& DeviceRandomSource::Shared() {
    static DeviceRandomSource source;
    return source;
}

int DeviceRandomSource::Range(int minValue, int maxValue) {
    if (maxValue <= minValue)
        return minValue;
    return std::uniform_int_distribution<int>(minValue, maxValue - 1)(engine_);
}

float DeviceRandomSource::Value() {
    // A grid of 2^24 + 1 equally likely points from 0 to 1 inclusive; every point is exact in a
    // float, so 1 itself can come out.
    constexpr unsigned kSteps = 1u << 24;
    return static_cast<float>(std::uniform_int_distribution<unsigned>(0, kSteps)(engine_)) /
           static_cast<float>(kSteps);
}

}  // namespace Ornavel::Game
