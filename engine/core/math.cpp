#include "engine/core/math.h"

#include <cmath>

#include "engine/core/det_math.h"

// Every turn here goes through eng::det rather than libm (glm's slerp and angleAxis call it):
// the run's poses are made of these, and must be the same bits in every build.
namespace eng {

namespace {
Quat rotationAbout(float radians, const Vec3& unitAxis) {
    float s = 0.0f, c = 0.0f;
    det::sincos(0.5f * radians, s, c);
    return Quat(c, unitAxis * s);
}
} // namespace

Quat euler(float xDeg, float yDeg, float zDeg) {
    const Quat qx = rotationAbout(xDeg * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = rotationAbout(yDeg * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = rotationAbout(zDeg * kDegToRad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

// fmod is exact, the same in every build.
static float wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in float, which would fall
    // outside [0, 360).
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vec3 eulerAngles(const Quat& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major, m[col][row].
    const Mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = clampf(-m[2][1], -1.0f, 1.0f);
    const float x = det::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sx) < 0.9999f) {
        y = det::atan2(m[2][0], m[2][2]);
        z = det::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = det::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

Quat angleAxis(float deg, const Vec3& axis) { return rotationAbout(deg * kDegToRad, glm::normalize(axis)); }

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = normalizeSafe(forward);
    if (glm::dot(z, z) == 0.0f) return kIdentity;
    Vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // up parallel to forward: any perpendicular will do.
        x = glm::cross(std::fabs(z.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(Mat3(x, y, z)));
}

Quat slerpClamped(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    Quat to = b;
    float cosAngle = glm::dot(a, b);
    if (cosAngle < 0.0f) {
        to = -b;
        cosAngle = -cosAngle;
    }
    // Nearly the same turn: the sines below would be almost nothing; a straight blend is as good.
    if (cosAngle > 1.0f - FLT_EPSILON) return glm::normalize(a * (1.0f - t) + to * t);
    const float angle = det::acos(cosAngle);
    return glm::normalize(a * det::sin((1.0f - t) * angle) + to * det::sin(t * angle));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = normalizeSafe(from);
    const Vec3 b = normalizeSafe(to);
    const float d = glm::dot(a, b);
    if (d >= 1.0f - 1e-6f) return kIdentity;
    if (d <= -1.0f + 1e-6f) {
        Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), a);
        return rotationAbout(kPi, glm::normalize(axis));
    }
    const Vec3 c = glm::cross(a, b);
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Vec3 clampLength(const Vec3& v, float maxLength) {
    const float len2 = glm::dot(v, v);
    if (len2 > maxLength * maxLength && len2 > 0.0f) return v * (maxLength / std::sqrt(len2));
    return v;
}

Vec3 normalizeSafe(const Vec3& v) {
    const float len2 = glm::dot(v, v);
    if (len2 < 1e-20f) return Vec3(0.0f);
    return v / std::sqrt(len2);
}

Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s) {
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right: scale
    // applies first, then rotation, then translation.
    Mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t, 1.0f);
    return m;
}

} // namespace eng
