/*
 * Schedules _Update on each enable, by the name listed in Calls; when it runs, it sets the "close"
 * flag if the object has an animator.
 */
#include "game/props/scaleObject.h"

#include "engine/render/Rendering.h"

const engine::CallTable& scaleObject::Calls() const {
    static const engine::CallTable table{{"_Update", &scaleObject::_Update}};
    return table;
}

void scaleObject::OnEnable() {
    Invoke("_Update", CloseDelaySeconds);
}

void scaleObject::_Update() {
    if (auto* animator = GetComponent<engine::Animator>())
        animator->SetBool("close", true);
}
