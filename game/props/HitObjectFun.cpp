/*
 * Takes one collectible from the hit to the end of its popup. The count lives in a saved key that
 * the items share, so the text is rebuilt from that key and not from a member. The popup icon
 * belongs to LevelTaskData, and a call scheduled by name closes it after this item has been
 * hidden.
 */
#include "game/props/HitObjectFun.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Widgets.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/LevelTaskData.h"
#include "game/gameplay/SceneSteps.h"
#include "game/props/VehicleContact.h"

const engine::CallTable& HitObjectFun::Calls() const {
    // The string must match the name given to Invoke, which is how the scheduled call finds its
    // method.
    static const engine::CallTable table{{"CloseLevelItemIcon", &HitObjectFun::CloseLevelItemIcon}};
    return table;
}

void HitObjectFun::Start() {
    ShowCount();
}

void HitObjectFun::OnTriggerEnter(engine::Collider& other) {
    if (Hitted || !props::IsPlayerVehicle(other))
        return;
    gameplay::IncrementKey(core::keys::ChestCollect);
    ShowCount();
    // Set so that a further contact, say from another collider of the same vehicle, cannot count
    // the item twice.
    Hitted = true;
    // Without a LevelTaskData the item is still counted and hidden; only the popup and the sound
    // are left out.
    if (LevelTaskData* task = LevelTaskData::instance.Value().Get()) {
        if (task->IconAnimation)
            task->IconAnimation->Rebind();
        gameplay::SetShown(task->LevelItemIcon, true);
        // Scheduled calls outlive the hidden item, so the icon still closes.
        Invoke("CloseLevelItemIcon", IconSeconds);
        if (task->_AudioSource && task->HitSound)
            task->_AudioSource->PlayOneShot(task->HitSound);
    }
    gameObject()->SetActive(false);
}

void HitObjectFun::CloseLevelItemIcon() {
    if (LevelTaskData* task = LevelTaskData::instance.Value().Get())
        gameplay::SetShown(task->LevelItemIcon, false);
}

void HitObjectFun::ShowCount() {
    if (HitObjectTxt) {
        HitObjectTxt->text = std::to_string(engine::Prefs::GetInt(core::keys::ChestCollect)) + "/ " +
                             std::to_string(TotalItems);
    }
}
