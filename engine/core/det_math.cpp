#include "engine/core/det_math.h"

// Only the exact functions: floor, fmod, frexp, ldexp, sqrt, fabs, copysign, signbit, isnan.
#include <cmath>
#include <limits>

namespace eng::det {
namespace {

constexpr double kPi = 3.141592653589793116;      // pi to double precision
constexpr double kHalfPi = 1.570796326794896558;  // pi/2 to double precision
constexpr double kTwoOverPi = 0.6366197723675813; // 2/pi
// pi/2 split: a head of 33 bits, so k * head is exact for every quadrant count k < 2^20, and
// the rest. Reducing by both leaves an error under 2^-85 * k, far below a float's ulp.
constexpr double kHalfPiHead = 1.57079632673412561417e+00;
constexpr double kHalfPiTail = 6.07710050650619224932e-11;
// Past this, a quadrant count no longer fits the head's exact product: fold the angle by whole
// turns first (fmod is exact in every build).
constexpr double kLargeAngle = 1048576.0; // 2^20
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// 1/n!, folded by the compiler (constant division rounds exactly, the same in every build).
constexpr double inverseFactorial(int n) {
    double f = 1.0;
    for (int i = 2; i <= n; ++i) f /= i;
    return f;
}

// Taylor series on |r| <= pi/4: the first term left out (r^19/19!, r^18/18!) is below 1e-17.
constexpr double kSin[] = {-inverseFactorial(3),  inverseFactorial(5),  -inverseFactorial(7),  inverseFactorial(9),
                           -inverseFactorial(11), inverseFactorial(13), -inverseFactorial(15), inverseFactorial(17)};
constexpr double kCos[] = {-inverseFactorial(2),  inverseFactorial(4),  -inverseFactorial(6),  inverseFactorial(8),
                           -inverseFactorial(10), inverseFactorial(12), -inverseFactorial(14), inverseFactorial(16)};
// atan's series (-1)^n t^(2n+1) / (2n+1) to t^25 on |t| <= tan(pi/16) < 0.2: the rest is below
// 0.2^26, 1e-18 of the result.
constexpr double kAtan[] = {-1.0 / 3,  1.0 / 5,  -1.0 / 7,  1.0 / 9,  -1.0 / 11, 1.0 / 13,
                            -1.0 / 15, 1.0 / 17, -1.0 / 19, 1.0 / 21, -1.0 / 23, 1.0 / 25};

// e^a on |a| <= ln(2)/2: the first term left out, a^16/16!, is below 1e-20.
constexpr double kExp[] = {1.0,
                           1.0,
                           inverseFactorial(2),
                           inverseFactorial(3),
                           inverseFactorial(4),
                           inverseFactorial(5),
                           inverseFactorial(6),
                           inverseFactorial(7),
                           inverseFactorial(8),
                           inverseFactorial(9),
                           inverseFactorial(10),
                           inverseFactorial(11),
                           inverseFactorial(12),
                           inverseFactorial(13),
                           inverseFactorial(14),
                           inverseFactorial(15)};
// ln(m) = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.172 for m in [sqrt(1/2), sqrt(2)]: the
// series to s^21, the rest below 1e-17 of the result.
constexpr double kAtanh[] = {1.0,      1.0 / 3,  1.0 / 5,  1.0 / 7,  1.0 / 9, 1.0 / 11,
                             1.0 / 13, 1.0 / 15, 1.0 / 17, 1.0 / 19, 1.0 / 21};
constexpr double kLn2 = 0.6931471805599453094;
constexpr double kLog2e = 1.4426950408889634074;
constexpr double kHalfSqrt2 = 0.7071067811865475244;

template <std::size_t N>
double horner(const double (&c)[N], double x) {
    double p = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) p = p * x + c[i];
    return p;
}

// sin and cos of a finite angle.
void sincosOf(double x, double& s, double& c) {
    if (std::fabs(x) >= kLargeAngle) x = std::fmod(x, 2.0 * kPi);
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const int quadrant = static_cast<int>(k - 4.0 * std::floor(k * 0.25));
    const double r = (x - k * kHalfPiHead) - k * kHalfPiTail;
    const double r2 = r * r;
    const double sr = r + r * r2 * horner(kSin, r2);
    const double cr = 1.0 + r2 * horner(kCos, r2);
    switch (quadrant) {
    case 0: s = sr, c = cr; break;
    case 1: s = cr, c = -sr; break;
    case 2: s = -sr, c = -cr; break;
    default: s = -cr, c = sr; break;
    }
}

// atan(t) for t in [0, 1]: two halvings, atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))), bring t
// below tan(pi/16), where the series is short.
double atanUnit(double t) {
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    return 4.0 * (t + t * (t * t) * horner(kAtan, t * t));
}

double atan2Of(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    const double ax = std::fabs(x), ay = std::fabs(y);
    double a = 0.0;
    if (ax == ay) {
        a = ax == 0.0 ? 0.0 : kHalfPi / 2.0; // both zero, both infinite or a diagonal
    } else {
        a = ay < ax ? atanUnit(ay / ax) : kHalfPi - atanUnit(ax / ay);
    }
    if (std::signbit(x)) a = kPi - a;
    return std::copysign(a, y);
}

} // namespace

void sincos(float x, float& s, float& c) {
    if (!(std::fabs(x) <= std::numeric_limits<float>::max())) {
        s = c = static_cast<float>(kNaN);
        return;
    }
    if (x == 0.0f) { // keeps the sign of a zero, which the series would lose
        s = x;
        c = 1.0f;
        return;
    }
    double sd = 0.0, cd = 0.0;
    sincosOf(x, sd, cd);
    s = static_cast<float>(sd);
    c = static_cast<float>(cd);
}

float sin(float x) {
    float s = 0.0f, c = 0.0f;
    sincos(x, s, c);
    return s;
}

float cos(float x) {
    float s = 0.0f, c = 0.0f;
    sincos(x, s, c);
    return c;
}

float atan2(float y, float x) { return static_cast<float>(atan2Of(y, x)); }

// (1 - x)(1 + x) rather than 1 - x^2: near |x| = 1 it keeps the digits the difference needs.
float asin(float x) {
    if (!(std::fabs(x) <= 1.0f)) return static_cast<float>(kNaN);
    const double d = x;
    return static_cast<float>(atan2Of(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

float acos(float x) {
    if (!(std::fabs(x) <= 1.0f)) return static_cast<float>(kNaN);
    const double d = x;
    return static_cast<float>(atan2Of(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

float exp2(float x) {
    if (std::isnan(x)) return x;
    if (x > 128.0f) return std::numeric_limits<float>::infinity();
    if (x < -150.0f) return 0.0f;
    const double k = std::floor(static_cast<double>(x) + 0.5);
    const double a = (x - k) * kLn2;
    return static_cast<float>(std::ldexp(horner(kExp, a), static_cast<int>(k)));
}

float log2(float x) {
    if (std::isnan(x) || x < 0.0f) return static_cast<float>(kNaN);
    if (x == 0.0f) return -std::numeric_limits<float>::infinity();
    if (x == std::numeric_limits<float>::infinity()) return x;
    int e = 0;
    double m = std::frexp(static_cast<double>(x), &e);
    if (m < kHalfSqrt2) {
        m *= 2.0;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0);
    return static_cast<float>(e + 2.0 * s * horner(kAtanh, s * s) * kLog2e);
}

} // namespace eng::det
