/*
 * Evaluates a colour gradient from two independent key lists, one for colour and one for alpha.
 * The constructor sorts both once, and Evaluate depends on that order, because Sample finds the
 * neighbouring keys by binary search.
 */
#include "engine/animation/Gradient.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

// The value at `time` of keys sorted by time; `read` gives a key's value, `blend` mixes two.
template <class Key, class Value, class Read, class Blend>
Value Sample(const std::vector<Key>& keys, float time, Value none, Read read, Blend blend) {
    if (keys.empty()) {
        return none;
    }
    // Past a step (two keys of one time) the later key holds.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    if (next == keys.begin()) {
        return read(keys.front());
    }
    if (next == keys.end()) {
        return read(keys.back());
    }
    // Here previous.time <= time < next->time, so the divisor is above 0 even around a step. With
    // keys at 0.2 and 0.6, a time of 0.3 gives a blend factor of 0.25.
    const Key& previous = *(next - 1);
    return blend(read(previous), read(*next), (time - previous.time) / (next->time - previous.time));
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)) {
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    const Color color = Sample(
        colorKeys_, time, Color::White(), [](const GradientColorKey& key) { return key.color; },
        [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
    const float alpha = Sample(
        alphaKeys_, time, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; },
        [](float a, float b, float t) { return a + (b - a) * t; });
    // Opacity comes from the alpha keys alone; the alpha carried by the colour keys does not
    // count.
    return color.WithAlpha(alpha);
}

}  // namespace Engine
