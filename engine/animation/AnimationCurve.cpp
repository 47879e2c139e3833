/*
 * Builds key lists sorted by time and interpolates between them. The factories sort their points
 * first, because slopes come from neighbouring keys, and the constructor's second stable sort then
 * leaves that order alone. Evaluate needs the order for its binary search, and AddKey keeps it by
 * inserting in place.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

namespace {

std::vector<Keyframe> Points(std::initializer_list<std::pair<float, float>> points) {
    std::vector<Keyframe> keys;
    for (const auto& [time, value] : points) {
        keys.push_back(Keyframe{time, value, 0.0f, 0.0f});
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return keys;
}

// Keys that share a time count as slope 0, which avoids dividing by zero.
float Slope(const Keyframe& a, const Keyframe& b) {
    const float dt = b.time - a.time;
    return dt != 0.0f ? (b.value - a.value) / dt : 0.0f;
}

}  // namespace

AnimationCurve AnimationCurve::Linear(std::initializer_list<std::pair<float, float>> points) {
    std::vector<Keyframe> keys = Points(points);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            // For points (0,0), (1,2), (3,2) the middle key arrives with slope 2 and leaves with
            // slope 0.
            keys[i].inTangent = Slope(keys[i - 1], keys[i]);
        }
        if (i + 1 < keys.size()) {
            keys[i].outTangent = Slope(keys[i], keys[i + 1]);
        }
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Smooth(std::initializer_list<std::pair<float, float>> points) {
    std::vector<Keyframe> keys = Points(points);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        float tangent = 0.0f;
        if (i > 0 && i + 1 < keys.size()) {
            // The same three points give the middle key (2 + 0) * 0.5 = 1; the end keys take the
            // slope of their single segment.
            tangent = (Slope(keys[i - 1], keys[i]) + Slope(keys[i], keys[i + 1])) * 0.5f;
        } else if (keys.size() > 1) {
            tangent = i == 0 ? Slope(keys[0], keys[1]) : Slope(keys[i - 1], keys[i]);
        }
        keys[i].inTangent = tangent;
        keys[i].outTangent = tangent;
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::EaseInOut(float from, float to) {
    return AnimationCurve({Keyframe{0.0f, from, 0.0f, 0.0f}, Keyframe{1.0f, to, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // A key with an existing time lands after its equals. The neighbours' slopes are not
    // recomputed.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float time, const Keyframe& k) { return time < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // Of several keys at exactly this time the last becomes `a`, so duplicate times make a jump to
    // the later value.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) {
        return b.value;
    }
    const float t = (time - a.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Slopes are per unit of time, so dt scales them to the 0..1 segment. EaseInOut() at 0.25
    // gives h01 = -0.03125 + 0.1875 = 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Engine
