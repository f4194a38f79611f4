/*
 * Sets up the keeping and racing of a career course's best run. BuildBestRunParts finds the
 * course's file, reads the run in it and drops one driven on another course file. It then creates
 * a sampler and a keeper on one object and, if a run is left, a ghost on another. Sampler and
 * ghost share ReleasedPlayerVehicle as their start signal, so the run and its ghost set off on the
 * same condition.
 */
#include "scenes/ghosts/BestRuns.h"

#include <functional>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/DataFolder.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/VehicleParkingScript.h"
#include "scenes/gameplay/UiKit.h"
#include "scenes/ghosts/BestRunKeeper.h"
#include "scenes/ghosts/GhostDriver.h"
#include "scenes/ghosts/PoseSampler.h"

namespace scenes::ghosts {
namespace {

using engine::GameObject;

constexpr engine::Color kNoteColour{0.78f, 0.9f, 1.0f, 1};

// Once StartVehicle has handed the player the controls.
GameObject* ReleasedPlayerVehicle() {
    // Looked up afresh at each call, so null may only mean not yet: no manager, or controls still
    // missing or inactive.
    const GameManager* manager = GameManager::instance.Value().Get();
    if (manager == nullptr)
        return nullptr;
    const GameObject* controls = manager->VehicleControls.Get();
    return controls != nullptr && controls->activeSelf() ? manager->currentVehicle.Get() : nullptr;
}

// Whether the player has parked at the played course's end point, the only one shown.
std::function<bool()> ParkedAtTheEnd() {
    // The end point is looked for when first asked, not while these parts are built, and is then
    // remembered, hence the mutable capture; until one is found the answer is no.
    return [endPoint = engine::Ref<VehicleParkingScript>()]() mutable {
        if (!endPoint)
            endPoint = GameObject::FindObjectOfType<VehicleParkingScript>();
        return endPoint && endPoint->Parked();
    };
}

// A best run is compared and raced only on the course file it was driven on.
void KeepOnlyThisCoursesBest(std::optional<BestRun>& best, int course, uint64_t courseHash) {
    if (best && best->courseHash != courseHash) {
        engine::Log::Info("The best run of course " + std::to_string(course) +
                          " was driven on another version of the course; it shows no ghost");
        // Only the copy in memory goes; with no best left to beat, the next completion counts as
        // the first and writes over the file.
        best.reset();
    }
}

void BuildGhost(GameObject* hud, const BestRun& best) {
    GameObject* ghost = GameObject::Create("Ghost");
    auto* driver = ghost->AddComponent<GhostDriver>();
    driver->look = BuildGhostLook(ghost, best.vehicle);
    driver->track = best.track;
    driver->released = [] { return ReleasedPlayerVehicle() != nullptr; };
    // Other physics does not rule the ghost out; it still drives, and only the note below is
    // added.
    if (best.physicsVersion == replays::kPhysicsVersion)
        return;
    engine::Log::Info("The ghost was driven with physics version " + std::to_string(best.physicsVersion) +
                      "; it is shown marked out of date");
    // On a shade of its own, so it reads over sky and road alike.
    GameObject* note = ui::Widget("GhostOutOfDate", hud, {ui::kTop, {0, -96}, {360, 40}});
    ui::Backdrop(*note, ui::kShadeColour, false, ui::kPanelSprite);
    ui::Label("Text", note, {ui::kCentre, {0, 0}, {360, 40}}, "GHOST (OUT OF DATE)", 24)->color = kNoteColour;
}

}  // namespace

void BuildBestRunParts(GameObject* hud, engine::Text* timeTaken) {
    const std::filesystem::path& folder = engine::DataFolder();
    if (folder.empty() || engine::Prefs::GetInt(core::keys::mode_is) != core::CareerMode)
        return;
    const int course = core::RampOfLevel(engine::Prefs::GetInt(core::keys::selected_level_is));
    const std::optional<uint64_t> courseHash = replays::CourseFileHash(course);
    if (!courseHash) {
        // The course's own build has said why, in the error's one line.
        engine::Log::Info("Course " + std::to_string(course) + " cannot be read; no best run is kept");
        return;
    }
    const std::filesystem::path file = BestRunPath(folder, course);
    BestRunPlace place = ReadBestRunPlace(file);
    // With nowhere to keep a run and none to race, no part is built.
    if (!place.usable)
        return;

    GameObject* keeping = GameObject::Create("BestRun");
    auto* sampler = keeping->AddComponent<PoseSampler>();
    sampler->releasedVehicle = ReleasedPlayerVehicle;
    sampler->parked = ParkedAtTheEnd();
    auto* keeper = keeping->AddComponent<BestRunKeeper>();
    keeper->file = file;
    keeper->courseHash = *courseHash;
    KeepOnlyThisCoursesBest(place.run, course, *courseHash);
    // The run is moved into the keeper, so the ghost below is built from keeper->best and no
    // longer from place.run.
    if (place.run)
        keeper->best.emplace(std::move(*place.run));
    keeper->sampler = sampler;
    // Without a time label only the line is left out; the keeper tests for it and still keeps the
    // run.
    if (timeTaken != nullptr) {
        keeper->line = ui::Label("BestTime", timeTaken->gameObject()->Parent(),
                                 {ui::kTop, {0, -262}, {640, 40}}, "", 28);
        keeper->line->color = ui::kTitleColour;
    }
    if (keeper->best)
        BuildGhost(hud, *keeper->best);
}

}  // namespace scenes::ghosts
