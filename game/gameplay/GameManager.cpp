/*
 * Sets up a gameplay scene and runs its clock, music and panels. Awake settles the level number,
 * claims the shared instance and hooks up the vehicle package; Start then reads the mode and
 * either lays out a career ramp or hands over to the race set-up. Start relies on the rampNum that
 * Awake stored. After that Update only redraws the count-down, and the remaining methods are small
 * steps for music, labels and panels.
 */
#include "game/gameplay/GameManager.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/ads/AdsManager.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/core/Progress.h"
#include "game/core/ProgressionEvents.h"
#include "game/gameplay/CountdownDisplay.h"
#include "game/gameplay/SceneSteps.h"
#include "game/props/play_fx.h"
#include "platform/vehicle/VehicleController.h"

using engine::GameObject;
using engine::Prefs;
namespace keys = core::keys;

namespace {

constexpr int MusicTrackCount = 5;

// The vehicle package never names the controller: it reports through these hooks, which find the
// controller of whichever gameplay scene is live.
void RegisterVehicleHooks() {
    // Neither hook captures a manager; each looks up the instance when called, so a hook that
    // outlives its scene finds none and does nothing.
    auto& hooks = platform::vehicle::VehicleHooks::Current();
    hooks.speedText = [](GameObject& vehicle, const std::string& text) {
        GameManager* manager = GameManager::instance.Value().Get();
        // An opponent's car steps under control too; its speed is not the player's.
        if (manager != nullptr && manager->speedText && manager->currentVehicle.Get() == &vehicle)
            manager->speedText->text = text;
    };
    hooks.controllerActivated = [](GameObject&) {
        GameManager* manager = GameManager::instance.Value().Get();
        if (manager == nullptr)
            return;
        // The package's controller found in the scene, whichever vehicle just became active.
        if (auto* controller = GameObject::FindObjectOfType<platform::vehicle::VehicleController>())
            manager->activePlayer = controller->gameObject();
    };
}

}  // namespace

// Start passes "_enablestartTexT" to Invoke as text, so a renamed method must keep its text here
// and at the call in step. The table is built once, on the first call.
const engine::CallTable& GameManager::Calls() const {
    static const engine::CallTable table{
        {"_enablestartTexT", &GameManager::_enablestartTexT},
        {"StartVehicle", &GameManager::StartVehicle},
        {"BluePrintStatusIs", &GameManager::BluePrintStatusIs},
        {"NativeAddLoadedd", &GameManager::NativeAddLoadedd},
    };
    return table;
}

void GameManager::Awake() {
    is_race_end = false;
    rampNum = core::PlayedCareerLevel(Prefs::GetInt(keys::selected_level_is));
    core::WritePerLevelValues();
    // Time may still be stopped from the level before, which would hold up the game-time steps of
    // this one.
    engine::Time::SetTimeScale(1.0);

    // A second manager removes itself here, before it touches the hooks, the sky or the banner,
    // and the first stays the instance. The counters and the time scale have been reset by then in
    // either case.
    if (instance.Value() && instance.Value().Get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<GameManager>(this);
    RegisterVehicleHooks();

    // With three skies, maps 0 to 2 are valid; any other number logs an error and leaves the sky
    // as it was. An empty list is passed over without a message.
    const int map = Prefs::GetInt(keys::map_is);
    if (map >= 0 && static_cast<size_t>(map) < skyboxes.size())
        engine::RenderSettings::Current().skybox = skyboxes[static_cast<size_t>(map)];
    else if (!skyboxes.empty())
        engine::Log::Error("no sky for map " + std::to_string(map));

    // Covers a vehicle already in the scene; the controllerActivated hook updates activePlayer for
    // those that become active later.
    if (auto* vehicle = GameObject::FindObjectOfType<platform::vehicle::VehicleController>())
        activePlayer = vehicle->gameObject();
    gameplay::SetAllShown(thingstooff, false);
    if (AdsManager* ads = gameplay::Ads())
        ads->ShowBanner();
}

void GameManager::Start() {
    stopTimer = false;
    if (timerSlider) {
        timerSlider->maxValue = gameTime;
        timerSlider->SetValue(gameTime);
    }
    AudioCallingFunction();
    RefreshCoinLabel(Prefs::GetInt(keys::GameEconomy));
    mode = Prefs::GetInt(keys::mode_is);

    if (mode == core::CareerMode) {
        core::SendProgression("Vehicle Selection");
        make_ramp_on_off();
        if (level_number_text)
            level_number_text->text = std::to_string(rampNum);
        if (collectable_text)
            collectable_text->gameObject()->SetActive(true);
        // Coming from the previous level with a vehicle that can be placed, the player skips the
        // start text and goes straight to the selection step. Otherwise the text shows after a
        // delay of 1.
        if (from_next && CanPlaceVehicleChosenLast())
            onSelectVehiclesBtn();
        else
            Invoke("_enablestartTexT", 1.0);
    } else if (mode == core::RaceMode) {
        level_number = Prefs::GetInt(keys::selected_multi_level_is);
        core::SendProgression("Mode Multiplayer Level " + std::to_string(level_number) + " Start");
        gameplay::SetShown(TimeGO, false);
        multiplayer_mode_vehicle_auto_on();
    }
}

// The count-down only freezes when it runs out; the level goes on.
void GameManager::Update() {
    // The remaining time is worked out afresh from the level's age, so no error builds up over the
    // frames: with a gameTime of 120, 30.5 seconds after loading leaves 89.5, shown as "1:29".
    gameplay::ShowCountdown(gameTime - engine::Time::TimeSinceLevelLoad(), stopTimer, timerTxt.Get(),
                            timerSlider.Get());
}

// Only the registered manager clears the instance; a duplicate being destroyed must leave the
// first one's entry alone.
void GameManager::OnDestroy() {
    if (instance.Value().Get() == this)
        instance.Value().Reset();
}

// Shows the balance it is given and does not read the store, so the caller passes the value after
// its change.
void GameManager::RefreshCoinLabel(int balance) {
    if (!GameEconomyText)
        return;
    if (auto* label = GameEconomyText->GetComponent<engine::Text>())
        label->text = std::to_string(balance);
}

// Hides every ramp before showing one, so just one is left on. Ramps count from 1 but children
// from 0: level 45 gives ramp 5, which is child 4.
void GameManager::make_ramp_on_off() {
    GameObject* ramps = Ramps.Get();
    gameplay::SetChildrenShown(ramps, false);
    const int ramp = core::RampOfLevel(rampNum);
    engine::Log::Info("Ramp Number: " + std::to_string(ramp));
    gameplay::SetShown(gameplay::ChildOrError(ramps, ramp - 1, "ramp"), true);
    gameplay::SetShown(SelectionRampObjects, false);
}

void GameManager::_enablestartTexT() {
    gameplay::SetShown(_startText, true);
}

// curr survives scene loads, so each level start plays the next of the five tracks.
void GameManager::AudioCallingFunction() {
    // Stepping before playing keeps the index inside the five tracks: after track 4 comes track 0.
    curr = (curr + 1) % MusicTrackCount;
    gameplay::SetShown(gameplay::EntryOrError(audioManager5, curr, "music track"), true);
}

// The old track has to be hidden first, since AudioCallingFunction only shows the next one and
// both would stay on.
void GameManager::BGMaudioSwitch() {
    gameplay::SetAllShown(audioManager5, false);
    AudioCallingFunction();
}

// Returns a reference to the member itself, so it must not be kept beyond the manager's life, and
// a change of the race flag calls for asking again.
const GameManager::ObjectRef& GameManager::CurrentRacePanel() const {
    return _is_multiplayer_race_start ? multiplayer_race__panel : multiplayer_race_start_panel;
}

void GameManager::PlayClick() {
    if (audio_play)
        audio_play->play_button_click_sound();
}

void GameManager::SetMusicMuted(bool muted) {
    gameplay::SetAudioMuted(audioManager.Get(), muted);
}

// The wait uses a local copy of the reference, so nothing is read through the manager once it
// resumes.
engine::Sequence GameManager::PauseBGMAndPlay(float seconds) {
    // The scene may go while the wait runs.
    const ObjectRef music = audioManager;
    gameplay::SetAudioMuted(music.Get(), true);
    co_await engine::WaitSeconds(seconds);
    gameplay::SetAudioMuted(music.Get(), false);
}

void GameManager::NativeAddLoadedd() {
    engine::Log::Info("NativeAddLoadedd Event");
}
