/*
 * Checks saturating int addition and subtraction against a table of operand pairs, several of
 * which run past INT_MAX or INT_MIN.
 */
#include "engine/core/saturate.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Saturate, SumsStopAtTheEndsOfTheRange) {
    struct Case {
        int a, b, sum, difference;
    };
    // INT_MIN + INT_MAX fits and gives -1, while INT_MIN - INT_MAX stops at INT_MIN.
    constexpr Case cases[] = {
        {2147483647, 7, INT_MAX, 2147483640},
        {INT_MAX, INT_MAX, INT_MAX, 0},
        {INT_MIN, -1, INT_MIN, -2147483647},
        {INT_MIN, INT_MAX, -1, INT_MIN},
        {0, INT_MIN, INT_MIN, INT_MAX},
        {100, -30, 70, 130},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::addSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(eng::subtractSaturated(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
}

} // namespace
