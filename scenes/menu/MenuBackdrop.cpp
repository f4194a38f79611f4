#include "scenes/menu/MenuBackdrop.h"

#include <memory>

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
constexpr float kWideAimAside = 6;
constexpr float kDegreesPerSecond = 6;

GameObject* BuildPlazaOf(GameObject* backdrop, int map) {
    GameObject* plaza = GameObject::Create("Plaza", backdrop);
    // Built during play too, where colliders join the world as they are added: hidden until each has
    // its shape.
    plaza->SetActive(false);
    const auto& look = gameplay_scene::PlazaLookOf(map);
    gameplay_scene::BuildPlaza(plaza, look, gameplay_scene::BuildSceneryKit(look.field));
    plaza->SetActive(true);
    return plaza;
}

}  // namespace

void BuildMenuBackdrop(GameObject* camera, MainMenuController& controller) {
    GameObject* backdrop = GameObject::Create("Backdrop");
    auto plaza = std::make_shared<engine::Ref<GameObject>>(
        BuildPlazaOf(backdrop, engine::Prefs::GetInt(core::keys::map_is)));
    controller.mapShown = [root = engine::Ref<GameObject>(backdrop), plaza](int map) {
        if (!root)
            return;
        GameObject::Destroy(plaza->Get());
        *plaza = BuildPlazaOf(root.Get(), map);
    };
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
