/*
 * Plays one level or race in the headless runtime with a simulated player and reports how it went.
 * Play starts the recorder and the level, then repeats one cycle: Turn sets the input or taps for
 * the coming frame, Step runs that frame, and the checker reads the scene it leaves. Ended watches
 * the checker and keeps the loop going for a while after the end, so late breaches still count.
 * The time bound follows the length of the line driven and grows when the car is put back.
 */
#include "scenes/players/PlayerRun.h"

#include <algorithm>
#include <memory>

#include "engine/objects/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UserInterface.h"
#include "game/gameplay/GameManager.h"
#include "platform/racing/RaceManager.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/play/CourseAutopilot.h"
#include "scenes/play/Play.h"
#include "scenes/play/RacePlay.h"
#include "scenes/players/FrameSample.h"
#include "scenes/players/Invariants.h"
#include "scenes/players/PlayerModel.h"
#include "scenes/replays/ReplayFile.h"
#include "scenes/replays/RunRecorder.h"

namespace scenes::players {
namespace {

using engine::GameObject;
using engine::HeadlessRuntime;
namespace paths = gameplay_scene::paths;

// Longer than the slowest player takes: a fixed allowance for walking, count-downs and revives, the line
// driven at a crawl, and each stretch driven again after a fall.
constexpr double kAllowanceSeconds = 120;
constexpr double kCrawlMetresPerSecond = 3;
// A car put back at its checkpoint drives that stretch again: the run may take this much longer.
constexpr double kPutBackSeconds = 40;
// Watched after the end, for a failure that follows a completion or a finish.
constexpr double kAfterEndSeconds = 8;
// Further than a car drives in a frame: it was put back.
constexpr float kRespawnMetres = 12;

// A null object counts as not shown, so the result of a lookup can be passed straight in.
bool Shown(const GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// False both when nothing stands at the path and when the interface does not take the tap; the
// revive counts rest on that.
bool Tap(std::string_view path) {
    GameObject* object = HeadlessRuntime::FindPath(path);
    return object != nullptr && engine::UserInterface::Tap(*object).ok;
}

// The chest a completed level offers before its completion dialog.
bool ChestShown() {
    const GameManager* manager = GameManager::instance.Value().Get();
    return manager != nullptr && Shown(manager->Select_blueprint.Get());
}

// Adds up the straight stretches between neighbouring points. A line of 600 m gives 120 + 600 / 3
// = 320 s; an empty line or a single point leaves the bare 120 s.
double BoundOf(const std::vector<platform::vehicle::PathPoint>& line) {
    double metres = 0;
    for (size_t i = 1; i < line.size(); ++i)
        metres += (line[i].position - line[i - 1].position).length();
    return kAllowanceSeconds + metres / kCrawlMetresPerSecond;
}

// One run's state: the hands, the checker and what the report counts.
class Run {
  public:
    Run(HeadlessRuntime& headless, const PlayerRunOptions& options)
        : headless_(headless),
          options_(options),
          hands_(options.skill, options.seed, headless.runtime().input()) {}

    PlayerRunReport Play();

  private:
    std::string Start();
    void Turn();
    void TurnInRace(platform::vehicle::VehicleController& car);
    void AnswerRevive();
    void WatchTheCar(const platform::vehicle::VehicleController& car);
    bool Ended();

    HeadlessRuntime& headless_;
    // Held by reference, so the caller's options must outlive the Run.
    const PlayerRunOptions& options_;
    PlayerModel hands_;
    // Null until Start makes it. The loop and Ended use it unchecked, which is why Play returns
    // before them when Start reports a problem.
    std::unique_ptr<InvariantChecker> checker_;
    FrameSample sample_;
    PlayerRunReport report_;
    // Simulated time, the sum of the frame lengths, not the time the machine takes.
    double seconds_ = 0;
    double stopAt_ = -1;  // set once the run has ended, or has run past its bound
    bool lineSet_ = false;
    engine::Vector3 lastPosition_;
    // Until the first look at the car there is no earlier position to compare with, and a fall
    // must not be counted.
    bool positionKnown_ = false;
};

// Returns an empty string on success, otherwise the problem, which becomes the outcome of the
// report.
std::string Run::Start() {
    double bound = kAllowanceSeconds;
    // A career level's line is known before it starts. A race's line is taken from the live race
    // in TurnInRace, and until then the race is held to the bare allowance.
    if (!options_.race) {
        play::CoursePathResult course = play::CoursePathOfLevel(options_.level);
        if (!course.ok())
            return course.problem;
        // Measured before the path is moved into the hands, which would leave nothing to measure.
        bound = BoundOf(course.path);
        hands_.SetLine(std::move(course.path));
        lineSet_ = true;
    }
    const std::string name = (options_.race ? "race " : "level ") + std::to_string(options_.level);
    checker_ = std::make_unique<InvariantChecker>(RunIdentity{name, options_.seed, options_.replay}, bound);
    play::PlayResult started = options_.race
                                   ? play::StartRaceLevel(headless_.runtime(), options_.level)
                                   : play::StartCareerLevel(headless_.runtime(), {options_.level, {}});
    return started.problem;
}

PlayerRunReport Run::Play() {
    replays::RunRecorder recorder;
    const replays::RunStart start{options_.race ? replays::RunMode::Race : replays::RunMode::Career,
                                  options_.level, 0};
    // The recorder comes before the level because it reseeds the game's random numbers, and
    // whatever the level draws as it starts must come from that seed for the run to repeat.
    if (const std::string failed = recorder.Start(headless_.runtime(), start, options_.frameSeconds);
        !failed.empty()) {
        report_.outcome = failed;
        return report_;
    }
    if (const std::string problem = Start(); !problem.empty()) {
        report_.outcome = problem;
        return report_;
    }
    while (!Ended()) {
        // The hands act before the frame they are meant for, and the clock moves on before the
        // check, so the first frame is checked at 1/30 s by default, not at 0.
        Turn();
        headless_.Step(1, options_.frameSeconds);
        seconds_ += options_.frameSeconds;
        checker_->Check(sample_.Read(headless_.runtime(), seconds_));
    }
    // The axes belong to the runtime's input, which outlasts this run; a pedal left down would
    // still be down for whatever runs next.
    hands_.LetGoOfTheControls();
    hands_.LetGoOfTheStick();
    report_.seconds = seconds_;
    for (const Violation& violation : checker_->violations())
        report_.violations.push_back(violation.Line(checker_->run()));
    replays::Replay replay = recorder.Finish();
    // Without a path nothing is written. With one, a breach is enough even when keepReplay is off.
    if (!options_.replay.empty() && (options_.keepReplay || !report_.violations.empty())) {
        if (const std::string failed = replays::WriteReplayFile(options_.replay, replay); !failed.empty())
            report_.violations.push_back("the replay could not be written: " + failed);
    }
    return report_;
}

// Sets stopAt_ once and leaves it. An end first seen at 95 s stops the loop at 103 s, while a run
// past its bound stops at once. A bound broken during those last 8 s does not change the outcome
// already given.
bool Run::Ended() {
    if (stopAt_ < 0 && checker_->Ended()) {
        stopAt_ = seconds_ + kAfterEndSeconds;
        // Read at the moment the end is first seen, so a failure shown later leaves the run
        // completed and is left to the checker to report.
        report_.completed = play::LevelOutcome() == play::LevelEnd::Completed ||
                            play::RaceOutcome() == play::RaceEnd::Finished || ChestShown();
        report_.outcome = report_.completed ? (options_.race ? "finished the race" : "completed the level")
                                            : "the run failed";
    }
    const auto& broken = checker_->violations();
    // The name must match the one the checker reports. The whole list is searched because other
    // breaches may stand before or after it.
    const bool pastBound = std::any_of(broken.begin(), broken.end(), [](const Violation& violation) {
        return violation.check == "run-ends";
    });
    if (stopAt_ < 0 && pastBound) {
        stopAt_ = seconds_;
        report_.outcome = "the run did not end";
    }
    return stopAt_ >= 0 && seconds_ >= stopAt_;
}

// Takes the first case that applies and leaves the rest for later frames: the revive offer, the
// chest, the car, the vehicle pop-up, then the walk to the vehicle.
void Run::Turn() {
    GameManager* manager = GameManager::instance.Value().Get();
    if (manager == nullptr)
        return;
    if (Shown(HeadlessRuntime::FindPath(paths::RevivePanel))) {
        hands_.LetGoOfTheControls();
        AnswerRevive();
        return;
    }
    if (Shown(manager->Select_blueprint.Get())) {
        // ReadyToTap starts its wait again after saying yes, so a tap that changes nothing is
        // repeated after another reading time, not in every frame.
        if (hands_.ReadyToTap(options_.frameSeconds))
            play::TapFirstButton(manager->Select_blueprint.Get());
        return;
    }
    // A vehicle that does not answer its controls yet, or has no model, falls through to the
    // pop-up and the walk.
    if (auto* car = play::PlayerVehicle(); car != nullptr && car->canControl() && car->Model() != nullptr) {
        WatchTheCar(*car);
        if (options_.race)
            TurnInRace(*car);
        else
            hands_.Drive(*car, options_.frameSeconds);
        return;
    }
    if (Shown(HeadlessRuntime::FindPath(paths::VehiclePopUp))) {
        // WalkTowards leaves the stick pushed, so without this the walker would keep going behind
        // the pop-up.
        hands_.LetGoOfTheStick();
        if (hands_.ReadyToTap(options_.frameSeconds))
            Tap(paths::PopUpPlayButton);
        return;
    }
    // The result of WalkTowards is not needed: the pop-up or a car that answers its controls moves
    // Turn on to another case.
    auto* walker = engine::GameObject::FindObjectOfType<platform::vehicle::OnFootCharacter>();
    GameObject* area = HeadlessRuntime::FindPath(paths::VehicleArea(options_.vehicle));
    if (walker != nullptr && area != nullptr && Shown(walker->gameObject()))
        hands_.WalkTowards(*walker, area->transform().Position(), options_.frameSeconds);
}

void Run::TurnInRace(platform::vehicle::VehicleController& car) {
    auto* race = play::LiveRace();
    const platform::racing::Racer* player = race != nullptr ? race->PlayerRacer() : nullptr;
    // The player is null whenever the race is, so the phase is never asked of a null race. Outside
    // the racing phase, as in the count-down, the pedals stay up.
    if (player == nullptr || race->phase() != platform::racing::RacePhase::Racing) {
        hands_.LetGoOfTheControls();
        return;
    }
    if (!lineSet_) {
        std::vector<platform::vehicle::PathPoint> line = race->PathOnFrom(*player, 1);
        // The bound counts from now, not from the start of the run: a 900 m line taken up at 10 s
        // gives 10 + 120 + 300 = 430 s. It replaces the earlier bound, extensions included.
        checker_->SetBoundSeconds(seconds_ + BoundOf(line));
        hands_.SetLine(std::move(line));
        lineSet_ = true;
    }
    // Refreshed in each racing turn, so the report keeps the last place read, or 0 if the racing
    // never began.
    report_.place = player->place;
    hands_.Drive(car, options_.frameSeconds);
}

// The chance is drawn once per reading time, not once per frame, or a low reviveChance would soon
// come up yes. Only taps that land are counted; after a missed one the player waits and draws
// again.
void Run::AnswerRevive() {
    if (!hands_.ReadyToTap(options_.frameSeconds))
        return;
    if (hands_.Chance(options_.skill.reviveChance)) {
        if (Tap(paths::ReviveAcceptButton))
            ++report_.revivesTaken;
    } else if (Tap(paths::ReviveDeclineButton)) {
        ++report_.revivesDeclined;
    }
}

// At 30 frames a second, 12 m in a frame would be 360 m/s, far beyond driving; longer frames lower
// that margin. The last position is kept while the car does not answer its controls, so a car put
// back meanwhile is noticed at the next look.
void Run::WatchTheCar(const platform::vehicle::VehicleController& car) {
    const engine::Vector3 position = car.transform().Position();
    if (positionKnown_ && engine::Vector3::Distance(position, lastPosition_) > kRespawnMetres) {
        ++report_.falls;
        checker_->ExtendBound(kPutBackSeconds);
    }
    lastPosition_ = position;
    positionKnown_ = true;
}

}  // namespace

// The Run lives only for this call, so the references it keeps to both arguments stay valid.
PlayerRunReport PlayOnce(HeadlessRuntime& headless, const PlayerRunOptions& options) {
    return Run(headless, options).Play();
}

// One summary line, then one line for each violation. Seconds are cut, not rounded: 95.9 reads as
// 95.
std::string AccountOf(const PlayerRunOptions& options, const PlayerRunReport& report) {
    std::string account = options.skill.name + " player, " + (options.race ? "race " : "level ") +
                          std::to_string(options.level) + ", seed " + std::to_string(options.seed) + ": " +
                          report.outcome + " after " + std::to_string(static_cast<int>(report.seconds)) +
                          " s; falls " + std::to_string(report.falls) + ", revives taken " +
                          std::to_string(report.revivesTaken) + ", declined " +
                          std::to_string(report.revivesDeclined);
    if (options.race)
        account += ", place " + std::to_string(report.place);
    account += "\n";
    for (const std::string& violation : report.violations)
        account += violation + "\n";
    return account;
}

}  // namespace scenes::players
