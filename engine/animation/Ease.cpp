/*
 * Computes eased progress for tweens from a curve kind and a linear progress. Evaluate clamps its
 * input and picks a closed formula; the bounce, which is pieced together from parabolas, has its
 * own helper that relies on that clamping.
 */
#include "engine/animation/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// Four parabolas of equal width factor, each shifted to its own centre and raised so that
// neighbours meet at 1. For t = 0.5 the second applies: t becomes about -0.045, and the result is
// 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float back = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5, so there is no jump where they meet.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InBack:
            return (back + 1.0f) * t * t * t - back * t * t;
        case Ease::OutBack:
            return 1.0f + (back + 1.0f) * std::pow(t - 1.0f, 3.0f) + back * std::pow(t - 1.0f, 2.0f);
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

}  // namespace Engine
