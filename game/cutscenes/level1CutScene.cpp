/*
 * Times two independent sequences with delayed calls by name, both hiding and restoring the
 * interface through onOffcanvas. Level1CutScene shows the intro, puts CS321 away shortly after and
 * brings everything back at the end. start3210Ani leads to StartAnis and, if the level qualifies,
 * to EnableControlller.
 */
#include "game/cutscenes/level1CutScene.h"

#include "engine/log/Log.h"
#include "game/core/Numbering.h"
#include "game/cutscenes/onOffcanvas.h"
#include "game/gameplay/GameManager.h"

namespace {

constexpr double kHideCountdownAfter = 1.3;
constexpr double kCountdownDelay = 2;
constexpr double kCountdownLength = 3;
constexpr int kFirstLevelWithCountdown = 4;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

const engine::CallTable& level1CutScene::Calls() const {
    static const engine::CallTable table{
        {"Level1CutScene", &level1CutScene::Level1CutScene},
        {"Level1321Helper", &level1CutScene::Level1321Helper},
        {"Level1CutScenedisable", &level1CutScene::Level1CutScenedisable},
        {"start3210Ani", &level1CutScene::start3210Ani},
        {"StartAnis", &level1CutScene::StartAnis},
        {"EnableControlller", &level1CutScene::EnableControlller},
    };
    return table;
}

void level1CutScene::Level1CutScene() {
    if (!Level1 || !Level1->activeInHierarchy())
        return;
    Show(CutScene, true);
    // Must follow the line that shows the cut-scene: the check hides the interface only if it
    // finds an active child.
    onOffcanvas::CheckCutsceneOfInstance();
    Invoke("Level1321Helper", kHideCountdownAfter);
    // A TimeToDisable below 1.3 would let the helper run last and leave CS321 hidden at zero
    // scale.
    Invoke("Level1CutScenedisable", TimeToDisable);
}

void level1CutScene::Level1321Helper() {
    if (!CS321)
        return;
    CS321->SetActive(false);
    CS321->transform().SetLocalScale(engine::Vector3::Zero());
}

void level1CutScene::Level1CutScenedisable() {
    onOffcanvas::EnableCanvasOfInstance();
    if (CS321) {
        CS321->SetActive(true);
        CS321->transform().SetLocalScale(engine::Vector3::One());
    }
    Show(CutScene, false);
}

void level1CutScene::start3210Ani() {
    Invoke("StartAnis", kCountdownDelay);
}

void level1CutScene::StartAnis() {
    const GameManager* manager = GameManager::instance.Value().Get();
    // Tested after the delay, so the mode and level in force at that moment decide. Levels 1 to 3
    // leave here with the interface untouched.
    if (manager == nullptr || manager->mode != core::CareerMode ||
        manager->rampNum < kFirstLevelWithCountdown)
        return;
    onOffcanvas::CheckCutsceneOfInstance();
    engine::Log::Info("chala cutsene?????????????????");
    Show(manager->Start321AnimationObject, true);
    // Counted from start3210Ani, the interface returns at about 2 + 3 = 5 seconds.
    Invoke("EnableControlller", kCountdownLength);
}

void level1CutScene::EnableControlller() {
    onOffcanvas::EnableCanvasOfInstance();
}
