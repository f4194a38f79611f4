/*
 * Float vectors, rotations and colours as plain values, with the helpers that interpolate and step
 * between them. Angles cross the interface in degrees and become radians only inside the functions
 * that need them. Rotations are built by AngleAxis, Euler or LookRotation, then combined and
 * applied with operator*; rotating a vector, Inverse and Angle rely on unit length without
 * checking it. Sines, cosines and their inverses come from the portable engine::math functions,
 * not from the C library.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/PortableMath.h"

namespace engine {

inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    // Exact comparison of the components, with no tolerance: two results that differ by one
    // rounding are unequal.
    constexpr bool operator==(const Vector3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SquaredLength() const { return x * x + y * y + z * z; }
    // A vector of length 1e-6 or less becomes exactly zero instead of being divided by almost
    // nothing. Callers can therefore test the result for zero to detect a missing direction, as
    // LookRotation does.
    Vector3 Normalized() const {
        float length = Length();
        return length > 1e-6f ? *this / length : Zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order sets the sign: Cross(Up, Forward) is Right, and swapping the two gives its
    // negative.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    // Clamping t keeps the result between a and b, so t = 1.5 gives the same as t = 1.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 delta = target - current;
        float distance = delta.Length();
        // Returning the target itself ends the approach exactly, without overshoot or a rounding
        // remainder. The second test also keeps a zero distance out of the division below when
        // maxDelta is negative.
        if (distance <= maxDelta || distance < 1e-6f)
            return target;
        return current + delta / distance * maxDelta;
    }
};

inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// Rotations. Euler angles are in degrees, applied Z, then X, then Y (yaw last), the convention the
// game's level data and camera maths are written in.
struct Quaternion {
    // The default is the identity rotation, not four zeros.
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // The axis may have any length Normalized accepts, but not zero, which would leave no unit
    // quaternion. A quaternion holds half the angle: 90 degrees about Up gives (0, 0.7071, 0,
    // 0.7071).
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.Normalized();
        float half = degrees * kDegToRad * 0.5f;
        float s = 0, c = 0;
        math::SinCos(half, s, c);
        return {n.x * s, n.y * s, n.z * s, c};
    }

    // The rightmost factor acts first, so the product reads in reverse of the order of
    // application. Euler(90, 90, 0) tips Forward to (0, -1, 0), and the yaw then leaves it there.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
        return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
               AngleAxis(zDegrees, Vector3::Forward());
    }
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    // Inverse of Euler: angles in [0, 360).
    Vector3 EulerAngles() const {
        // Rounding can push this sine just past 1, where Asin would return NaN, so such values are
        // taken as a quarter turn. X comes back only from -90 to 90 degrees before wrapping, so
        // the angles may differ from those given to Euler while the rotation is the same: (100, 0,
        // 0) returns as (80, 180, 180).
        float sinX = 2.0f * (w * x - y * z);
        float angleX =
            std::abs(sinX) >= 1.0f ? std::copysign(std::numbers::pi_v<float> / 2, sinX) : math::Asin(sinX);
        float angleY = math::Atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        float angleZ = math::Atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
        // fmod keeps the sign of its argument, so negative angles still need a full turn added:
        // -90 becomes 270.
        auto wrap = [](float radians) {
            float degrees = std::fmod(radians * kRadToDeg, 360.0f);
            return degrees < 0 ? degrees + 360.0f : degrees;
        };
        return {wrap(angleX), wrap(angleY), wrap(angleZ)};
    }

    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    // a * b rotates by b first and then by a, so swapping the factors generally changes the
    // result.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates v with two cross products instead of building a matrix. The shortcut holds only for
    // a unit quaternion; another length would distort the vector.
    constexpr Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Compares components, not rotations: q and -q turn a vector alike but are unequal here. Angle
    // treats them as the same.
    constexpr bool operator==(const Quaternion&) const = default;

    // Negating the vector part inverts a unit quaternion only, as there is no division by the
    // squared length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const {
        float length = std::sqrt(x * x + y * y + z * z + w * w);
        return length > 1e-9f ? Quaternion{x / length, y / length, z / length, w / length} : Identity();
    }

    // The absolute value makes q and -q count as one rotation, which keeps the result within 0 to
    // 180 degrees. The cap at 1 stops a rounded-up dot product from making Acos return NaN.
    static float Angle(Quaternion a, Quaternion b) {
        float dot = std::min(std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f);
        return 2.0f * math::Acos(dot) * kRadToDeg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
        float angle = Angle(from, to);
        if (angle < 1e-4f)
            return to;
        // Turns the step into a fraction of the whole arc: 30 degrees out of 90 gives t = 1/3. The
        // cap lands on the target when the step exceeds what is left, and the early return above
        // keeps a zero angle out of the division.
        return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Alpha is blended like the other channels. Only t is clamped, so channels outside 0 to 1 stay
    // outside.
    static constexpr Color Lerp(Color a, Color b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

namespace math {
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    // copysign points the step at the target: from 0 towards -5 by 2 gives -2.
    return current + std::copysign(maxDelta, target - current);
}
inline float Lerp(float a, float b, float t) {
    // At t = 1 rounding can miss b when the magnitudes differ widely: from 1e8 to 1 the result is
    // 0.
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
inline bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace math

}  // namespace engine
