#include "scenes/menu/MenuBackdrop.h"

#include "engine/prefs/Prefs.h"
#include "game/cameras/OrbitCamera.h"
#include "game/core/PrefsKeys.h"
#include "game/core/Progress.h"
#include "scenes/gameplay/Plaza.h"
#include "scenes/gameplay/Vehicles.h"

namespace scenes::menu {

using engine::GameObject;

namespace {

// Turned a little from the camera's first view, so the vehicle shows its side and its nose.
constexpr float kVehicleHeading = 150;
// The camera circles the vehicle's middle a little above it and aims higher still, so the vehicle
// stands in the lower part of the picture, under the title and PLAY; on a landscape screen, aimed
// aside, it stands at the left of them. A turn takes a minute.
constexpr engine::Vector3 kWatched{0, 0.8f, 0};
constexpr float kRadius = 12;
constexpr float kHeight = 2;
constexpr float kAimHeight = 2.6f;
constexpr float kWideAimAside = 7.5f;
constexpr float kDegreesPerSecond = 6;

}  // namespace

void BuildMenuBackdrop(GameObject* camera) {
    GameObject* backdrop = GameObject::Create("Backdrop");
    const auto& look = gameplay_scene::PlazaLookOf(engine::Prefs::GetInt(core::keys::map_is));
    gameplay_scene::BuildPlaza(backdrop, look, gameplay_scene::BuildSceneryKit(look.field));
    gameplay_scene::BuildDisplayVehicle(backdrop, core::BestOwnedVehicle(), {}, kVehicleHeading);
    auto* orbit = camera->AddComponent<OrbitCamera>();
    orbit->centre = kWatched;
    orbit->radius = kRadius;
    orbit->height = kHeight;
    orbit->aimHeight = kAimHeight;
    orbit->wideAimAside = kWideAimAside;
    orbit->degreesPerSecond = kDegreesPerSecond;
}

}  // namespace scenes::menu
