#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/GameManager.h"

// Builders for the few scene pieces the unlock and reward tests share.
namespace unlock_test {

inline engine::GameObject* Object(std::string name, engine::GameObject* parent = nullptr, bool shown = true) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name), parent);
    object->SetActive(shown);
    return object;
}

inline std::shared_ptr<engine::Material> Paint(std::string name) {
    return engine::Material::Make(std::move(name), engine::Color::White());
}

// An object drawn with `material`; MaterialOf reads which one it shows now.
inline engine::GameObject* Drawn(std::string name, const std::shared_ptr<engine::Material>& material,
                                 engine::GameObject* parent = nullptr) {
    engine::GameObject* object = Object(std::move(name), parent);
    object->AddComponent<engine::Renderer>()->SetSharedMaterial(material);
    return object;
}

inline std::string MaterialOf(const engine::Ref<engine::GameObject>& object) {
    auto* renderer = object ? object->GetComponent<engine::Renderer>() : nullptr;
    return renderer != nullptr && renderer->sharedMaterial() ? renderer->sharedMaterial()->name : "";
}

inline engine::Text* Label(std::string name, engine::GameObject* parent = nullptr) {
    return Object(std::move(name), parent)->AddComponent<engine::Text>();
}

// A trigger volume (4 m box) at the origin.
inline engine::GameObject* Area(std::string name, engine::GameObject* parent = nullptr) {
    engine::GameObject* area = Object(std::move(name), parent);
    auto* volume = area->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {4, 4, 4};
    return area;
}

// A kinematic body with the given tag, parked far from every area; Move it in and out.
inline engine::GameObject* Visitor(std::string tag) {
    engine::GameObject* body = Object("Visitor " + tag);
    body->SetTag(std::move(tag));
    body->transform().SetPosition({100, 0, 0});
    body->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    body->AddComponent<engine::BoxCollider>();
    return body;
}

inline void Inside(engine::GameObject& visitor, bool inside) {
    visitor.transform().SetPosition(inside ? engine::Vector3{0, 0, 0} : engine::Vector3{100, 0, 0});
}

// The gameplay controller with the parts the shop and the areas touch: the pop-up under GeneralUI,
// the coin label, the play and buy buttons and `vehicles` configured vehicles (hidden).
struct Gameplay {
    GameManager* manager = nullptr;
    engine::GameObject* popUp = nullptr;
    engine::Text* coins = nullptr;
    engine::GameObject* play = nullptr;
    engine::GameObject* buy = nullptr;
    engine::GameObject* vehicles = nullptr;
};

inline Gameplay MakeGameplay(int vehicles = 10) {
    Gameplay scene;
    engine::GameObject* root = Object("GameManager");
    engine::GameObject* ui = Object("GeneralUI");
    scene.popUp = Object("PopUpForLockUnlockDialogue", ui, false);
    scene.coins = Label("Coins");
    scene.play = Object("PlayButton");
    scene.buy = Object("BuyButton");
    scene.vehicles = Object("ConfiguredVehicles");
    for (int n = 1; n <= vehicles; ++n)
        Object("Vehicle " + std::to_string(n), scene.vehicles, false);
    scene.manager = root->AddComponent<GameManager>();
    scene.manager->GeneralUI = ui;
    scene.manager->GameEconomyText = scene.coins->gameObject();
    scene.manager->PlayButton = scene.play;
    scene.manager->BuyButton = scene.buy;
    scene.manager->ConfiguredVehicles = scene.vehicles;
    return scene;
}

}  // namespace unlock_test
