/*
 * Checks Slerp, which turns the direction along an arc while the length is blended linearly, first
 * on a plain right angle and then on ends where no single arc is defined. Results are compared
 * with a tolerance, since angles and roots round.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Vector3Slerp, TurnsAlongTheArcWhileTheLengthChangesLinearly) {
    const Vector3 a(100.0f, 0.0f, 0.0f);
    const Vector3 b(0.0f, 300.0f, 0.0f);
    ExpectNear(Vector3::Slerp(a, b, 0.0f), a);
    ExpectNear(Vector3::Slerp(a, b, 1.0f), b);
    const Vector3 half = Vector3::Slerp(a, b, 0.5f);
    EXPECT_NEAR(half.Magnitude(), 200.0f, 1e-3f);
    EXPECT_NEAR(std::atan2(half.y, half.x), std::atan(1.0f), 1e-5f) << "45 degrees";
    // Outside 0 to 1 the blend stops at the nearer end.
    ExpectNear(Vector3::Slerp(a, b, -1.0f), a);
    ExpectNear(Vector3::Slerp(a, b, 2.0f), b);
}

TEST(Vector3Slerp, EqualZeroAndOppositeEnds) {
    const Vector3 p(-300.0f, 400.0f, 0.0f);
    for (float t : {0.0f, 0.3f, 1.0f}) {
        ExpectNear(Vector3::Slerp(p, p, t), p);
    }
    // A zero vector has no direction, so the other end lends its own: a quarter of p is (-75, 100,
    // 0).
    ExpectNear(Vector3::Slerp(Vector3(), p, 0.25f), p * 0.25f);
    ExpectNear(Vector3::Slerp(p, Vector3(), 0.75f), p * 0.25f);
    const Vector3 along(2.0f, 0.0f, 0.0f);
    ExpectNear(Vector3::Slerp(along, along * 3.0f, 0.5f), along * 2.0f);

    const Vector3 right(10.0f, 0.0f, 0.0f);
    const Vector3 halfway = Vector3::Slerp(right, -right, 0.5f);
    EXPECT_NEAR(halfway.Magnitude(), 10.0f, 1e-4f);
    EXPECT_NEAR(halfway.z, 0.0f, 1e-4f) << "stays in the plane of the board";
    // Opposite ends may turn either way, so the sign of y is left open.
    EXPECT_NEAR(std::abs(halfway.y), 10.0f, 1e-4f);
    ExpectNear(Vector3::Slerp(right, -right, 1.0f), -right);
    const Vector3 up(0.0f, 0.0f, 5.0f);
    EXPECT_NEAR(Vector3::Slerp(up, -up, 0.5f).Magnitude(), 5.0f, 1e-4f);
}

}  // namespace
