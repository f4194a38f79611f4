/*
 * Instantiates the template once as a child of this object, and does nothing when the template has
 * no build set.
 */
#include "game/props/spectators_insert.h"

#include "engine/objects/GameObject.h"

void spectators_insert::Start() {
    if (!spectators_prefb.build)
        return;
    engine::GameObject* crowd = engine::Instantiate(spectators_prefb, gameObject());
    if (crowd == nullptr)
        return;
    // Replaces whatever local pose the copy came with, so the parent alone decides where the crowd
    // stands.
    crowd->transform().SetLocalPosition({0, 0, 0});
    crowd->transform().SetLocalRotation(engine::Quaternion::Identity());
    crowd->transform().SetLocalScale(engine::Vector3::One());
}
