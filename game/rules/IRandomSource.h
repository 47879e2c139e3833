#pragma once

namespace Ornavel::Game {

// The device's own random source, for the draws that are allowed to differ between the two
// players' devices (where buff chips go, which kind a Scatter picks). The shared chip stream
// never comes from here. Tests inject a scripted source to make those draws repeatable.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;

    // An integer from minValue to maxValue - 1; minValue when the range is empty.
    virtual int Range(int minValue, int maxValue) = 0;

    // A number from 0 to 1, both included.
    virtual float Value() = 0;
};

}  // namespace Ornavel::Game
