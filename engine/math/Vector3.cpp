/*
 * Blends two vectors by direction and length separately: unit directions are taken from a and b,
 * one is turned towards the other, and the blended length is applied last.
 */
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr double kTiny = 1e-6;
    const double lengthA = a.Magnitude();
    const double lengthB = b.Magnitude();
    if (lengthA < kTiny || lengthB < kTiny) {
        return Lerp(a, b, t);
    }
    const Vector3 from = a / static_cast<float>(lengthA);
    const Vector3 to = b / static_cast<float>(lengthB);
    const double length = lengthA + (lengthB - lengthA) * t;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    const double cosine = std::clamp(static_cast<double>(Dot(from, to)), -1.0, 1.0);
    const double angle = std::acos(cosine);
    if (angle < kTiny) {
        const Vector3 direction = Lerp(from, to, t);
        return direction * static_cast<float>(length / direction.Magnitude());
    }
    Vector3 across;
    // Opposite directions would leave to - from * cosine near zero, so the z axis supplies a
    // perpendicular; when from lies along z itself, the y axis takes over.
    if (std::numbers::pi - angle < kTiny) {
        across = Cross(Vector3(0.0f, 0.0f, 1.0f), from);
        if (across.Magnitude() < kTiny) {
            across = Cross(Vector3(0.0f, 1.0f, 0.0f), from);
        }
    } else {
        across = to - from * static_cast<float>(cosine);
    }
    across = across / across.Magnitude();
    const double turned = angle * t;
    const Vector3 direction =
        from * static_cast<float>(std::cos(turned)) + across * static_cast<float>(std::sin(turned));
    return direction * static_cast<float>(length);
}

}  // namespace Engine
