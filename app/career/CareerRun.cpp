#include "app/career/CareerRun.h"

#include <cmath>

#include "app/career/CareerAccount.h"
#include "app/career/CareerChoice.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UserInterface.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SceneTable.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SceneSteps.h"
#include "game/unlock/VehicleCheckScript.h"
#include "platform/vehicle/OnFootCamera.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "platform/vehicle/VehicleAutopilot.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/assets/Assets.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/levels/CourseBuilder.h"
#include "scenes/levels/CourseLoader.h"
#include "scenes/levels/CoursePath.h"

namespace career {
namespace {

using engine::GameObject;
using engine::Prefs;
namespace keys = core::keys;

GameObject* Dialog(std::string_view name) {
    GameManager* manager = GameManager::instance.Value().Get();
    return manager != nullptr ? gameplay::ChildNamed(manager->GeneralUI, name) : nullptr;
}

bool Shown(const GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}
bool DialogShown(std::string_view name) {
    return Shown(Dialog(name));
}

// The first button at or below the object that a tap would click.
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

platform::vehicle::VehicleController* PlayerVehicle() {
    GameManager* manager = GameManager::instance.Value().Get();
    GameObject* vehicle = manager != nullptr ? manager->currentVehicle.Get() : nullptr;
    return vehicle != nullptr ? vehicle->GetComponent<platform::vehicle::VehicleController>() : nullptr;
}

float HeadingTowards(engine::Vector3 from, engine::Vector3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * engine::kRadToDeg;
}

// The rest of the path from the point nearest to where the car stands (after a respawn).
std::vector<platform::vehicle::PathPoint> PathFrom(const std::vector<platform::vehicle::PathPoint>& path,
                                                   engine::Vector3 position) {
    size_t nearest = 0;
    float best = INFINITY;
    for (size_t i = 0; i < path.size(); ++i) {
        btVector3 p = path[i].position;
        float distance = std::hypot(p.x() - position.x, p.z() - position.z);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    std::vector<platform::vehicle::PathPoint> rest;
    platform::vehicle::PathPoint here = path[nearest];
    here.position = btVector3(position.x, position.y, position.z);
    rest.push_back(here);
    rest.insert(rest.end(), path.begin() + static_cast<std::ptrdiff_t>(nearest) + 1, path.end());
    if (rest.size() < 2)
        rest.push_back(path.back());
    return rest;
}

int LeadingNumber(const std::string& text) {
    int value = 0;
    bool any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
        } else if (any) {
            break;
        }
    }
    return value;
}

}  // namespace

CareerRun::CareerRun(engine::HeadlessRuntime& headless, CareerRunOptions options)
    : headless_(headless), options_(options) {}

bool CareerRun::StepUntil(double seconds, const std::function<bool()>& condition) {
    // Frames, not game time: dialogs stop the game clock while the run waits for them.
    int frames = static_cast<int>(seconds / options_.frameSeconds);
    for (int i = 0; i < frames; ++i) {
        if (condition())
            return true;
        headless_.Step(1, options_.frameSeconds);
    }
    return condition();
}

int CareerRun::Run() {
    if (!Prepare())
        return kRunBadInput;
    if (!StartLevel() || !WalkIntoVehicleArea() || !PressPlay() || !Drive()) {
        Collect();
        return kRunFailed;
    }
    report_.completed = true;
    report_.outcome = "parked at the end point";
    Collect();
    return kRunCompleted;
}

bool CareerRun::Prepare() {
    CareerChoice choice = ChooseLevelAndVehicle(options_.level, options_.vehicle);
    if (choice.problem) {
        report_.outcome = *choice.problem;
        return false;
    }
    auto course =
        scenes::levels::LoadCourse(scenes::AssetDirectory() / "levels", core::RampOfLevel(choice.level));
    if (!course.ok()) {
        report_.outcome = course.error();
        return false;
    }
    path_ =
        scenes::levels::AutopilotPath(course.course(), scenes::levels::CourseRootPosition(course.course()));
    report_.level = choice.level;
    report_.ramp = core::RampOfLevel(choice.level);
    report_.vehicle = choice.vehicle;
    Prefs::SetInt(keys::mode_is, core::CareerMode);
    Prefs::SetInt(keys::selected_level_is, choice.level);
    GameManager::from_next = false;
    balanceBefore_ = Prefs::GetInt(keys::GameEconomy);
    balanceBeforeParking_ = balanceBefore_;
    for (int vehicle = 1; vehicle <= core::VehicleCount; ++vehicle)
        ownedBefore_.push_back(Prefs::GetInt(keys::VehicleNumber(vehicle)) == 1);
    return true;
}

bool CareerRun::StartLevel() {
    engine::Runtime& runtime = headless_.runtime();
    if (!runtime.scenes().LoadScene(core::GamePlayScene)) {
        report_.outcome = "the gameplay scene is not in the build";
        return false;
    }
    headless_.Step(2, options_.frameSeconds);
    if (GameManager::instance.Value().Get() == nullptr) {
        report_.outcome = "the level did not start";
        return false;
    }
    return true;
}

bool CareerRun::WalkIntoVehicleArea() {
    GameObject* area = nullptr;
    for (VehicleCheckScript* check : GameObject::FindObjectsOfType<VehicleCheckScript>()) {
        if (check->CarNumber == report_.vehicle)
            area = check->gameObject();
    }
    GameObject* walkerObject = GameObject::FindWithTag("ThirdPersonPlayer");
    auto* walker =
        walkerObject != nullptr ? walkerObject->GetComponent<platform::vehicle::OnFootCharacter>() : nullptr;
    if (area == nullptr || walker == nullptr) {
        report_.outcome = "no character or no area for vehicle " + std::to_string(report_.vehicle);
        return false;
    }
    // Stand a few steps short of the area, face it with the camera behind, and walk in.
    engine::Vector3 target = area->transform().Position();
    engine::Vector3 from = walker->Feet();
    engine::Vector3 away = engine::Vector3{from.x - target.x, 0, from.z - target.z}.Normalized();
    if (away.SquaredLength() == 0)
        away = {0, 0, -1};
    engine::Vector3 start{target.x + away.x * 5, from.y, target.z + away.z * 5};
    float heading = HeadingTowards(start, target);
    walker->Teleport(start, heading);
    if (GameManager* manager = GameManager::instance.Value().Get()) {
        if (GameObject* camera = manager->ThirdPersonCamera.Get()) {
            if (auto* view = camera->GetComponent<platform::vehicle::OnFootCamera>())
                view->SetHeading(heading);
        }
    }
    engine::InputState& input = headless_.runtime().input();
    input.SetAxis("Vertical", 1);
    bool arrived = StepUntil(15, [] { return DialogShown("PopUpForLockUnlockDialogue"); });
    input.SetAxis("Vertical", 0);
    if (!arrived)
        report_.outcome =
            "the character never reached the area of vehicle " + std::to_string(report_.vehicle);
    return arrived;
}

bool CareerRun::PressPlay() {
    GameManager* manager = GameManager::instance.Value().Get();
    GameObject* play = manager != nullptr ? manager->PlayButton.Get() : nullptr;
    engine::UserInterface::TapResult tap = play != nullptr
                                               ? engine::UserInterface::Tap(*play)
                                               : engine::UserInterface::TapResult{false, "no Play button"};
    if (!tap.ok) {
        report_.outcome = "could not press Play: " + tap.error;
        return false;
    }
    // Fade, count-down and release.
    bool released = StepUntil(20, [] {
        auto* vehicle = PlayerVehicle();
        return vehicle != nullptr && vehicle->canControl() && vehicle->Model() != nullptr;
    });
    if (!released)
        report_.outcome = "the vehicle was never released";
    return released;
}

bool CareerRun::Drive() {
    platform::vehicle::VehicleController* vehicle = PlayerVehicle();
    GameObject* root = vehicle->gameObject();
    auto* pilot = root->GetComponent<platform::vehicle::VehicleAutopilot>();
    if (pilot == nullptr)
        pilot = root->AddComponent<platform::vehicle::VehicleAutopilot>();
    pilot->SetPath(path_);
    pilot->SetDriving(true);
    WatchTheDrive();
    return report_.completed || report_.outcome.empty();
}

void CareerRun::WatchTheDrive() {
    GameManager* manager = GameManager::instance.Value().Get();
    engine::Vector3 lastPosition = PlayerVehicle()->transform().Position();
    engine::Vector3 lastCheckpoint = manager->checkpointPosition;
    bool reviving = false;
    double driven = 0;
    while (driven < options_.timeoutSeconds) {
        // Parking pays in the same frame as the prize, once the driving has ended.
        if (!manager->is_race_end)
            balanceBeforeParking_ = Prefs::GetInt(keys::GameEconomy);
        if (DialogShown("CompleteDialogue"))
            return;
        if (Shown(manager->Select_blueprint.Get())) {
            FinishChest();
            return;
        }
        if (DialogShown("FailDialogue")) {
            report_.outcome = "the level failed";
            report_.completed = false;
            return;
        }
        if (DialogShown("3rdRevivePanel") && !reviving) {
            // Take the revive, as a player who wants to finish would.
            ++report_.falls;
            ++report_.revives;
            reviving = true;
            GameObject* accept =
                engine::HeadlessRuntime::FindPath(scenes::gameplay_scene::paths::ReviveAcceptButton);
            if (accept == nullptr || !engine::UserInterface::Tap(*accept).ok) {
                report_.outcome = "the revive could not be taken";
                return;
            }
        }
        headless_.Step(1, options_.frameSeconds);
        driven += options_.frameSeconds;
        auto* vehicle = PlayerVehicle();
        if (vehicle == nullptr)
            continue;
        engine::Vector3 position = vehicle->transform().Position();
        if (engine::Vector3::Distance(position, lastPosition) > 12) {
            // Put back at the respawn point: drive on from there.
            ++report_.respawns;
            if (!reviving)
                ++report_.falls;
            reviving = false;
            if (auto* pilot = vehicle->gameObject()->GetComponent<platform::vehicle::VehicleAutopilot>())
                pilot->SetPath(PathFrom(path_, position));
        }
        lastPosition = position;
        if (manager->isCheckpoint && !(manager->checkpointPosition == lastCheckpoint)) {
            ++report_.checkpointsPassed;
            lastCheckpoint = manager->checkpointPosition;
        }
    }
    report_.outcome =
        "the level did not end within " + std::to_string(static_cast<int>(options_.timeoutSeconds)) + " s";
}

void CareerRun::FinishChest() {
    GameManager* manager = GameManager::instance.Value().Get();
    // Open a chest, then close the reward until the completion dialog shows.
    StepUntil(10, [&] {
        if (DialogShown("CompleteDialogue"))
            return true;
        if (Shown(manager->blueprnt_close_btn.Get())) {
            TapFirstButton(manager->blueprnt_close_btn.Get());
        } else if (!manager->is_clicked_) {
            for (const auto& chest : manager->buttons) {
                if (TapFirstButton(chest.Get()))
                    break;
            }
        }
        return false;
    });
    if (!DialogShown("CompleteDialogue"))
        report_.outcome = "the chest reward never led to the completion dialog";
}

void CareerRun::Collect() {
    if (GameManager* manager = GameManager::instance.Value().Get()) {
        if (manager->randomcoins)
            report_.prize = LeadingNumber(manager->randomcoins->text);
        if (manager->time_taken)
            report_.timeTaken = manager->time_taken->text;
        if (manager->is_clicked_) {
            report_.chestOpened = true;
            report_.chestVehicle = manager->blueprint_received.first;
            report_.piecesAdded = manager->blueprint_received.second;
        }
    }
    for (int vehicle = 1; vehicle <= core::VehicleCount; ++vehicle) {
        if (!ownedBefore_[vehicle - 1] && Prefs::GetInt(keys::VehicleNumber(vehicle)) == 1)
            report_.vehiclesUnlocked.push_back(vehicle);
    }
    report_.levelOpened = Prefs::GetInt(keys::RampsUnlocked);
    report_.balance = Prefs::GetInt(keys::GameEconomy);
    report_.coinsEarned = report_.balance - balanceBefore_;
    report_.coinsOnCourse = balanceBeforeParking_ - balanceBefore_;
    report_.coinsOnParking =
        report_.completed ? report_.coinsEarned - report_.coinsOnCourse - report_.prize : 0;
}

std::string CareerRun::Account() const {
    return AccountOf(report_);
}

}  // namespace career
