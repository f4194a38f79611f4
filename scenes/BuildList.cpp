#include "scenes/BuildList.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/ads/AdsManager.h"
#include "game/core/SceneTable.h"
#include "game/rewards/BluePrintManager.h"
#include "game/rewards/BluePrintRewardByLevelWise.h"
#include "scenes/gameplay/GameTables.h"
#include "scenes/gameplay/GameplayScene.h"
#include "scenes/gameplay/LinkNotice.h"
#include "scenes/menu/ConsentScene.h"
#include "scenes/menu/MainMenuScene.h"

namespace scenes {

namespace {

// The objects that live for the whole run join whichever scene the program loads first.
void CreateRunLongObjects() {
    BluePrintManager::OnRuntimeMethodLoad(gameplay_scene::BlueprintRows());
    BluePrintRewardByLevelWise::OnRuntimeMethodLoad(gameplay_scene::LevelRewardRows());
    if (engine::GameObject::FindObjectOfType<AdsManager>() == nullptr) {
        // Kept before anything wakes, so the first scene's controllers already find the ad controller
        // (a run started straight in a level shows its banner too).
        engine::GameObject* ads = engine::GameObject::Create("AdsManager");
        ads->KeepAcrossSceneLoads();
        ads->AddComponent<AdsManager>();
    }
    if (engine::GameObject::FindObjectOfType<ui::LinkNotice>() == nullptr)
        ui::BuildLinkNotice();
}

}  // namespace

int RegisterBuildList(engine::Runtime& runtime) {
    engine::SceneManager& scenes = runtime.scenes();
    const int consent = scenes.Register("Consent", menu::BuildConsentScene);
    const int mainMenu = scenes.Register(std::string(core::MainMenuScene), menu::BuildMainMenuScene);
    scenes.Register(std::string(core::GamePlayScene), gameplay_scene::BuildGameplayScene);
    // The game loads these two by index.
    if (consent != core::ConsentSceneIndex || mainMenu != core::MainMenuSceneIndex)
        engine::Log::Error("the build list must start with the consent scene and the main menu");
    scenes.AddStartupHook(CreateRunLongObjects);
    return scenes.SceneCount();
}

}  // namespace scenes
