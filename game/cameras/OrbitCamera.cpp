/*
 * Moves the camera along a level circle and re-aims it after every step. The position comes from
 * `angle` alone, so Start can place it before the first Update.
 */
#include "game/cameras/OrbitCamera.h"

#include <cmath>

#include "engine/math/PortableMath.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"

void OrbitCamera::Start() {
    Place();
}

void OrbitCamera::Update() {
    // Wrapped each turn so the float stays small and keeps its precision.
    angle = std::fmod(angle + degreesPerSecond * static_cast<float>(engine::Time::DeltaTime()), 360.0f);
    Place();
}

void OrbitCamera::Place() {
    const float radians = angle * engine::kDegToRad;
    const engine::Vector3 around{engine::math::Sin(radians) * radius, height,
                                 engine::math::Cos(radians) * radius};
    transform().SetPosition(centre + around);
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    // Until a screen is known, the canvases' own landscape shape stands for it.
    const bool wide = screen.x <= 0 || screen.x > screen.y;
    // At angle 0 this points along -x. The height drops out of the product, so the sideways shift
    // stays level.
    const engine::Vector3 right = engine::Vector3::Cross(engine::Vector3::Up(), -around).Normalized();
    transform().LookAt(centre + engine::Vector3{0, aimHeight, 0} + right * (wide ? wideAimAside : 0));
}
