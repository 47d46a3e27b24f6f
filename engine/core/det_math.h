#pragma once
// Trigonometry that gives the same bits in every build. A recorded run must play the same natively
// and as WebAssembly, but each build links its own libm, whose sin or atan2 may differ in the last
// bit, and a last bit fed back frame after frame (a smoothed turn) grows into a different run.
// These are built from +, -, *, / and sqrt, which IEEE rounds alike everywhere (with nothing
// fused into multiply-adds: see cmake/skyvane.cmake), and floor, fmod, frexp and ldexp, which
// only move or drop bits, exactly.
//
// Each works in double (a range reduction and a short series, noted where they are) and rounds
// once to float, so the result is the float nearest the true value, as libm's float functions
// give, but where the true value lies within a hair of halfway between two floats. The tests
// check that over tables of inputs against libm's double functions: under 0.5 ulp at worst.
// sin and cos hold it for |x| < 2^20 radians; past that, floats are an eighth of a radian apart,
// and the results stay deterministic and within [-1, 1].
//
// What a run's state or trace depends on uses these (engine/core's turns, the UI's scale, game/);
// drawing and sound keep libm.
namespace eng::det {

float sin(float x);
float cos(float x);
// sin and cos of one angle, sharing its reduction.
void sincos(float x, float& s, float& c);
// The angle of (x, y) in [-pi, pi], libm's conventions for zeros included.
float atan2(float y, float x);
// For x in [-1, 1]; outside, NaN.
float asin(float x);
float acos(float x);
// 2^x and its inverse (x > 0; 0 gives -inf, below 0 NaN).
float exp2(float x);
float log2(float x);

} // namespace eng::det
