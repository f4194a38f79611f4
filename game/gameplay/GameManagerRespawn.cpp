// Checkpoints, falls, the revive offer and failure.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/ads/AdmobRewardedVideo.h"
#include "game/ads/AdsManager.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/core/ProgressionEvents.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Respawn.h"
#include "game/gameplay/SceneSteps.h"
#include "platform/vehicle/VehicleController.h"

using engine::GameObject;
using engine::Prefs;
namespace keys = core::keys;

namespace {

// After a checkpoint this many falls respawn at once; the next ones offer a revive.
constexpr int FreeRespawns = 2;

}  // namespace

void GameManager::SetCheckpoint(const engine::Transform& placement) {
    engine::Log::Info("IN SetCheckpoint()");
    isCheckpoint = true;
    chance = 0;
    checkpointRotation = placement.Rotation();
    checkpointPosition = placement.Position();
}

void GameManager::SpawnToLastCheckpoint(GameObject* vehicleRoot) {
    if (!isCheckpoint) {
        OnFail();
        return;
    }
    ++chance;
    float delay = 0.0f;
    if (chance > FreeRespawns) {
        OnRevivePanel();
        // Frozen with the time scale until the revive is accepted, then one more second.
        delay = 1.0f;
    }
    engine::Log::Info("SpawnToLastCheckpoint");
    StartCoroutine(SpawnWithDelay(vehicleRoot, delay));
}

engine::Sequence GameManager::SpawnWithDelay(ObjectRef vehicleRoot, float delay) {
    const double due = engine::Time::GameTime() + delay;
    // Never in the frame of the fall, whichever phase reported it.
    const long long fallFrame = engine::Time::FrameCount();
    co_await engine::WaitUntil([fallFrame] { return engine::Time::FrameCount() > fallFrame; });
    if (engine::Time::GameTime() < due)
        co_await engine::WaitSeconds(due - engine::Time::GameTime());

    // Where the respawn point is now, not when the fall happened.
    if (GameObject* root = vehicleRoot.Get()) {
        root->SetActive(false);
        root->transform().SetPosition(checkpointPosition);
        root->SetActive(true);
        if (auto* controller = gameplay::ControllerOf(*root))
            controller->Teleport(checkpointPosition, checkpointRotation);
        else
            root->transform().SetRotation(checkpointRotation);
    }
    PlayRespawnSound();
    gameplay::SetShown(respawnTextObject, true);
    Reset_car();
}

void GameManager::PlayRespawnSound() {
    if (auto* source = GetComponent<engine::AudioSource>(); source != nullptr && respawnSound)
        source->PlayOneShot(respawnSound);
}

void GameManager::Reset_car() {
    GameObject* vehicle = GameObject::FindWithTag("Player_Vehicle");
    if (auto* controller = vehicle != nullptr ? gameplay::ControllerOf(*vehicle) : nullptr)
        controller->ResetCar();
}

void GameManager::OnRevivePanel() {
    gameplay::SetVehicleSoundsOn(false);
    mode = Prefs::GetInt(keys::mode_is);
    if (mode == core::RaceMode)
        gameplay::SetShown(CurrentRacePanel(), false);
    gameplay::SetShown(gameplay::ChildNamed(GeneralUI, "3rdRevivePanel"), true);
    engine::Time::SetTimeScale(0.0);
}

bool GameManager::EndReviveOffer() {
    GameObject* panel = gameplay::ChildNamed(GeneralUI, "3rdRevivePanel");
    auto* countdown = panel != nullptr ? panel->GetComponent<revivefiller>() : nullptr;
    return countdown == nullptr || countdown->EndOffer();
}

void GameManager::PlayVideoReward() {
    if (!EndReviveOffer())
        return;
    PlayClick();
    if (AdsManager* ads = gameplay::Ads())
        ads->ShowInterstitialAd3();
    onResumeBtn();
}

// Play resumes once the video is over, whether it was watched, skipped or not there to show.
void GameManager::WatchVideoToRevive() {
    if (!EndReviveOffer())
        return;
    PlayClick();
    StartCoroutine(WatchRewardedVideo([this] { onResumeBtn(); }));
}

void GameManager::CancelVideoReward() {
    if (!EndReviveOffer())
        return;
    PlayClick();
    OnFail();
}

// Opens over the revive panel when the offer ran out or was declined.
void GameManager::OnFail() {
    // A finished race stays won, even when a car is knocked off the road after the line.
    if (raceFinished)
        return;
    gameplay::SetAllShown(audioManager5, false);
    mode = Prefs::GetInt(keys::mode_is);
    if (mode == core::CareerMode) {
        const int level = Prefs::GetInt(keys::selected_level_is);
        core::SendProgression("Mode Career Level " + std::to_string(level) + " Failed");
    } else if (mode == core::RaceMode) {
        core::SendProgression("Mode Multiplayer Level " + std::to_string(int_mulitpler_is) + " Failed");
    }
    if (AdsManager* ads = gameplay::Ads())
        ads->ShowBanner();
    gameplay::SetVehicleSoundsOn(false);
    if (_is_multiplayer_race_start)
        gameplay::SetShown(multiplayer_race__panel, false);
    gameplay::SetShown(gameplay::ChildNamed(GeneralUI, "FailDialogue"), true);
    engine::Time::SetTimeScale(0.0);
}
