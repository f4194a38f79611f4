#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class HeadlessRuntime;
class Runtime;
}  // namespace engine

namespace platform::vehicle {
class VehicleController;
}

// Playing a level of the gameplay scene as a player does, for the headless run, the automation driver
// and the window's start options alike, so that none of them sets a level up its own way.
namespace scenes::play {

// A step of play that did not happen, with the reason in one line.
struct [[nodiscard]] PlayResult {
    std::string problem;
    bool ok() const { return problem.empty(); }
};

struct CareerStart {
    int level = 1;
    // Set: the level begins in this vehicle at the ramp's start, as after Next. Unset: on foot in the
    // selection area, where the player walks to a vehicle (TakeVehicle).
    std::optional<int> vehicleAtRampStart;
};

// Writes the keys the menu writes for the level and asks for the gameplay scene, which replaces the
// current one at the end of the next frame. The level and vehicle are taken as given: whether the save
// allows them is the caller's question.
PlayResult StartCareerLevel(engine::Runtime& runtime, const CareerStart& start);

// The consent scene starts the game's analytics; a run that starts in a level never sees it, so its
// level start does it instead. Nothing when analytics is already started.
void StartAnalyticsInPlaceOfConsentScene();

// The vehicle package's controller on the vehicle the player drives, or null (on foot, outside a level).
platform::vehicle::VehicleController* PlayerVehicle();

// The pace of a headless player: every wait below steps frames of this length.
struct Pace {
    double frameSeconds = 1.0 / 30.0;
};

// After a start: steps until the level's scene has its game manager.
PlayResult WaitForLevel(engine::HeadlessRuntime& headless, Pace pace);

// Walks the character into the area of the vehicle until its pop-up shows, presses Play, and waits
// through the fade and the count-down until the vehicle answers its controls.
PlayResult TakeVehicle(engine::HeadlessRuntime& headless, int vehicle, Pace pace);

// Until the player's vehicle answers its controls: after TakeVehicle's Play, or after a start in the
// vehicle at the ramp's start.
PlayResult WaitForRelease(engine::HeadlessRuntime& headless, Pace pace);

// Taps the first button at or below the object that a tap would click; false when there is none.
bool TapFirstButton(engine::GameObject* object);

enum class LevelEnd { Completed, Failed, Unfinished };

// Whether the completion or the failure dialog shows.
LevelEnd LevelOutcome();

// Steps until the level completes or fails, at most timeoutSeconds of frames. Before every frame the
// player gets a turn (take a revive, open a chest); a turn that answers false gives up, and the level
// reads Unfinished.
LevelEnd WaitForEnd(engine::HeadlessRuntime& headless, double timeoutSeconds, Pace pace,
                    const std::function<bool()>& playerTurn = {});

}  // namespace scenes::play
