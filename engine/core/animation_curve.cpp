/*
 * Keeps keys sorted by time and interpolates between the two around the asked time. The factories
 * and the list constructor all go through addKey, so evaluate can rely on that order for its
 * binary search.
 */
#include "engine/core/animation_curve.h"

#include <algorithm>

namespace eng {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) addKey(k);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Two keys at one time would divide by zero, so they get a flat slope.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::constant(float value) { return AnimationCurve{{0.0f, value, 0.0f, 0.0f}}; }

void AnimationCurve::addKey(const Keyframe& k) {
    // A key goes after those of equal time, so two keys at one time make a step in the order they
    // were added.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), k.time,
                                     [](float t, const Keyframe& x) { return t < x.time; });
    keys_.insert(at, k);
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The checks above leave a key on each side of t, so hi - 1 is valid.
    const auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                                     [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Runs from 0 to 1 across the span: easeInOut(0, 0, 1, 1) at 0.25 gives 0.15625.
    const float s = (t - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Hermite basis; tangents are slopes per unit time, so they scale with the span.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.inTangent;
}

} // namespace eng
