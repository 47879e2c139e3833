/*
 * Offsets an object from its starting local position by sampling three curves on a private clock.
 * Awake records the start and, except for Custom, builds the curves and marks the axes that wrap.
 * Update then advances the clock, folds it into each wrapping curve's key range and writes the
 * position.
 */
#include "game/hud/MoveTheCurve.h"

#include <cmath>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"

namespace Ornavel {

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

AnimationCurve Flat(std::vector<Keyframe> keys) {
    return AnimationCurve(std::move(keys));
}

// Zero tangents flatten the curve at a key, so motion eases at corners and turning points.
Keyframe Key(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f) {
    Keyframe key;
    key.time = time;
    key.value = value;
    key.inTangent = inTangent;
    key.outTangent = outTangent;
    return key;
}

}  // namespace

void MoveTheCurve::Awake() {
    startPosition_ = GetTransform()->LocalPosition();
    currPosition_ = startPosition_;
    const AnimationCurve line = Flat({Key(0.0f, 0.0f), Key(1.0f, 1.0f)});
    switch (animationType) {
        case AnimationType::Circle:
            // The loop spans x 0 to 1 and y -0.5 to 0.5, so its centre is (0.5, 0), not the
            // starting place.
            curveX = Flat({Key(0.0f, 0.0f), Key(0.5f, 1.0f), Key(1.0f, 0.0f)});
            curveY = Flat({Key(0.0f, 0.0f, 0.0f, 2.0f), Key(0.25f, 0.5f), Key(0.75f, -0.5f),
                           Key(1.0f, 0.0f, 2.0f, 0.0f)});
            curveZ = AnimationCurve();
            wrapX_ = wrapY_ = true;
            break;
        case AnimationType::Square:
            // Corners come a quarter cycle apart: (0,0), (1,0), (1,1), (0,1), then back.
            curveX =
                Flat({Key(0.0f, 0.0f), Key(0.25f, 1.0f), Key(0.5f, 1.0f), Key(0.75f, 0.0f), Key(1.0f, 0.0f)});
            curveY =
                Flat({Key(0.0f, 0.0f), Key(0.25f, 0.0f), Key(0.5f, 1.0f), Key(0.75f, 1.0f), Key(1.0f, 0.0f)});
            curveZ = AnimationCurve();
            wrapX_ = wrapY_ = true;
            break;
        case AnimationType::Horizontal:
            curveX = line;
            curveY = curveZ = AnimationCurve();
            wrapX_ = true;
            break;
        case AnimationType::Vertical:
            curveY = line;
            curveX = curveZ = AnimationCurve();
            wrapY_ = true;
            break;
        case AnimationType::Diagonal:
            curveX = curveY = line;
            curveZ = AnimationCurve();
            wrapX_ = wrapY_ = true;
            break;
        case AnimationType::Custom:
            wrapX_ = wrapY_ = wrapZ_ = true;
            break;
    }
}

float MoveTheCurve::Evaluate(const AnimationCurve& curve, bool wraps) const {
    const std::vector<Keyframe>& keys = curve.Keys();
    if (!wraps || keys.size() < 2 || wrapMode == WrapMode::Clamp) {
        return curve.Evaluate(time_);
    }
    const float first = keys.front().time;
    const float length = keys.back().time - first;
    // A zero length would make fmod return NaN.
    if (length <= 0.0f) {
        return curve.Evaluate(time_);
    }
    // With keys from 0 to 1, time 1.25 gives 0.25 in Loop; PingPong keeps 1.25 and mirrors it to
    // 0.75 below.
    float offset = std::fmod(time_ - first, wrapMode == WrapMode::PingPong ? 2.0f * length : length);
    // fmod keeps the sign of the time, which a negative timeMultiplier makes negative.
    if (offset < 0.0f) {
        offset += wrapMode == WrapMode::PingPong ? 2.0f * length : length;
    }
    if (wrapMode == WrapMode::PingPong && offset > length) {
        offset = 2.0f * length - offset;
    }
    return curve.Evaluate(first + offset);
}

void MoveTheCurve::Update() {
    time_ += Engine::Time::FixedDeltaTime() * timeMultiplier;
    // Built from the start each frame, not accumulated, so rounding does not drift.
    currPosition_ = startPosition_ + Engine::Vector3(Evaluate(curveX, wrapX_) * distanceMultiplier.x,
                                                     Evaluate(curveY, wrapY_) * distanceMultiplier.y,
                                                     Evaluate(curveZ, wrapZ_) * distanceMultiplier.z);
    GetTransform()->SetLocalPosition(currPosition_);
}

}  // namespace Ornavel
