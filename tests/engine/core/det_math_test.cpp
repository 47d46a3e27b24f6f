// The build-independent trigonometry beside libm: close enough that no turn in the game visibly
// changes, libm's answers at the edges, and the same bits in every build.
#include "engine/core/det_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/math.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kPiD = 3.14159265358979323846;

// How far `got` is from `want` (libm's double, far finer than a float), in ulps of the float
// nearest `want`.
double floatUlps(float got, double want) {
    const float w = std::fabs(static_cast<float>(want));
    return std::fabs(static_cast<double>(got) - want) / static_cast<double>(std::nextafter(w, kInf) - w);
}

// Angles the game turns through (a few turns either way, finely), up to 2^20 radians (run clocks
// and phases that grow for hours), and the floats nearest multiples of pi/2, where cos and sin
// cross zero and the reduction has the least to spare.
std::vector<float> angles() {
    std::vector<float> v;
    for (int i = -20000; i <= 20000; ++i) v.push_back(static_cast<float>(8.0 * kPiD * i / 20000.0));
    for (double x = 1e-6; x < 1048576.0; x *= 1.01) v.insert(v.end(), {static_cast<float>(x), -static_cast<float>(x)});
    for (int k = -3000; k <= 3000; ++k) {
        const float f = static_cast<float>(k * kPiD / 2.0);
        v.insert(v.end(), {f, std::nextafter(f, kInf), std::nextafter(f, -kInf)});
    }
    return v;
}

// Points all round the circle, from close to the origin to far out, and the axes.
std::vector<std::pair<float, float>> points() {
    std::vector<std::pair<float, float>> v;
    for (const double r : {1e-6, 0.01, 1.0, 7.5, 3e4}) {
        for (int i = 0; i < 4000; ++i) {
            const double a = 2.0 * kPiD * i / 4000.0 + 1e-3;
            v.emplace_back(static_cast<float>(r * std::sin(a)), static_cast<float>(r * std::cos(a)));
        }
        v.insert(v.end(),
                 {{static_cast<float>(r), 0.0f}, {0.0f, static_cast<float>(r)}, {-static_cast<float>(r), 0.0f}});
    }
    return v;
}

// All of [-1, 1] finely, and the last floats before each end, where asin and acos are steepest.
std::vector<float> unitRange() {
    std::vector<float> v;
    for (int i = -20000; i <= 20000; ++i) v.push_back(static_cast<float>(i / 20000.0));
    for (float x = 1.0f, i = 0; i < 2000; ++i, x = std::nextafter(x, 0.0f)) v.insert(v.end(), {x, -x});
    return v;
}

// Screen-to-layout ratios and the powers of two either side, from tiny to huge.
std::vector<float> positives() {
    std::vector<float> v;
    for (int i = 1; i <= 40000; ++i) v.push_back(static_cast<float>(i / 10000.0));
    for (double x = 1e-38; x < 1e38; x *= 1.07) v.push_back(static_cast<float>(x));
    for (int e = -126; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        v.insert(v.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, kInf)});
    }
    return v;
}

// Exponents across the whole float range and finely about zero.
std::vector<float> exponents() {
    std::vector<float> v;
    for (int i = -40000; i <= 40000; ++i) v.push_back(static_cast<float>(i / 10000.0));
    for (int i = -1490; i <= 1270; ++i) v.push_back(static_cast<float>(i / 10.0 + 0.037));
    return v;
}

std::uint32_t fnvBits(float f, std::uint32_t h) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xffu)) * 16777619u;
    return h;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// The largest difference of a component between two turns, q and -q being one turn.
float turnGap(const eng::Quat& a, const eng::Quat& b) {
    const eng::Quat c = glm::dot(a, b) < 0.0f ? -b : b;
    return std::max({std::fabs(a.x - c.x), std::fabs(a.y - c.y), std::fabs(a.z - c.z), std::fabs(a.w - c.w)});
}

} // namespace

// Measured on these tables: below 0.5 ulp for every function (0.49993 to 0.499999), so each
// result is the float nearest the true value; the bound leaves a hair for a true value all but
// halfway between two floats.
TEST(DetMath, EveryFunctionIsWithinAFloatUlpOfLibm) {
    double worst[7] = {};
    for (const float x : angles()) {
        worst[0] = std::max(worst[0], floatUlps(eng::det::sin(x), std::sin(static_cast<double>(x))));
        worst[1] = std::max(worst[1], floatUlps(eng::det::cos(x), std::cos(static_cast<double>(x))));
    }
    for (const auto& [y, x] : points()) {
        worst[2] = std::max(worst[2], floatUlps(eng::det::atan2(y, x), std::atan2(double{y}, double{x})));
    }
    for (const float x : unitRange()) {
        worst[3] = std::max(worst[3], floatUlps(eng::det::asin(x), std::asin(static_cast<double>(x))));
        worst[4] = std::max(worst[4], floatUlps(eng::det::acos(x), std::acos(static_cast<double>(x))));
    }
    for (const float x : positives()) worst[5] = std::max(worst[5], floatUlps(eng::det::log2(x), std::log2(double{x})));
    for (const float x : exponents()) worst[6] = std::max(worst[6], floatUlps(eng::det::exp2(x), std::exp2(double{x})));
    const char* names[] = {"sin", "cos", "atan2", "asin", "acos", "log2", "exp2"};
    for (int i = 0; i < 7; ++i) EXPECT_LE(worst[i], 0.501) << names[i] << ": " << worst[i];
}

TEST(DetMath, EdgesGiveWhatLibmGives) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        float got, want;
    } cases[] = {
        {"sin +0", eng::det::sin(0.0f), 0.0f},
        {"sin -0", eng::det::sin(-0.0f), -0.0f},
        {"cos 0", eng::det::cos(0.0f), 1.0f},
        {"sin inf", eng::det::sin(kInf), nan},
        {"cos nan", eng::det::cos(nan), nan},
        {"atan2 +0 +0", eng::det::atan2(0.0f, 0.0f), std::atan2(0.0f, 0.0f)},
        {"atan2 -0 +0", eng::det::atan2(-0.0f, 0.0f), std::atan2(-0.0f, 0.0f)},
        {"atan2 +0 -0", eng::det::atan2(0.0f, -0.0f), std::atan2(0.0f, -0.0f)},
        {"atan2 -0 -0", eng::det::atan2(-0.0f, -0.0f), std::atan2(-0.0f, -0.0f)},
        {"atan2 -0 -1", eng::det::atan2(-0.0f, -1.0f), std::atan2(-0.0f, -1.0f)},
        {"atan2 1 0", eng::det::atan2(1.0f, 0.0f), std::atan2(1.0f, 0.0f)},
        {"atan2 -1 -1", eng::det::atan2(-1.0f, -1.0f), std::atan2(-1.0f, -1.0f)},
        {"atan2 inf inf", eng::det::atan2(kInf, kInf), std::atan2(kInf, kInf)},
        {"atan2 -inf -inf", eng::det::atan2(-kInf, -kInf), std::atan2(-kInf, -kInf)},
        {"atan2 1 -inf", eng::det::atan2(1.0f, -kInf), std::atan2(1.0f, -kInf)},
        {"atan2 nan", eng::det::atan2(nan, 1.0f), nan},
        {"asin 1", eng::det::asin(1.0f), std::asin(1.0f)},
        {"asin -0", eng::det::asin(-0.0f), -0.0f},
        {"acos -1", eng::det::acos(-1.0f), std::acos(-1.0f)},
        {"acos 1", eng::det::acos(1.0f), 0.0f},
        {"asin past 1", eng::det::asin(1.0001f), nan},
        {"acos past -1", eng::det::acos(-1.0001f), nan},
        {"log2 1", eng::det::log2(1.0f), 0.0f},
        {"log2 0", eng::det::log2(0.0f), -kInf},
        {"log2 -1", eng::det::log2(-1.0f), nan},
        {"log2 inf", eng::det::log2(kInf), kInf},
        {"log2 2^-140", eng::det::log2(std::ldexp(1.0f, -140)), -140.0f},
        {"exp2 0", eng::det::exp2(0.0f), 1.0f},
        {"exp2 10", eng::det::exp2(10.0f), 1024.0f},
        {"exp2 -149", eng::det::exp2(-149.0f), std::ldexp(1.0f, -149)},
        {"exp2 200", eng::det::exp2(200.0f), kInf},
        {"exp2 -inf", eng::det::exp2(-kInf), 0.0f},
    };
    for (const auto& c : cases) EXPECT_TRUE(sameBits(c.got, c.want)) << c.name << ": " << c.got << " for " << c.want;
    // Far past the fine range an angle still gives a sine, not garbage.
    for (const float x : {3e7f, -1e20f, 3e38f}) {
        const float s = eng::det::sin(x), c = eng::det::cos(x);
        EXPECT_NEAR(s * s + c * c, 1.0f, 1e-6f) << x;
    }
}

// The turns built on them stay where libm's glm put them (the game plays as it did), and the
// smoothing still goes the short way.
TEST(DetMath, TheEnginesTurnsStayWhereLibmPutThem) {
    const eng::Quat turns[] = {eng::kIdentity,        eng::euler(30, 40, 50),  eng::euler(0, 0, 179),
                               eng::euler(-80, 5, 0), eng::euler(0, 0, 0.01f), eng::euler(170, -60, 200)};
    for (const eng::Quat& a : turns) {
        for (const eng::Quat& b : turns) {
            for (const float t : {0.0f, 0.1f, 0.5f, 0.97f, 1.0f}) {
                const eng::Quat got = eng::slerpClamped(a, b, t), want = glm::normalize(glm::slerp(a, b, t));
                EXPECT_LE(turnGap(got, want), 1e-6f);
                EXPECT_GE(glm::dot(got, a), -1e-6f) << "the short way";
            }
        }
    }
    for (const float deg : {-720.0f, -90.0f, 0.5f, 25.0f, 90.0f, 179.5f, 3600.0f}) {
        const eng::Vec3 axis = glm::normalize(eng::Vec3(0.3f, -1.0f, 2.0f));
        const eng::Quat got = eng::angleAxis(deg, axis), want = glm::angleAxis(deg * eng::kDegToRad, axis);
        EXPECT_LE(turnGap(got, want), 1e-6f) << deg;
        const eng::Vec3 back = eng::eulerAngles(eng::euler(deg * 0.1f, deg, 0.0f));
        EXPECT_NEAR(std::fmod(back.y - deg + 3600.0f + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f) << deg;
    }
}

// The figure is the native build's; the WebAssembly suite under node must give it too. It moves
// only when the functions change, and then recorded runs play differently: bump kGameVersion
// (game/replay/game_version.h).
TEST(DetMath, GivesTheSameBitsInEveryBuild) {
    std::uint32_t h = 2166136261u;
    for (const float x : angles()) h = fnvBits(eng::det::cos(x), fnvBits(eng::det::sin(x), h));
    for (const auto& [y, x] : points()) h = fnvBits(eng::det::atan2(y, x), h);
    for (const float x : unitRange()) h = fnvBits(eng::det::acos(x), fnvBits(eng::det::asin(x), h));
    for (const float x : positives()) h = fnvBits(eng::det::log2(x), h);
    for (const float x : exponents()) h = fnvBits(eng::det::exp2(x), h);
    for (int i = 0; i < 500; ++i) {
        const float a = 0.73f * static_cast<float>(i);
        const eng::Quat q =
            eng::slerpClamped(eng::euler(a, 2.0f * a, -a), eng::euler(-a, a, 3.0f * a), 0.01f * (i % 100));
        const eng::Vec3 e = eng::eulerAngles(q);
        for (const float f : {q.x, q.y, q.z, q.w, e.x, e.y, e.z}) h = fnvBits(f, h);
    }
    EXPECT_EQ(h, 1549612376u);
}
