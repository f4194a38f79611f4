/*
 * Plays one career level by stepping the headless runtime and acting for the player, then fills a
 * report from the game's objects and the saved preferences. Run has Prepare settle the level,
 * vehicle and course before a scene is started, so a refused choice ends there with its reason.
 * Drive then lets PlayerTurn act before each frame: it watches the car, counts coins, takes a
 * revive and opens a chest. Prepare also notes the balance and the owned vehicles, and Collect
 * reports differences against them, so Collect may run only after Prepare has succeeded.
 */
#include "app/career/CareerRun.h"

#include "app/career/CareerAccount.h"
#include "app/career/CareerChoice.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UserInterface.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/ScorePopUps.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/ghosts/BestRunKeeper.h"
#include "scenes/play/Play.h"

namespace career {
namespace {

using engine::GameObject;
using engine::Prefs;
namespace keys = core::keys;
namespace paths = scenes::gameplay_scene::paths;
namespace play = scenes::play;

GameManager* Manager() {
    return GameManager::instance.Value().Get();
}

// Asks for activeInHierarchy, so a panel that is switched on under a hidden parent does not count
// as shown; null is simply not shown.
bool Shown(const GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// Skips what stands before the first digit and stops at the first other character after it: "+250
// coins" gives 250, "1,500" gives 1, and a text without digits gives 0.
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

int CareerRun::Run() {
    if (!Prepare())
        return kRunBadInput;
    // The && chain stops at the first step that fails, and that step's problem is by then the
    // report's outcome.
    const play::Pace pace{options_.frameSeconds};
    const bool played =
        Succeeded(play::StartCareerLevel(headless_.runtime(), {report_.level, std::nullopt})) &&
        Succeeded(play::WaitForLevel(headless_, pace)) &&
        Succeeded(play::TakeVehicle(headless_, report_.vehicle, pace)) && Drive();
    // A failed run is collected too, so its account still shows the coins, falls and checkpoints
    // up to the failure.
    if (!played) {
        Collect();
        return kRunFailed;
    }
    // Set before Collect, which works out the parking pay only for a completed run.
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
    play::CoursePathResult course = play::CoursePathOfLevel(choice.level);
    if (!course.ok()) {
        report_.outcome = course.problem;
        return false;
    }
    path_ = std::move(course.path);
    report_.level = choice.level;
    report_.ramp = core::RampOfLevel(choice.level);
    report_.vehicle = choice.vehicle;
    // Both balances start equal: should the run fail before PlayerTurn moves the second one on,
    // the coins earned on the course come out as 0.
    balanceBefore_ = Prefs::GetInt(keys::GameEconomy);
    balanceBeforeParking_ = balanceBefore_;
    // Entry 0 belongs to vehicle 1, so Collect looks a vehicle up at its number minus one.
    for (int vehicle = 1; vehicle <= core::VehicleCount; ++vehicle)
        ownedBefore_.push_back(Prefs::GetInt(keys::VehicleNumber(vehicle)) == 1);
    return true;
}

// Passes the step's success through and keeps its problem as the outcome, which lets callers chain
// steps with &&.
bool CareerRun::Succeeded(const play::PlayResult& step) {
    if (!step.ok())
        report_.outcome = step.problem;
    return step.ok();
}

bool CareerRun::Drive() {
    if (!Succeeded(play::EngageAutopilot(path_)))
        return false;
    // Starting values for WatchTheCar: without them its first frame would measure a jump from a
    // position the car never had.
    lastPosition_ = play::PlayerVehicle()->transform().Position();
    lastCheckpoint_ = Manager()->checkpointPosition;
    // Called before the first frame of driving, so that the coins on the course are counted while
    // they are all still there.
    CountCoinPayments();
    switch (play::WaitForEnd(headless_, options_.timeoutSeconds, {options_.frameSeconds},
                             [this] { return PlayerTurn(); })) {
        case play::LevelEnd::Completed:
            return true;
        case play::LevelEnd::Failed:
            report_.outcome = "the level failed";
            return false;
        case play::LevelEnd::Unfinished:
            break;
    }
    // PlayerTurn may have given up with a reason of its own; that one is kept instead of the texts
    // below.
    if (!report_.outcome.empty())
        return false;
    if (Shown(Manager()->Select_blueprint.Get()))
        report_.outcome = "the chest reward never led to the completion dialog";
    else
        report_.outcome = "the level did not end within " +
                          std::to_string(static_cast<int>(options_.timeoutSeconds)) + " s";
    return false;
}

// What a player who wants to finish does before each frame; false when the run cannot go on.
bool CareerRun::PlayerTurn() {
    GameManager* manager = Manager();
    if (!WatchTheCar())
        return false;
    CountCoinPayments();
    // Parking pays in the same frame as the prize, once the driving has ended.
    if (!manager->is_race_end)
        balanceBeforeParking_ = Prefs::GetInt(keys::GameEconomy);
    if (Shown(manager->Select_blueprint.Get())) {
        OpenChest();
        return true;
    }
    if (Shown(engine::HeadlessRuntime::FindPath(paths::RevivePanel)) && !reviving_)
        return TakeRevive();
    return true;
}

// Counts the checkpoints passed and the returns to a respawn point since the last frame.
bool CareerRun::WatchTheCar() {
    auto* vehicle = play::PlayerVehicle();
    if (vehicle == nullptr)
        return true;
    GameManager* manager = Manager();
    engine::Vector3 position = vehicle->transform().Position();
    // More than 12 units within one frame cannot be driving: at 1/30 s a frame that would be 360
    // units a second. The car was put back at a respawn point.
    if (engine::Vector3::Distance(position, lastPosition_) > 12) {
        // A jump after a revive adds a respawn but no fall, as TakeRevive has already counted that
        // fall.
        ++report_.respawns;
        if (!reviving_)
            ++report_.falls;
        reviving_ = false;
        if (!Succeeded(play::RejoinCourse(path_)))
            return false;
    }
    lastPosition_ = position;
    // isCheckpoint can stay set over many frames, so a checkpoint counts only when its position
    // differs from the last one counted.
    if (manager->isCheckpoint && !(manager->checkpointPosition == lastCheckpoint_)) {
        ++report_.checkpointsPassed;
        lastCheckpoint_ = manager->checkpointPosition;
    }
    return true;
}

// Tells the coins paid on the course apart: each payment of the checkpoints' pop-up leaves a new total
// in it, and each coin picked up leaves the course.
void CareerRun::CountCoinPayments() {
    GameManager* manager = Manager();
    if (manager == nullptr)
        return;
    GameObject* popUp = manager->pointAnimationObject.Get();
    auto* points = popUp != nullptr ? popUp->GetComponent<points_pop_up>() : nullptr;
    // A payment is seen by the changed total, so a pop-up that stays up for several frames is
    // counted once.
    if (points != nullptr && points->totalPoints != lastPointsTotal_) {
        lastPointsTotal_ = points->totalPoints;
        report_.coinsOnCheckpoints += manager->CheckPointPassingPoints;
    }
    GameObject* coins = engine::HeadlessRuntime::FindPath(paths::RampCourse(report_.ramp) + "/Coins");
    if (coins == nullptr)
        return;
    if (!coinsCounted_) {
        coinsAtStart_ = coins->ChildCount();
        coinsCounted_ = true;
    }
    // Worked out afresh from the starting count instead of added up, so the extra call from
    // Collect counts nothing twice. With 40 coins at the start and 33 left, 7 were picked up.
    report_.coinsPicked = static_cast<int>(coinsAtStart_ - coins->ChildCount());
    report_.coinsOnPickUps = report_.coinsPicked * manager->CheckPointPassingPoints;
}

// Takes the revive, as a player who wants to finish would.
bool CareerRun::TakeRevive() {
    ++report_.falls;
    ++report_.revives;
    // Holds PlayerTurn back from tapping again while the panel is still up; WatchTheCar clears it
    // once the car has jumped to its respawn point.
    reviving_ = true;
    GameObject* accept = engine::HeadlessRuntime::FindPath(paths::ReviveAcceptButton);
    if (accept == nullptr || !engine::UserInterface::Tap(*accept).ok) {
        report_.outcome = "the revive could not be taken";
        return false;
    }
    return true;
}

// Opens a chest, then closes the reward; the completion dialog follows.
void CareerRun::OpenChest() {
    GameManager* manager = Manager();
    // Each call, one a frame, does one step at most: tap a chest, wait while is_clicked_ is set
    // and the close button is not up yet, then tap that button.
    if (Shown(manager->blueprnt_close_btn.Get())) {
        play::TapFirstButton(manager->blueprnt_close_btn.Get());
        return;
    }
    if (manager->is_clicked_)
        return;
    // Stops at the first chest that accepts the tap, so one call opens no more than one.
    for (const auto& chest : manager->buttons) {
        if (play::TapFirstButton(chest.Get()))
            return;
    }
}
void CareerRun::Collect() {
    CountCoinPayments();
    if (GameManager* manager = GameManager::instance.Value().Get()) {
        if (manager->randomcoins)
            report_.prize = LeadingNumber(manager->randomcoins->text);
        if (manager->time_taken)
            report_.timeTaken = manager->time_taken->text;
        if (const auto* keeper = GameObject::FindObjectOfType<scenes::ghosts::BestRunKeeper>())
            report_.bestRun = keeper->Line();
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
    report_.balanceBefore = balanceBefore_;
    report_.coinsEarned = report_.balance - balanceBefore_;
    report_.coinsOnCourse = balanceBeforeParking_ - balanceBefore_;
    // Parking pay is what remains of the earnings. With 100 coins before, 160 at the end of the
    // driving, 460 at the end and a prize of 250, 360 were earned: 60 on the course, 250 as the
    // prize and 50 for parking.
    report_.coinsOnParking =
        report_.completed ? report_.coinsEarned - report_.coinsOnCourse - report_.prize : 0;
}

std::string CareerRun::Account() const {
    return AccountOf(report_);
}

}  // namespace career
