#include "scenes/gameplay/Courses.h"

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "game/gameplay/CheckPointsScript.h"
#include "game/gameplay/Respawn.h"
#include "game/gameplay/VehicleParkingScript.h"
#include "game/unlock/BarrierDoorScript.h"
#include "game/unlock/RampCheckScript.h"
#include "scenes/Assets.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/levels/CourseLoader.h"

namespace scenes::gameplay {

using engine::GameObject;
using engine::Vector3;

namespace {

// How long the controller's own barrier motion takes, which the ramp area's motions match.
constexpr float kRampBarrierSeconds = 3;

void AttachRampArea(const levels::CourseHandles& course) {
    const levels::RampAreaHandles& handles = course.rampArea;
    auto* area = handles.area->AddComponent<RampCheckScript>();
    area->LockObj = handles.lockMarker;
    area->LockMaterialTransparent = course.palette->markerLocked;
    area->UnLockMaterialTransparent = course.palette->markerUnlocked;
    area->BarrierLockMat = course.palette->barrierLocked;
    area->BarrierUnlockMat = course.palette->barrierUnlocked;
    area->Barrier = handles.barrier;
    area->isRotate = true;
    area->FromBarrierRotations = handles.closedRotation;
    area->ToBarrierRotations = handles.openRotation;
    area->speed = kRampBarrierSeconds;
}

void AttachDoors(const levels::CourseHandles& course) {
    for (const levels::BarrierDoorHandles& handles : course.barrierDoors) {
        auto* door = handles.trigger->AddComponent<BarrierDoorScript>();
        door->Barrier = handles.barrier;
        door->isRotate = true;
        door->FromBarrierRotations = handles.closedRotation;
        door->ToBarrierRotations = handles.openRotation;
        door->speed = handles.speed;
        door->fireworks = handles.fireworks;
    }
}

void AttachEndPoint(const levels::CourseHandles& course) {
    auto* parking = course.endPoint->AddComponent<VehicleParkingScript>();
    parking->celebrationObjects = course.celebration;
    // Switched on when the vehicle parks, which plays the fanfare.
    auto* fanfare = course.endPoint->AddComponent<engine::AudioSource>();
    fanfare->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"win_fanfare", 2.5});
    fanfare->playOnAwake = true;
    fanfare->SetEnabled(false);
}

// The brake zones stay plain triggers and the jump zones bare volumes: the game has no behaviour
// for them yet.
void AttachBehaviours(const levels::CourseHandles& course) {
    for (const levels::CheckpointHandles& checkpoint : course.checkpoints)
        checkpoint.trigger->AddComponent<CheckPointsScript>()->spawnPoint = checkpoint.spawnPoint;
    course.fallVolume->AddComponent<VehicleFallScript>();
    AttachRampArea(course);
    AttachDoors(course);
    AttachEndPoint(course);
}

// The ramp's sign by its start; the selection shows it while the vehicle is being placed. Child 1 is
// its marker.
void BuildSign(int ramp, const CourseParents& parents, const levels::CourseHandles* course) {
    GameObject* sign = GameObject::Create(paths::Numbered("RampSign_", ramp), parents.rampSelection);
    if (course != nullptr) {
        const engine::Transform& start = course->startPoint->transform();
        sign->transform().SetPositionAndRotation(start.Position() + start.Right() * 9.0f, start.Rotation());
    }
    auto board = GameObject::Create("Board", sign)->AddComponent<engine::Renderer>();
    board->mesh = engine::Mesh::Box({3, 2, 0.2f}, "RampSign");
    board->SetSharedMaterial(parents.palette->startLine);
    GameObject* marker = GameObject::Create("Marker", sign);
    marker->transform().SetLocalPosition({0, 2, 0});
    auto arrow = marker->AddComponent<engine::Renderer>();
    arrow->mesh = engine::Mesh::Box({0.6f, 0.6f, 0.6f}, "RampSignMarker");
    arrow->SetSharedMaterial(parents.palette->checkpoint);
}

}  // namespace

CourseSlot BuildRampCourse(int ramp, const CourseParents& parents) {
    CourseSlot slot;
    levels::CourseResult loaded = levels::LoadCourse(LevelDirectory(), ramp);
    if (!loaded.ok()) {
        slot.error = loaded.error();
        engine::Log::Error(slot.error);
        GameObject::Create(paths::Numbered("Ramp_", ramp), parents.ramps)->SetActive(false);
        GameObject::Create(paths::Numbered("RampArea_", ramp), parents.rampAreas)->SetActive(false);
        BuildSign(ramp, parents, nullptr);
        return slot;
    }
    levels::BuildOptions options;
    options.parent = parents.ramps;
    options.rampAreaParent = parents.rampAreas;
    options.palette = parents.palette;
    slot.course = levels::BuildCourse(loaded.course(), options);
    AttachBehaviours(*slot.course);
    BuildSign(ramp, parents, &*slot.course);
    return slot;
}

}  // namespace scenes::gameplay
