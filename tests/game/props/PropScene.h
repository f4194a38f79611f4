#pragma once

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

// Small builders for the prop tests: trigger volumes and bodies shaped like the player's vehicle.
namespace props_test {

inline engine::GameObject* TriggerBox(std::string name, engine::Vector3 at, engine::Vector3 size) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name));
    object->transform().SetPosition(at);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return object;
}

// A floating body with the vehicle's tags: `rootTag` on the root that holds the body, "Player" on the
// collider of its child.
inline engine::GameObject* TaggedBody(std::string name, std::string rootTag, engine::Vector3 at) {
    engine::GameObject* root = engine::GameObject::Create(std::move(name));
    root->SetTag(std::move(rootTag));
    root->transform().SetPosition(at);
    root->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    engine::GameObject* body = engine::GameObject::Create("Body", root);
    body->SetTag("Player");
    body->AddComponent<engine::BoxCollider>();
    return root;
}

}  // namespace props_test
