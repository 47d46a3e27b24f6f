/*
 * Evaluates linear, eased and hand-keyed curves at times before, between, on and after their keys,
 * and checks that an empty curve gives 0 and a constant one its value everywhere.
 */
#include <gtest/gtest.h>

#include "engine/core/animation_curve.h"

namespace {

TEST(AnimationCurve, EvaluatesBetweenKeysAndHoldsOutside) {
    const eng::AnimationCurve line = eng::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Expected values follow 3u² - 2u³ with u = t / 2: at t = 0.5, u is 0.25, giving 0.15625 of
    // the height 10, or 1.5625.
    const eng::AnimationCurve ease = eng::AnimationCurve::easeInOut(0.0f, 0.0f, 2.0f, 10.0f);
    // Keys given out of order are sorted; an overshoot then settles.
    const eng::AnimationCurve bounce{{1.0f, 1.0f}, {0.0f, 0.0f}, {0.7f, 1.2f}};
    struct Case {
        const eng::AnimationCurve* curve;
        float t, expected;
    };
    const Case cases[] = {
        {&line, -1.0f, 0.0f}, {&line, 0.25f, 0.25f}, {&line, 0.04f, 0.04f}, {&line, 1.0f, 1.0f}, {&line, 3.0f, 1.0f},
        {&ease, 1.0f, 5.0f},  {&ease, 0.5f, 1.5625f}, {&ease, 2.0f, 10.0f},
        {&bounce, 0.7f, 1.2f}, {&bounce, 1.0f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->evaluate(c.t), c.expected, 1e-5f) << c.t;
    EXPECT_FLOAT_EQ(eng::AnimationCurve{}.evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(eng::AnimationCurve::constant(3.0f).evaluate(9.0f), 3.0f);
}

} // namespace
