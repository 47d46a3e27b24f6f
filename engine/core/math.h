#pragma once
// The few math conventions the game relies on, in one place.
// Axes: x across, y up, z away from the camera (left-handed as the game's numbers assume;
// plain quaternion algebra gives the same results, only the renderer flips z).
// Euler angles are degrees applied z, then x, then y.
#include <cfloat>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

// A colour channel as a byte, rounded to nearest; out-of-range values clamp and NaN gives 0.
// Plain arithmetic, no library call: it runs for every vertex, particle and widget colour.
inline std::uint8_t toByte(float v) {
    const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

// Zero for a value too small to be a normal float. Arithmetic on subnormals is many times slower,
// and a value eased toward zero frame after frame (a smoothed camera turn) settles among them;
// flushing the few inputs that are multiplied into every object or particle keeps that off the
// whole frame.
inline float flushSubnormal(float v) { return v > -FLT_MIN && v < FLT_MIN ? 0.0f : v; }
inline glm::vec3 flushSubnormal(const glm::vec3& v) {
    return {flushSubnormal(v.x), flushSubnormal(v.y), flushSubnormal(v.z)};
}
inline glm::vec4 flushSubnormal(const glm::vec4& v) {
    return {flushSubnormal(v.x), flushSubnormal(v.y), flushSubnormal(v.z), flushSubnormal(v.w)};
}

inline constexpr float kPi = 3.14159265358979323846f;
// One turn, in radians.
inline constexpr float kFullTurn = 2.0f * kPi;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees (z first, then x, then y).
Quat euler(float xDeg, float yDeg, float zDeg);
inline Quat euler(const Vec3& deg) { return euler(deg.x, deg.y, deg.z); }
// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 eulerAngles(const Quat& q);
// Rotation of `deg` degrees about `axis`.
Quat angleAxis(float deg, const Vec3& axis);
// z = forward, x = normalize(cross(up, forward)), y = cross(forward, x).
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));
// Spherical interpolation along the short way; t is clamped to [0, 1].
Quat slerpClamped(const Quat& a, const Quat& b, float t);
// Rotation that turns direction `from` into direction `to`.
Quat fromToRotation(const Vec3& from, const Vec3& to);

inline Vec3 rotate(const Quat& q, const Vec3& v) { return q * v; }
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clampf(v, 0.0f, 1.0f); }
inline float lerpf(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
// Sign with sign(0) = +1.
inline float signNonZero(float v) { return v < 0.0f ? -1.0f : 1.0f; }
// Scales v down to at most `maxLength`.
Vec3 clampLength(const Vec3& v, float maxLength);
// v / |v|, or zero for a (near) zero vector.
Vec3 normalizeSafe(const Vec3& v);

Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);

} // namespace eng
