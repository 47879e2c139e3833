#pragma once
// A curve of keys (time, value, incoming and outgoing slope) evaluated with cubic Hermite
// segments, as designers draw them: scale pulses, fades, sweep speeds. Before the first key the
// curve holds the first value, after the last the last value. `Linear` gives straight segments
// (each key's slopes point at its neighbours), `Smooth` gives slopes that average the neighbours'
// (no corners). A plain value; any phase.
#include <initializer_list>
#include <utility>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(std::initializer_list<std::pair<float, float>> points);
    static AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> points);
    // From (0, from) to (1, to) with flat ends: the usual ease-in-out curve.
    static AnimationCurve EaseInOut(float from = 0.0f, float to = 1.0f);

    const std::vector<Keyframe>& Keys() const { return keys_; }
    void AddKey(Keyframe key);
    // 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Engine
