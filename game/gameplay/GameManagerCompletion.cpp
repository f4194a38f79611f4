// Level completion, the chest reward, pause and the end-of-level navigation.
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/ads/AdsManager.h"
#include "game/core/Coins.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/core/Progress.h"
#include "game/core/ProgressionEvents.h"
#include "game/core/SceneTable.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/SceneSteps.h"
#include "game/gameplay/time_calculate.h"
#include "game/rewards/BluePrintManager.h"
#include "game/rewards/BluePrintRewardByLevelWise.h"
#include "game/rewards/BluePrintRewardUI.h"

using engine::GameObject;
using engine::Prefs;
namespace keys = core::keys;

namespace {

// Ends a career level and takes the player on from there. OnComplete pays a random prize, records
// the level and stops game time. If the reward table has something for the level, the chest
// selection comes up first and its closing calls open the completion dialog. A chest click gets
// its reward back through BluePrintRewardIs before the click handler goes on. Pause and resume
// reverse each other's changes to music, banner, vehicle sounds and time scale. Restart, Home and
// Next share one claim, so only the first of them loads a scene.
constexpr int LowestPrize = 300;
constexpr int HighestPrize = 499;

void ShowBanner() {
    if (AdsManager* ads = gameplay::Ads())
        ads->ShowBanner();
}

void RemoveBanner() {
    if (AdsManager* ads = gameplay::Ads())
        ads->DestroyBannerAd();
}

// Null when no reward table is live, so callers test the result before using it.
BluePrintRewardByLevelWise* RewardTable() {
    return BluePrintRewardByLevelWise::Instance.Value().Get();
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label)
        label->text = text;
}

// The values are written before the panel is activated, so it never appears with old ones. A panel
// without a BluePrintRewardUI is still shown.
void ShowReward(GameObject* panel, int vehicle, int pieces) {
    if (panel == nullptr)
        return;
    if (auto* view = panel->GetComponent<BluePrintRewardUI>())
        view->values_is(vehicle, pieces);
    panel->SetActive(true);
}

}  // namespace

void GameManager::OnComplete() {
    gameplay::SetShown(gameplay::EntryOrError(audioManager5, curr, "music track"), false);
    // Everything below runs once per manager: a second call would pay another prize and report the
    // level again.
    if (once_time_level_complete)
        return;
    once_time_level_complete = true;

    const int level = Prefs::GetInt(keys::selected_level_is);
    core::SendProgression("Mode Career Level " + std::to_string(level) + " Completed");
    gameplay::SetVehicleSoundsOn(false);
    onCompleteVehiclesLockUnLock();
    onCompleteRampsLockUnLock();

    // Range leaves out its upper bound, so the + 1 is what lets 499 be drawn; the prize lies
    // between 300 and 499.
    const int prize = engine::Random::Range(LowestPrize, HighestPrize + 1);
    SetText(randomcoins, std::to_string(prize));
    const int balance = core::AddCoins(prize);
    SetText(GamePointsText, std::to_string(balance));
    RefreshCoinLabel(balance);
    SetText(time_taken, time_calculate::total_time.Value());
    // Stopping game time also holds sequences that wait in game time, such as a delayed respawn.
    engine::Time::SetTimeScale(0.0);
}

// Picks the screen that follows the level: the chest selection or the completion dialog. A scene
// without a reward table counts as having no reward.
void GameManager::onCompleteVehiclesLockUnLock() {
    BluePrintRewardByLevelWise* rewards = RewardTable();
    if (rewards != nullptr && rewards->IsthereAnyRewardTogiveOrNot(rampNum)) {
        // The chest comes first; its close buttons open the completion dialog.
        gameplay::SetShown(canvas_main, false);
        gameplay::SetShown(Select_blueprint, true);
        return;
    }
    ShowBanner();
    gameplay::SetShown(gameplay::ChildNamed(GeneralUI, "CompleteDialogue"), true);
}

void GameManager::onCompleteRampsLockUnLock() {
    core::CompleteCareerLevel(rampNum);
}

// Swaps the completion dialog for the reward panel; off_Reward_panel swaps them back.
void GameManager::show_level_complete_reward_panel() {
    gameplay::SetShown(gameplay::ChildNamed(GeneralUI, "CompleteDialogue"), false);
    gameplay::SetShown(Reward_panel_level_complete, true);
}

void GameManager::off_Reward_panel() {
    gameplay::SetShown(Reward_panel_level_complete, false);
    gameplay::SetShown(gameplay::ChildNamed(GeneralUI, "CompleteDialogue"), true);
    PlayClick();
}

// One chest can be opened per manager, because is_clicked_ stays set. A null chest is ignored
// without using up that pick.
void GameManager::blueprint_Ui_clicked(GameObject* chest) {
    if (is_clicked_ || chest == nullptr)
        return;
    gameplay::SetShown(blueprnt_close_btn, true);
    // Answers at once through BluePrintRewardIs, so blueprint_received is current below.
    if (BluePrintRewardByLevelWise* rewards = RewardTable())
        rewards->GiveRewardDetails(gameObject(), rampNum);

    // The chest loses its picture and its clicks, but its object stays active because the reward
    // view shown next is its child 0.
    if (auto* image = chest->GetComponent<engine::Image>()) {
        image->raycastTarget = false;
        image->SetEnabled(false);
    }
    if (auto* button = chest->GetComponent<engine::Button>())
        button->interactable = false;
    // The chest's own view gets 0 pieces; the real count goes to Blueprintreward in
    // BluePrintRewardIs.
    ShowReward(chest->Child(0), blueprint_received.first, 0);
    for (const auto& other : buttons) {
        auto* image = other ? other->GetComponent<engine::Image>() : nullptr;
        if (image != nullptr)
            image->raycastTarget = false;
    }
    is_clicked_ = true;
}

void GameManager::BluePrintRewardIs(std::pair<int, int> reward) {
    // Stored first, because BluePrintStatusIs takes the vehicle id from here. A reward of {3, 5}
    // means vehicle 3 and 5 pieces.
    blueprint_received = reward;
    BluePrintManager* store = BluePrintManager::Instance.Value().Get();
    if (store != nullptr)
        store->SetBluePrintValueByID(reward.first, reward.second);
    ShowReward(Blueprintreward.Get(), reward.first, reward.second);
    // Asked only after the pieces went to the store, so that the answer takes them into account.
    if (store != nullptr)
        store->GetBluePrintStatusById(reward.first, gameObject());
}

void GameManager::BluePrintStatusIs(bool complete) {
    is_blue_avail = complete;
    const std::string owned = keys::VehicleNumber(blueprint_received.first);
    // A blueprint that was complete before still answers true; it wins no second vehicle.
    if (!complete || Prefs::GetInt(owned) == 1)
        return;
    // The value 1 marks the vehicle as owned and makes the test above return next time, so the
    // unlock counter rises once per vehicle.
    Prefs::SetInt(owned, 1);
    gameplay::IncrementKey(keys::VehiclesUnlocked);
}

void GameManager::close_final() {
    gameplay::SetShown(carrewardobj, false);
    close_reward_panel_BLUEPRINT();
}

// Brings back canvas_main, which was hidden for the chest, and opens the completion dialog that
// was held back.
void GameManager::close_reward_panel_BLUEPRINT() {
    gameplay::SetShown(canvas_main, true);
    gameplay::SetShown(gameplay::ChildNamed(GeneralUI, "CompleteDialogue"), true);
}

void GameManager::onPauseBtn() {
    // Over the race results there is nothing left to pause, and the results hide RESUME.
    if (raceFinished)
        return;
    SetMusicMuted(true);
    ShowBanner();
    gameplay::SetVehicleSoundsOn(false);
    // Read afresh from the stored key, since only race mode has a panel to hide along with the
    // game.
    mode = Prefs::GetInt(keys::mode_is);
    if (mode == core::RaceMode)
        gameplay::SetShown(CurrentRacePanel(), false);
    PlayClick();
    gameplay::SetShown(gameplay::ChildNamed(GeneralUI, "PauseDialogue"), true);
    engine::Time::SetTimeScale(0.0);
}

// Also ends an accepted revive offer, which is why it hides the revive panel as well as the pause
// dialog.
void GameManager::onResumeBtn() {
    SetMusicMuted(false);
    RemoveBanner();
    gameplay::SetVehicleSoundsOn(true);
    mode = Prefs::GetInt(keys::mode_is);
    if (mode == core::RaceMode)
        gameplay::SetShown(CurrentRacePanel(), true);
    PlayClick();
    gameplay::SetShown(gameplay::ChildNamed(GeneralUI, "3rdRevivePanel"), false);
    gameplay::SetShown(gameplay::ChildNamed(GeneralUI, "PauseDialogue"), false);
    // Lets game time run again, which also releases a respawn that SpawnWithDelay is holding back
    // for its extra second.
    engine::Time::SetTimeScale(1.0);
}

bool GameManager::ClaimSceneLoad() {
    if (flag)
        return false;
    // Nothing in this class's navigation lowers the flag again; a new manager starts with it
    // false.
    flag = true;
    return true;
}

// Same level and mode again, with the vehicle chosen last placed at once.
void GameManager::onRestartBtn(bool /*solo*/) {
    // A second tap while the level loads would queue a second load.
    if (!ClaimSceneLoad())
        return;
    RemoveBanner();
    // Class-wide, so it outlives this scene and the next manager can read it.
    from_next = true;
    gameplay::SetAllShown(thingstooff, true);
    PlayClick();
    LevelLoader::LoadThroughInstance(std::string(core::GamePlayScene));
}

void GameManager::onHomeBtn(bool race) {
    if (!ClaimSceneLoad())
        return;
    RemoveBanner();
    if (race && multiplayer_race_end_panel && multiplayer_race_end_panel->activeSelf())
        multiplayer_race_end_panel->SetActive(false);
    PlayClick();
    LevelLoader::LoadThroughInstance(std::string(core::MainMenuScene));
}

void GameManager::onNextBtn(bool race) {
    // A second press while the next level loads would advance the level again: in the career to a
    // level the player has not opened, in a race from level 19 past 20 to the menu.
    if (!ClaimSceneLoad())
        return;
    from_next = true;
    RemoveBanner();
    PlayClick();

    if (!race) {
        gameplay::IncrementKey(keys::selected_level_is);
        Prefs::SetInt(keys::mode_is, core::CareerMode);
        LevelLoader::LoadThroughInstance(std::string(core::GamePlayScene));
    } else if (Prefs::GetInt(keys::selected_multi_level_is) < core::RaceLevelCount) {
        // With 20 race levels, Next on level 19 stores 20 and loads the race; on level 20 the
        // branch below goes to the menu.
        gameplay::IncrementKey(keys::selected_multi_level_is);
        Prefs::SetInt(keys::mode_is, core::RaceMode);
        LevelLoader::LoadThroughInstance(std::string(core::GamePlayScene));
    } else {
        // Also brings a stored level above the last one back into range.
        Prefs::SetInt(keys::selected_multi_level_is, core::RaceLevelCount);
        LevelLoader::LoadThroughInstance(std::string(core::MainMenuScene));
    }
}

void GameManager::ShowInterstitialAd(int /*unused*/) {
    if (AdsManager* ads = gameplay::Ads())
        ads->ShowInterstitial();
}
