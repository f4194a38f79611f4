/*
 * Passes the display along a chain of objects: Start schedules ChangeObject by name through the
 * call table, and ChangeObject shows the next link before hiding this one.
 */
#include "game/cutscenes/DialogueChangeScript.h"

#include "engine/render/Rendering.h"
#include "game/gameplay/GameManager.h"
#include "game/props/play_fx.h"

namespace {

constexpr float kShareOfStartTime = 0.25f;

}  // namespace

const engine::CallTable& DialogueChangeScript::Calls() const {
    static const engine::CallTable table{{"ChangeObject", &DialogueChangeScript::ChangeObject}};
    return table;
}

void DialogueChangeScript::OnEnable() {
    if (auto* animator = GetComponent<engine::Animator>())
        animator->Rebind();
}

void DialogueChangeScript::Start() {
    const GameManager* manager = GameManager::instance.Value().Get();
    // A start time of 8 gives this link 2 seconds; without a manager the `time` set on the object
    // stands.
    if (autoSync && manager != nullptr)
        time = manager->startVehicleTime * kShareOfStartTime;
    Invoke("ChangeObject", time);
    if (!is_sound_depended || !audio_play_go)
        return;
    // The sound is chosen by the next object's name, so renaming that object would bring back the
    // count sound.
    const bool last = NextObject && NextObject->name() == "time_manger";
    audio_play_go->play_sound(last ? race_start : count_sound);
}

void DialogueChangeScript::ChangeObject() {
    if (NextObject)
        NextObject->SetActive(true);
    gameObject()->SetActive(false);
}
