#pragma once

#include "engine/objects/GameObject.h"
#include "game/cameras/SleepingManager.h"
#include "game/cutscenes/onOffcanvas.h"
#include "game/gameplay/GameManager.h"
#include "support/GameFixture.h"

// A gameplay controller that never wakes (its level and mode set by the test), the interface with the
// dialogs the level end shows, and the interface switch whose children are the cut-scenes.
class CutsceneSceneTest : public GameTest {
  protected:
    void SetUp() override {
        Build([&] {
            manager = SleepingGameManager();
            manager->mode = 0;
            manager->rampNum = 1;

            engine::GameObject* canvas = engine::GameObject::Create("Canvas");
            hud = engine::GameObject::Create("HUD", canvas);
            manager->GeneralUI = engine::GameObject::Create("GeneralUI", canvas);
            completeDialog = Hidden("CompleteDialogue", manager->GeneralUI.Get());
            manager->Reward_panel_level_complete = rewardPanel = Hidden("LevelRewardPanel", canvas);

            switchObject = engine::GameObject::Create("Cutscenes");
            interfaceSwitch = switchObject->AddComponent<onOffcanvas>();
            interfaceSwitch->Canveseses = hud;
            BuildMore();
        });
    }
    // The test's own objects, made in the same build.
    virtual void BuildMore() {}

    static engine::GameObject* Hidden(std::string name, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(std::move(name), parent);
        object->SetActive(false);
        return object;
    }

    GameManager* manager = nullptr;
    engine::GameObject* hud = nullptr;
    engine::GameObject* completeDialog = nullptr;
    engine::GameObject* rewardPanel = nullptr;
    engine::GameObject* switchObject = nullptr;
    onOffcanvas* interfaceSwitch = nullptr;
};
