#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scenes/play/CourseAutopilot.h"

namespace engine {
class HeadlessRuntime;
}

namespace career {

struct CareerRunOptions {
    std::optional<int> level;    // default: the furthest open level
    std::optional<int> vehicle;  // default: 1
    // Frame length of the run: longer frames fast-forward (physics keeps its fixed step).
    double frameSeconds = 1.0 / 30.0;
    // Game seconds after which a level that has neither completed nor failed counts as failed.
    double timeoutSeconds = 900.0;
};

// What happened in one run, for the printed account.
struct CareerRunReport {
    int level = 0;
    int ramp = 0;
    int vehicle = 0;
    int checkpointsPassed = 0;
    int falls = 0;
    int respawns = 0;
    int revives = 0;
    int coinsEarned = 0;    // balance change during the level, prize included
    int coinsOnCourse = 0;  // paid while driving: checkpoints and pick-ups
    // The same, payment by payment: each payment of the checkpoints' pop-up, each coin picked up.
    int coinsOnCheckpoints = 0;
    int coinsPicked = 0;
    int coinsOnPickUps = 0;
    int coinsOnParking = 0;  // paid for parking at the end point
    int prize = 0;
    std::string timeTaken;  // the level clock's text, minutes:seconds:hundredths
    std::string bestRun;    // the completion's best-run line, when the run keeps best runs
    bool chestOpened = false;
    int chestVehicle = 0;  // whose blueprint the chest's pieces went to
    int piecesAdded = 0;
    std::vector<int> vehiclesUnlocked;
    int levelOpened = 0;    // the furthest open level afterwards
    int balanceBefore = 0;  // when the level started
    int balance = 0;
    bool completed = false;
    std::string outcome;  // one line: why the run ended
};

inline constexpr int kRunCompleted = 0;
inline constexpr int kRunFailed = 1;
inline constexpr int kRunBadInput = 2;

// Plays one career level in a runtime whose build list is registered: reads the store, starts the gameplay
// scene with "mode_is" 0, walks the character into the vehicle's area, presses Play, lets the autopilot
// drive, accepts a revive when one is offered, opens the chest if the level gives one, and parks.
// Progress is saved through the runtime's store, so the next run plays the next level.
class CareerRun {
  public:
    CareerRun(engine::HeadlessRuntime& headless, CareerRunOptions options);

    // Exit status: kRunCompleted, kRunFailed or kRunBadInput (with the reason alone in report().outcome:
    // a level or vehicle the save does not allow, a broken course file).
    int Run();
    const CareerRunReport& report() const { return report_; }
    // The short readable account of a run that started.
    std::string Account() const;

  private:
    bool Prepare();
    bool Succeeded(const scenes::play::PlayResult& step);
    bool Drive();
    bool PlayerTurn();
    bool WatchTheCar();
    bool TakeRevive();
    void OpenChest();
    void Collect();
    void CountCoinPayments();

    engine::HeadlessRuntime& headless_;
    CareerRunOptions options_;
    CareerRunReport report_;
    int balanceBefore_ = 0;
    int balanceBeforeParking_ = 0;
    std::vector<bool> ownedBefore_;
    scenes::play::CoursePath path_;
    engine::Vector3 lastPosition_;
    engine::Vector3 lastCheckpoint_;
    bool reviving_ = false;
    int lastPointsTotal_ = 0;  // the checkpoints' pop-up's last payment
    size_t coinsAtStart_ = 0;  // on the course when the driving began
    bool coinsCounted_ = false;
};

}  // namespace career
