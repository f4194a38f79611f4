/*
 * Starts the barrier's opening motion and shows the fireworks when a tagged vehicle enters the
 * trigger. The fireworks appear even if the barrier does not turn, because OpenBarrier checks
 * isRotate only once it runs.
 */
#include "game/unlock/BarrierDoorScript.h"

#include "game/unlock/SceneData.h"

void BarrierDoorScript::OnTriggerEnter(engine::Collider& other) {
    if (!unlock::IsTagged(other, "Player") && !unlock::IsTagged(other, "AI"))
        return;
    StartCoroutine(OpenBarrier());
    unlock::SetShown(fireworks, true);
}

engine::Sequence BarrierDoorScript::OpenBarrier() {
    if (!isRotate || !Barrier)
        co_return;
    co_await unlock::TurnBarrier(Barrier, FromBarrierRotations, ToBarrierRotations, speed);
}

engine::Sequence BarrierDoorScript::CloseBarrier() {
    if (!isRotate || !Barrier)
        co_return;
    co_await unlock::TurnBarrier(Barrier, ToBarrierRotations, FromBarrierRotations, speed);
}
