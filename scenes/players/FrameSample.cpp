/*
 * Builds one FrameView per frame from the live scene: what the player sees, where the bodies are
 * and how much the game has announced as paid. Read fills the flags first, then adds bodies and
 * open dialogs, and leaves payments to the end because they depend on those flags. Payments are
 * gathered across frames in the object's counters, which are not reset here, so one FrameSample
 * belongs to one run and should read every frame of it.
 */
#include "scenes/players/FrameSample.h"

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/UserInterface.h"
#include "engine/ui/Widgets.h"
#include "game/core/Coins.h"
#include "game/core/Numbering.h"
#include "game/core/SceneTable.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/ScorePopUps.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/play/Play.h"
#include "scenes/play/RacePlay.h"

namespace scenes::players {
namespace {

using engine::GameObject;
using engine::HeadlessRuntime;
namespace paths = gameplay_scene::paths;

bool Shown(const GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

bool ShownAt(std::string_view path) {
    return Shown(HeadlessRuntime::FindPath(path));
}

engine::Vector3 ToVector(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// A shown button at or below the object that a tap would click.
bool CanBeClosed(const GameObject& object) {
    const auto* button = object.GetComponent<engine::Button>();
    // Being visible is not enough: the button must be interactable and the interface must let a
    // tap through to it, so a dialog whose only button is greyed out counts as impossible to
    // close.
    if (button != nullptr && object.activeInHierarchy() && button->interactable &&
        engine::UserInterface::TakesTaps(object))
        return true;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (CanBeClosed(*object.Child(i)))
            return true;
    }
    return false;
}

void AddBodies(FrameView& view) {
    for (auto* walker : GameObject::FindObjectsOfType<platform::vehicle::OnFootCharacter>()) {
        // The floor comes from the walker's own fall limit; without a walker in the scene the view
        // keeps its default floor.
        view.floor = walker->fallLimit;
        if (auto* model = walker->Model())
            view.bodies.push_back({"the walker", ToVector(model->Position()), ToVector(model->Velocity())});
    }
    for (auto* vehicle : GameObject::FindObjectsOfType<platform::vehicle::VehicleController>()) {
        // Vehicles without a model have no motion to report, and inactive ones are left out
        // because they are not in play.
        if (auto* model = vehicle->Model(); model != nullptr && vehicle->gameObject()->activeInHierarchy())
            view.bodies.push_back({vehicle->gameObject()->name(), ToVector(model->Position()),
                                   ToVector(model->LinearVelocity())});
    }
}

// The gameplay scene's dialogs and panels that wait for the player.
const std::vector<std::string>& Dialogs() {
    // Built on the first call and kept, so later frames only look the paths up. Names in the first
    // group sit under the general UI, those in the second directly under Canvas.
    static const std::vector<std::string> dialogs = [] {
        std::vector<std::string> all;
        for (const char* name :
             {"PopUpForLockUnlockDialogue", "3rdRevivePanel", "FailDialogue", "CompleteDialogue",
              "PauseDialogue", "NotEnoughCashDialogue", "AfterUnlockDialogue", "RaceEndPanel"})
            all.push_back(std::string(paths::GeneralUI) + "/" + name);
        for (const char* name : {"ChestPanel", "LevelRewardPanel", "CourseErrorDialogue"})
            all.push_back(std::string("Canvas/") + name);
        return all;
    }();
    return dialogs;
}

void AddDialogs(FrameView& view) {
    for (const std::string& dialog : Dialogs()) {
        const GameObject* object = HeadlessRuntime::FindPath(dialog);
        // The checker receives only dialogs that are open and offer nothing to tap; how long that
        // may last is decided there.
        if (Shown(object) && !CanBeClosed(*object))
            view.unclosableDialogs.emplace_back(dialog);
    }
}

int LeadingNumber(const std::string& text) {
    // Reads the number at the front and ignores what follows: "250 coins" gives 250. Text without
    // a leading number, or with one too large for an int, makes stoi throw and gives 0.
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

FrameView FrameSample::Read(engine::Runtime& runtime, double seconds) {
    FrameView view;
    view.seconds = seconds;
    view.balance = core::CoinBalance();
    const engine::Scene* scene = runtime.scenes().ActiveScene();
    view.inMenu = scene != nullptr && scene->name() == core::MainMenuScene;
    GameManager* manager = GameManager::instance.Value().Get();
    // Without a manager there is no level to read, so the level's fields keep their defaults.
    // CountPayments must not be reached here, as it uses the manager without a test.
    if (manager == nullptr) {
        view.announcedPayments = checkpointPayments_ + prize_ + parking_;
        return view;
    }
    auto* vehicle = play::PlayerVehicle();
    view.raceFinished = play::RaceOutcome() == play::RaceEnd::Finished;
    // A kinematic vehicle is held by the game (parked, being put back), not driven; past the finish line
    // the racing kit drives it off the line under the results.
    view.driving = vehicle != nullptr && vehicle->canControl() && vehicle->Model() != nullptr &&
                   !vehicle->isKinematic() && !view.raceFinished;
    view.cutScene = ShownAt(paths::IntroCutScene) || ShownAt(paths::Countdown);
    view.controlsShown = Shown(manager->VehicleControls.Get());
    // Two signs count as completion: the dialog, or the manager's Select_blueprint object being
    // shown.
    view.levelCompleted =
        play::LevelOutcome() == play::LevelEnd::Completed || Shown(manager->Select_blueprint.Get());
    view.failed = ShownAt(paths::FailDialogue);
    // Both speeds stay unset unless the vehicle is driven, so they are never compared while it is
    // parked or held.
    if (view.driving) {
        if (const auto* label = HeadlessRuntime::FindPath(paths::SpeedLabel))
            if (const auto* text = label->GetComponent<engine::Text>())
                view.hudSpeed = text->text;
        view.playerSpeed = vehicle->SpeedText();
    }
    AddBodies(view);
    AddDialogs(view);
    // Comes after levelCompleted is set, since the prize is read only once that flag is true.
    CountPayments(view);
    return view;
}

void FrameSample::CountPayments(FrameView& view) {
    GameManager* manager = GameManager::instance.Value().Get();
    const GameObject* popUp = manager->pointAnimationObject.Get();
    const auto* points = popUp != nullptr ? popUp->GetComponent<points_pop_up>() : nullptr;
    // The pop-up keeps its total between payments, so only a change counts. With 50 points a
    // checkpoint, a total going from 0 to 50 adds 50, and the following frames that still show 50
    // add nothing.
    if (points != nullptr && points->totalPoints != lastPointsTotal_) {
        lastPointsTotal_ = points->totalPoints;
        checkpointPayments_ += manager->CheckPointPassingPoints;
    }
    int picked = 0;
    if (const GameObject* coins =
            HeadlessRuntime::FindPath(paths::RampCourse(core::RampOfLevel(manager->rampNum)) + "/Coins")) {
        // The starting number is taken once, the first time the coins are found; taking it again
        // would hide the coins already picked up.
        if (!coinsCounted_) {
            coinsAtStart_ = coins->ChildCount();
            coinsCounted_ = true;
        }
        // Worked out anew each frame from the coins left, so it is not added to a counter: 12 at
        // the start, 9 left and 50 points each make 150. The casts keep the subtraction signed.
        picked = (static_cast<int>(coinsAtStart_) - static_cast<int>(coins->ChildCount())) *
                 manager->CheckPointPassingPoints;
    }
    // Prize and parking pay are assigned, not added, because their conditions stay true for many
    // frames and adding would count them again each time.
    if (view.levelCompleted && manager->randomcoins)
        prize_ = LeadingNumber(manager->randomcoins->text);
    if (manager->is_race_end)
        parking_ = manager->OnParkingPoints;
    view.announcedPayments = checkpointPayments_ + picked + prize_ + parking_;
}

}  // namespace scenes::players
