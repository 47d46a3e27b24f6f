#pragma once
// A keyframed curve: value over time, cubic Hermite between keys with each key's in and out
// slopes; before the first key and after the last it holds their values.
//
//   eng::AnimationCurve c = eng::AnimationCurve::linear(0, 0, 1, 1);
//   c.evaluate(0.25f);                                   // 0.25
//   eng::AnimationCurve bounce{{{0, 0}, {0.7f, 1.1f}, {1, 1}}};
#include <initializer_list>
#include <vector>

namespace eng {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key
    float outTangent = 0.0f; // slope leaving it
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order (kept sorted by time).
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float value);

    void addKey(const Keyframe& k);
    const std::vector<Keyframe>& keys() const { return keys_; }
    // 0 for a curve without keys.
    float evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

} // namespace eng
