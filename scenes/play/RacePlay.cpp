/*
 * Starts a race level and follows it to its end, using the scene's race manager for the lights and
 * the finishers and the on-screen panels for the player's result. StartRaceLevel requests the
 * scene, WaitForRaceStart steps until the race is running, and only then does handing the car to
 * the autopilot or waiting for an end make sense. The waits poll the live objects each time, so a
 * manager that appears late is picked up.
 */
#include "scenes/play/RacePlay.h"

#include "scenes/play/CourseAutopilot.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SceneTable.h"
#include "game/gameplay/GameManager.h"
#include "platform/racing/RaceManager.h"
#include "platform/vehicle/VehicleAutopilot.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/assets/Assets.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/levels/CircuitLoader.h"

namespace scenes::play {
namespace {

bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

}  // namespace

PlayResult StartRaceLevel(engine::Runtime& runtime, int raceLevel) {
    StartAnalyticsInPlaceOfConsentScene();
    // A refused circuit file starts no race: its one line says why, as a course file's does. A level
    // outside the list plays the nearest (the scene says so), so that one's circuit is read.
    const int played = std::clamp(raceLevel, 1, core::RaceLevelCount);
    // Read before any key is written, so a refused circuit leaves the saved mode and race choice
    // as they were.
    if (levels::CircuitResult circuit = levels::LoadCircuit(CircuitDirectory(), played); !circuit.ok())
        return {circuit.error()};
    engine::Prefs::SetInt(core::keys::mode_is, core::RaceMode);
    // The number is stored as given, not clamped: for raceLevel 0 the circuit of race 1 is read
    // above, but 0 is saved.
    engine::Prefs::SetInt(core::keys::selected_multi_level_is, raceLevel);
    GameManager::from_next = false;
    if (!runtime.scenes().LoadScene(core::GamePlayScene))
        return {"the gameplay scene is not in the build"};
    return {};
}

platform::racing::RaceManager* LiveRace() {
    return platform::racing::RaceManager::current.Value().Get();
}

PlayResult WaitForRaceStart(engine::HeadlessRuntime& headless, Pace pace) {
    const bool started = headless.StepUntil(
        [] {
            auto* race = LiveRace();
            return race != nullptr && race->phase() == platform::racing::RacePhase::Racing;
        },
        20, pace.frameSeconds);
    // Two different failures: the scene never produced a manager, or it has one whose phase did
    // not reach Racing within 20 seconds.
    if (!started)
        return {LiveRace() == nullptr ? "the race did not start: no race manager" : "the race never started"};
    return {};
}

PlayResult EngageAutopilotOnRaceCircuit() {
    auto* race = LiveRace();
    const platform::racing::Racer* player = race != nullptr ? race->PlayerRacer() : nullptr;
    if (player == nullptr)
        return {"the player is not racing"};
    // The race builds the path for this racer, and the handover is then the same as on a career
    // course, including its failure when no vehicle is driven.
    return EngageAutopilot(race->PathOnFrom(*player, 1));
}

RaceEnd RaceOutcome() {
    GameManager* manager = GameManager::instance.Value().Get();
    // The standings are tested before the fail dialog, so a race that shows both reads Finished;
    // RaceFailed still reports the dialog in that case.
    if (manager != nullptr && Shown(manager->multiplayer_race_end_panel.Get()))
        return RaceEnd::Finished;
    return RaceFailed() ? RaceEnd::Failed : RaceEnd::Unfinished;
}

bool RaceFailed() {
    return Shown(engine::HeadlessRuntime::FindPath(gameplay_scene::paths::FailDialogue));
}

RaceEnd WaitForRaceEnd(engine::HeadlessRuntime& headless, double timeoutSeconds, Pace pace) {
    headless.StepUntil([] { return RaceOutcome() != RaceEnd::Unfinished; }, timeoutSeconds,
                       pace.frameSeconds);
    // The outcome is read again instead of using the wait's answer, so running out of time comes
    // back as Unfinished.
    return RaceOutcome();
}

bool WaitForEveryRacer(engine::HeadlessRuntime& headless, double timeoutSeconds, Pace pace) {
    return headless.StepUntil(
        [] {
            auto* race = LiveRace();
            // A missing race manager counts as not finished, so the wait then runs to its timeout
            // and answers false.
            return race != nullptr && race->EveryoneFinished();
        },
        timeoutSeconds, pace.frameSeconds);
}

}  // namespace scenes::play
