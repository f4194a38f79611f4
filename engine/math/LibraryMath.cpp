// The C library's float functions that Bullet calls, defined here so that its calls reach the portable
// versions in every build: linked into each executable as an object, these definitions come before the
// C library's (a shared libBullet binds to the executable's symbols first; a static link takes an object's
// definition over an archive's). Bullet turns a body's rotation into sines and cosines every step, and
// damps velocities by powf, so the C library's last bits would otherwise move every run.
#include "engine/math/PortableMath.h"

namespace pm = engine::math;

extern "C" {
float sinf(float x) {
    return pm::Sin(x);
}
float cosf(float x) {
    return pm::Cos(x);
}
void sincosf(float x, float* sine, float* cosine) {
    pm::SinCos(x, *sine, *cosine);
}
float atanf(float x) {
    return pm::Atan(x);
}
float atan2f(float y, float x) {
    return pm::Atan2(y, x);
}
float asinf(float x) {
    return pm::Asin(x);
}
float acosf(float x) {
    return pm::Acos(x);
}
float expf(float x) {
    return pm::Exp(x);
}
float logf(float x) {
    return pm::Log(x);
}
float powf(float x, float y) {
    return pm::Pow(x, y);
}
}
