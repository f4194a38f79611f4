#pragma once

namespace engine::math {

// Transcendental functions made of + - * / and sqrt alone, which IEEE 754 rounds exactly, so every
// machine and C library gets the same bits. Each C library's own sin, atan2, exp and the rest differ in
// the last bit now and then, and one such bit moves a replayed run. The double versions are accurate to
// a few units in the last place; the float versions round them once, so they are nearly always the
// correctly rounded result.
double Sin(double x);
double Cos(double x);
// Both from one range reduction.
void SinCos(double x, double& sine, double& cosine);
double Atan(double x);
double Atan2(double y, double x);
double Asin(double x);
double Acos(double x);
double Exp(double x);
double Log(double x);

inline float Sin(float x) {
    return static_cast<float>(Sin(static_cast<double>(x)));
}
inline float Cos(float x) {
    return static_cast<float>(Cos(static_cast<double>(x)));
}
inline void SinCos(float x, float& sine, float& cosine) {
    double s = 0, c = 0;
    SinCos(static_cast<double>(x), s, c);
    sine = static_cast<float>(s);
    cosine = static_cast<float>(c);
}
inline float Atan(float x) {
    return static_cast<float>(Atan(static_cast<double>(x)));
}
inline float Atan2(float y, float x) {
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Asin(float x) {
    return static_cast<float>(Asin(static_cast<double>(x)));
}
inline float Acos(float x) {
    return static_cast<float>(Acos(static_cast<double>(x)));
}
inline float Exp(float x) {
    return static_cast<float>(Exp(static_cast<double>(x)));
}
inline float Log(float x) {
    return static_cast<float>(Log(static_cast<double>(x)));
}
// x to the power y, with the C library's answers for zeros, infinities, NaN and negative x.
float Pow(float x, float y);
// sqrt(x*x + y*y) without the rounding of the squares (they are exact in double).
float Hypot(float x, float y);

}  // namespace engine::math
