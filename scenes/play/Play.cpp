/*
 * Drives a level from its start to its end through the same things a player touches: saved keys,
 * the walking axis, button taps and the dialogs on screen. A career start writes its choices and
 * requests the scene, WaitForLevel steps until the manager exists, and then either TakeVehicle or
 * WaitForRelease leads to a vehicle that answers its controls. WaitForEnd steps on from there
 * until a dialog tells the outcome. State is read from the live scene by path or through the game
 * manager, so these calls make sense only in that order.
 */
#include "scenes/play/Play.h"

#include <cmath>

#include "engine/math/PortableMath.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UserInterface.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SceneTable.h"
#include "game/gameplay/GameManager.h"
#include "platform/analytics_sdk/Analytics.h"
#include "platform/touch_input/TouchInput.h"
#include "platform/vehicle/OnFootCamera.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/gameplay/ScenePaths.h"

namespace scenes::play {
namespace {

using engine::GameObject;
using engine::HeadlessRuntime;
namespace paths = gameplay_scene::paths;

bool Shown(std::string_view path) {
    const GameObject* object = HeadlessRuntime::FindPath(path);
    return object != nullptr && object->activeInHierarchy();
}

template <typename Component>
Component* ComponentAt(std::string_view path) {
    GameObject* object = HeadlessRuntime::FindPath(path);
    return object != nullptr ? object->GetComponent<Component>() : nullptr;
}

// The angle is measured from +z towards +x, which is why x comes first in Atan2: a target straight
// along +z gives 0 degrees, one along +x gives 90.
float HeadingTowards(engine::Vector3 from, engine::Vector3 to) {
    return engine::math::Atan2(to.x - from.x, to.z - from.z) * engine::kRadToDeg;
}

// A few steps short of the area, facing it, with the camera behind: walking straight on reaches it.
void StandBefore(platform::vehicle::OnFootCharacter& walker, engine::Vector3 target) {
    engine::Vector3 from = walker.Feet();
    // Height is left out, so the direction is purely horizontal and the walker keeps its own y.
    // With the area at (10, 0, 20) and the feet at (10, 1, 50), away is (0, 0, 1), the start is
    // (10, 1, 25) and the heading is 180.
    engine::Vector3 away = engine::Vector3{from.x - target.x, 0, from.z - target.z}.Normalized();
    // A walker exactly over the target has no direction to step back in; -z is picked, which gives
    // a heading of 0.
    if (away.SquaredLength() == 0)
        away = {0, 0, -1};
    engine::Vector3 start{target.x + away.x * 5, from.y, target.z + away.z * 5};
    float heading = HeadingTowards(start, target);
    walker.Teleport(start, heading);
    // The view turns with the walker, so that pushing the stick forward leads to the area. A scene
    // without the camera still gets the teleport.
    if (auto* view = ComponentAt<platform::vehicle::OnFootCamera>(paths::OnFootCamera))
        view->SetHeading(heading);
}

PlayResult WalkIntoArea(HeadlessRuntime& headless, int vehicle, Pace pace) {
    GameObject* area = HeadlessRuntime::FindPath(paths::VehicleArea(vehicle));
    auto* walker = ComponentAt<platform::vehicle::OnFootCharacter>(paths::OnFootCharacter);
    if (area == nullptr || walker == nullptr)
        return {"no character or no area for vehicle " + std::to_string(vehicle)};
    StandBefore(*walker, area->transform().Position());
    engine::InputState& input = headless.runtime().input();
    input.SetAxis(platform::touch_input::kVerticalAxis, 1);
    // The pop-up is the sign of arrival, not the distance. At the default pace the 15 seconds are
    // about 450 frames.
    bool arrived = headless.StepUntil([] { return Shown(paths::VehiclePopUp); }, 15, pace.frameSeconds);
    // Let go before the result is looked at, so the character does not keep walking after a
    // timeout either.
    input.SetAxis(platform::touch_input::kVerticalAxis, 0);
    if (!arrived)
        return {"the character never reached the area of vehicle " + std::to_string(vehicle)};
    return {};
}

PlayResult PressPlay() {
    GameObject* play = HeadlessRuntime::FindPath(paths::PopUpPlayButton);
    // A missing button is turned into a failed tap, so both kinds of failure leave through the one
    // message below.
    engine::UserInterface::TapResult tap = play != nullptr
                                               ? engine::UserInterface::Tap(*play)
                                               : engine::UserInterface::TapResult{false, "no Play button"};
    if (!tap.ok)
        return {"could not press Play: " + tap.error};
    return {};
}

}  // namespace

platform::vehicle::VehicleController* PlayerVehicle() {
    GameManager* manager = GameManager::instance.Value().Get();
    GameObject* vehicle = manager != nullptr ? manager->currentVehicle.Get() : nullptr;
    return vehicle != nullptr ? vehicle->GetComponent<platform::vehicle::VehicleController>() : nullptr;
}

void StartAnalyticsInPlaceOfConsentScene() {
    auto& analytics = platform::analytics::Analytics::Instance();
    if (!analytics.IsInitialized())
        analytics.Initialize();
}

PlayResult StartCareerLevel(engine::Runtime& runtime, const CareerStart& start) {
    StartAnalyticsInPlaceOfConsentScene();
    engine::Prefs::SetInt(core::keys::mode_is, core::CareerMode);
    engine::Prefs::SetInt(core::keys::selected_level_is, start.level);
    // Written on both kinds of start, so a true left from an earlier level cannot carry over into
    // a start on foot. VehicleNum changes only when a vehicle is given.
    GameManager::from_next = start.vehicleAtRampStart.has_value();
    if (start.vehicleAtRampStart)
        GameManager::VehicleNum = *start.vehicleAtRampStart;
    if (!runtime.scenes().LoadScene(core::GamePlayScene))
        return {"the gameplay scene is not in the build"};
    return {};
}

PlayResult WaitForLevel(HeadlessRuntime& headless, Pace pace) {
    // The load happens at the end of the first frame; the scene wakes in the next.
    headless.Step(2, pace.frameSeconds);
    if (GameManager::instance.Value().Get() == nullptr)
        return {"the level did not start"};
    return {};
}

PlayResult TakeVehicle(HeadlessRuntime& headless, int vehicle, Pace pace) {
    // The order matters: Play is on the pop-up that the walk opens, and the release follows the
    // press. The first step to fail ends the sequence and its problem is passed on unchanged.
    PlayResult walked = WalkIntoArea(headless, vehicle, pace);
    if (!walked.ok())
        return walked;
    PlayResult pressed = PressPlay();
    if (!pressed.ok())
        return pressed;
    return WaitForRelease(headless, pace);
}

PlayResult WaitForRelease(HeadlessRuntime& headless, Pace pace) {
    // Control alone is not enough: the vehicle's model must exist too. The vehicle is looked up
    // again on every test, because on foot there is none at first.
    bool released = headless.StepUntil(
        [] {
            auto* vehicle = PlayerVehicle();
            return vehicle != nullptr && vehicle->canControl() && vehicle->Model() != nullptr;
        },
        20, pace.frameSeconds);
    if (!released)
        return {"the vehicle was never released"};
    return {};
}

// Searches depth first, an object before its children. An inactive object ends its whole branch,
// and a button whose tap fails does not end the search, so its children and later siblings are
// still tried.
bool TapFirstButton(GameObject* object) {
    if (object == nullptr || !object->activeInHierarchy())
        return false;
    if (object->GetComponent<engine::Button>() != nullptr && engine::UserInterface::Tap(*object).ok)
        return true;
    for (size_t i = 0; i < object->ChildCount(); ++i) {
        if (TapFirstButton(object->Child(i)))
            return true;
    }
    return false;
}

LevelEnd LevelOutcome() {
    // Completion is tested first and wins if both dialogs show.
    if (Shown(paths::CompleteDialogue))
        return LevelEnd::Completed;
    if (Shown(paths::FailDialogue))
        return LevelEnd::Failed;
    return LevelEnd::Unfinished;
}

LevelEnd WaitForEnd(HeadlessRuntime& headless, double timeoutSeconds, Pace pace,
                    const std::function<bool()>& playerTurn) {
    // Keeps a player who gave up apart from a level that ended, since both stop the stepping.
    bool gaveUp = false;
    headless.StepUntil(
        [&] {
            if (LevelOutcome() != LevelEnd::Unfinished)
                return true;
            // Reached only while the level is open, so no turn is taken once a dialog shows. An
            // empty playerTurn never gives up.
            gaveUp = playerTurn && !playerTurn();
            return gaveUp;
        },
        timeoutSeconds, pace.frameSeconds);
    // After a timeout the outcome is read once more and is Unfinished if neither dialog shows.
    return gaveUp ? LevelEnd::Unfinished : LevelOutcome();
}

}  // namespace scenes::play
