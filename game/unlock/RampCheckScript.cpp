/*
 * Ties a ramp's trigger area to its stored lock state and to GameManager. Awake derives the ramp
 * number from the sibling order, and Start paints by that number, so the number has to be settled
 * first. Later visits do not repaint; they only hand the ramp and its barrier data to GameManager.
 */
#include "game/unlock/RampCheckScript.h"

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/unlock/SceneData.h"

namespace {

// Only the first ten ramps have lock markers to paint.
constexpr int kLastPaintedRamp = 10;

}  // namespace

const engine::CallTable& RampCheckScript::Calls() const {
    static const engine::CallTable table{
        {"StartCheckRampLockORUnlock", &RampCheckScript::StartCheckRampLockORUnlock},
    };
    return table;
}

void RampCheckScript::Awake() {
    my_parent = gameObject()->Parent();
    if (!my_parent)
        return;
    // Every match counts, so among equally named siblings the last one's position wins.
    for (size_t i = 0; i < my_parent->ChildCount(); ++i) {
        // Child positions count from 0 and ramps from 1, so the third child gets rampNumber 3.
        // Without a parent the number keeps the value it had.
        if (my_parent->Child(i)->name() == gameObject()->name())
            rampNumber = static_cast<int>(i) + 1;
    }
}

void RampCheckScript::Start() {
    StartCheckRampLockORUnlock();
}

void RampCheckScript::OnTriggerEnter(engine::Collider& other) {
    if (!unlock::IsTagged(other, "Player") || onceOnly)
        return;
    // A vehicle may have several colliders; those that enter while onceOnly is set report nothing
    // more.
    CheckRampLockORUnlock();
    onceOnly = true;
}

void RampCheckScript::OnTriggerExit(engine::Collider& other) {
    if (unlock::IsTagged(other, "Player"))
        onceOnly = false;
}

void RampCheckScript::StartCheckRampLockORUnlock() {
    // This also stops a number left at 0 from being used to build a prefs key.
    if (rampNumber < 1 || rampNumber > kLastPaintedRamp)
        return;
    // Stored 0 means locked and 1 unlocked; another value leaves the scene's materials in place.
    switch (engine::Prefs::GetInt(core::keys::RampNumber(rampNumber))) {
        case 0:
            unlock::PutMaterial(LockObj, LockMaterialTransparent);
            unlock::PutMaterial(Barrier, BarrierLockMat);
            break;
        case 1:
            unlock::PutMaterial(LockObj, UnLockMaterialTransparent);
            unlock::PutMaterial(Barrier, BarrierUnlockMat);
            break;
        default:
            break;
    }
}

void RampCheckScript::CheckRampLockORUnlock() {
    if (GameManager* controller = GameManager::instance.Value().Get())
        controller->InRampArea(rampNumber, Barrier, FromBarrierRotations, ToBarrierRotations);
}

engine::Sequence RampCheckScript::OpenBarrier() {
    if (!isRotate || !Barrier)
        co_return;
    engine::Log::Info("OpenBarrier");
    co_await unlock::TurnBarrier(Barrier, FromBarrierRotations, ToBarrierRotations, speed);
}

engine::Sequence RampCheckScript::CloseBarrier() {
    if (!isRotate || !Barrier)
        co_return;
    engine::Log::Info("CloseBarrier");
    co_await unlock::TurnBarrier(Barrier, ToBarrierRotations, FromBarrierRotations, speed);
}
