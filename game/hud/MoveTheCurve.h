#pragma once
// Moves its object about its starting place along three curves, one per axis, scaled by
// `distanceMultiplier`: a circle, a square, a line, or curves set in the scene. Its clock
// advances by one fixed step per rendered frame, whatever the frame's length, so the motion
// keeps its shape on slow devices rather than skipping ahead.
#include "engine/scene/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/animation/AnimationCurve.h"

namespace Ornavel {

class MoveTheCurve : public Engine::Behaviour {
public:
    enum class AnimationType {
        Circle = 0,
        Square = 1,
        Horizontal = 2,
        Vertical = 3,
        Diagonal = 4,
        Custom = 5
    };
    // How a built-in curve continues after its last key: held, repeated, or run back and forth.
    enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };

    AnimationType animationType = AnimationType::Circle;
    WrapMode wrapMode = WrapMode::Loop;
    float timeMultiplier = 1.0f;
    Engine::Vector3 distanceMultiplier = Engine::Vector3::One();
    // Used as set only by Custom (which wraps all three by wrapMode); the other types build
    // their own at creation.
    Engine::AnimationCurve curveX;
    Engine::AnimationCurve curveY;
    Engine::AnimationCurve curveZ;

    Engine::Vector3 StartPosition() const { return startPosition_; }
    float Time() const { return time_; }

protected:
    void Awake() override;
    void Update() override;

private:
    float Evaluate(const Engine::AnimationCurve& curve, bool wraps) const;

    Engine::Vector3 startPosition_;
    Engine::Vector3 currPosition_;
    float time_ = 0.0f;
    bool wrapX_ = false;
    bool wrapY_ = false;
    bool wrapZ_ = false;
};

}  // namespace Ornavel
