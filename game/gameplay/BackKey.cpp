#include "game/gameplay/BackKey.h"

#include <string_view>

#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "game/gameplay/GameManager.h"
#include "game/unlock/StoreManagerScript.h"

using engine::GameObject;

namespace {

struct DialogBack {
    std::string_view dialog;  // a child of GeneralUI
    void (*back)(GameManager&);
};

// Fail and completion go home: the way out a player expects from an ended level.
constexpr DialogBack kDialogBacks[] = {
    {"PauseDialogue", [](GameManager& m) { m.onResumeBtn(); }},
    {"3rdRevivePanel", [](GameManager& m) { m.CancelVideoReward(); }},
    {"FailDialogue", [](GameManager& m) { m.onHomeBtn(false); }},
    {"CompleteDialogue", [](GameManager& m) { m.onHomeBtn(false); }},
    {"PopUpForLockUnlockDialogue", [](GameManager& m) { m.CrossBtnPopUpForLockUnlockDg(); }},
};

bool Shown(const engine::Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

// Later children draw over earlier ones.
GameObject* TopmostShownChild(const engine::Ref<GameObject>& parent) {
    if (!Shown(parent))
        return nullptr;
    for (size_t i = parent->ChildCount(); i > 0; --i) {
        if (GameObject* child = parent->Child(i - 1); child->activeSelf())
            return child;
    }
    return nullptr;
}

// The shop's own dialogs sit among the level's.
void CloseShopDialog(const GameObject& dialog) {
    StoreManagerScript* store = StoreManagerScript::instance.Value().Get();
    if (store == nullptr)
        return;
    if (&dialog == store->NotHaveEnoughCashDialogue.Get())
        store->CloseNotHaveEnoughCashDialogue();
    else if (&dialog == store->AfterUnlockDialogue.Get())
        store->OkButtonAfterUnlockDialogue();
}

void CloseDialog(GameManager& manager, const GameObject& dialog) {
    for (const DialogBack& entry : kDialogBacks) {
        if (dialog.name() == entry.dialog) {
            entry.back(manager);
            return;
        }
    }
    CloseShopDialog(dialog);
}

void GoBack(GameManager& manager) {
    // The level-end panels cover the dialogs below GeneralUI.
    if (Shown(manager.Select_blueprint)) {
        // Until a chest is opened the chest panel has no way out.
        if (Shown(manager.blueprnt_close_btn))
            manager.close_final();
        return;
    }
    if (Shown(manager.Reward_panel_level_complete)) {
        manager.off_Reward_panel();
        return;
    }
    if (const GameObject* dialog = TopmostShownChild(manager.GeneralUI)) {
        CloseDialog(manager, *dialog);
        return;
    }
    manager.onPauseBtn();
}

}  // namespace

void BackKey::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape) || Shown(yieldsTo))
        return;
    GameManager* manager = GameManager::instance.Value().Get();
    // Once a scene load is under way the level takes no more choices.
    if (manager == nullptr || manager->flag)
        return;
    GoBack(*manager);
}
