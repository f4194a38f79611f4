/*
 * Assembles the gun from three primitive parts whose measures are all multiples of one size, so it
 * scales as a whole about its foot.
 */
#include "scenes/gameplay/Weapons.h"

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "game/props/weapon_on_off.h"

namespace scenes::gameplay_scene {

using engine::Material;
using engine::Mesh;
using engine::Vector3;

engine::GameObject* MountWeapon(engine::GameObject* model, const VehicleMounts& mounts) {
    const float size = mounts.gunSize;
    auto metal = Material::Make("GunMetal", {0.2f, 0.22f, 0.25f, 1});
    auto trim = Material::Make("GunTrim", {0.75f, 0.6f, 0.15f, 1});

    engine::GameObject* weapon = engine::GameObject::Create("Weapon", model);
    weapon->transform().SetLocalPosition(mounts.gun);
    // Each part is placed by its centre. At size 0.4 the mount fills heights 0 to 0.1 and the
    // turret stands on it from 0.1 to 0.3. The barrel, 0.72 long and centred 0.44 ahead, runs from
    // 0.08 to 0.8, so its rear end is sunk in the turret.
    engine::CreateRendered("Mount", weapon, Mesh::Box({size * 1.2f, size * 0.25f, size * 1.2f}, "GunMount"),
                           {0, size * 0.125f, 0}, {}, metal);
    engine::CreateRendered("Turret", weapon, Mesh::Cylinder(size * 0.45f, size * 0.5f, 14, "GunTurret"),
                           {0, size * 0.5f, 0}, {}, trim);
    // Cylinders stand along y; turned a quarter about x the barrel points along the vehicle.
    engine::CreateRendered("Barrel", weapon, Mesh::Cylinder(size * 0.12f, size * 1.8f, 10, "GunBarrel"),
                           {0, size * 0.55f, size * 1.1f}, {90, 0, 0}, metal);
    weapon->AddComponent<weapon_on_off>();
    return weapon;
}

}  // namespace scenes::gameplay_scene
