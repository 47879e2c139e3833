#pragma once
// The easing functions of tweens: each maps progress 0..1 to eased progress, 0 to 0 and 1 to 1
// (the back and elastic kinds overshoot in between). Stateless; any phase.
namespace Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce
};

class Easing {
public:
    // `t` is clamped to 0..1 first.
    static float Evaluate(Ease ease, float t);
};

}  // namespace Engine
