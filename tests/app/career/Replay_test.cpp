#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "app/career/CareerRun.h"
#include "app/career/RaceRun.h"
#include "app/career/ReplayRun.h"
#include "app/career/RunRecording.h"
#include "app/driver/AutomationDriver.h"
#include "app/driver/GameCommands.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UserInterface.h"
#include "game/core/Progress.h"
#include "platform/daily_rewards/CalendarClock.h"
#include "platform/daily_rewards/CalendarSave.h"
#include "platform/services/PlatformServices.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/BuildList.h"
#include "scenes/assets/Assets.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/play/Play.h"
#include "scenes/replays/ReplayFile.h"
#include "scenes/replays/ReplayPlayer.h"
#include "scenes/replays/RunRecorder.h"
#include "support/OpenCourse.h"

namespace {

namespace paths = scenes::gameplay_scene::paths;
using scenes::replays::Replay;

// A recorded run and how the run itself went.
struct Recorded {
    Replay replay;
    // Stays at -1, which is not kRunCompleted, until a run has returned its status.
    int status = -1;
    std::string account;
};

// Plays in a runtime of its own that is gone before the replay makes another.
Recorded Record(const std::function<void()>& prepareSave,
                const std::function<int(engine::HeadlessRuntime&, career::RunRecording&, std::string&)>& run,
                const std::filesystem::path& dataDirectory = {}) {
    engine::RuntimeOptions seeded;
    seeded.seed = 7;
    seeded.dataDirectory = dataDirectory;
    engine::HeadlessRuntime headless(seeded);
    platform::ConnectPlatformServices(headless.runtime());
    scenes::RegisterBuildList(headless.runtime());
    prepareSave();
    career::RunRecording recording;
    Recorded recorded;
    recorded.status = run(headless, recording, recorded.account);
    recorded.replay = recording.Finish();
    return recorded;
}

// With a data folder, the run keeps its best run there.
Recorded RecordCourse(int level, const std::filesystem::path& dataDirectory = {}) {
    return Record(
        [level] { OpenCourseWithVehicleOne(level); },
        [level](engine::HeadlessRuntime& headless, career::RunRecording& recording, std::string& account) {
            career::CareerRunOptions options;
            options.level = level;
            EXPECT_EQ(recording.StartCareer(headless, options), "");
            career::CareerRun run(headless, options);
            const int status = run.Run();
            account = run.Account();
            return status;
        },
        dataDirectory);
}

Recorded RecordCircuit(int level) {
    return Record(
        [] {},
        [level](engine::HeadlessRuntime& headless, career::RunRecording& recording, std::string& account) {
            // Circuits need no prepared save, so the level is the one thing set.
            career::RaceRunOptions options{level};
            EXPECT_EQ(recording.StartRace(headless, options), "");
            career::RaceRun race(headless, options);
            const int status = race.Run();
            account = race.Account();
            return status;
        });
}

// The inputs alone, without the header and the save a file starts with.
double InputBytesPerMinute(const Replay& replay) {
    // Gets the header and the frame count but no events or driving, so that subtracting its
    // encoded size cancels what both encodings have in common.
    Replay inputsOnly;
    inputsOnly.header = replay.header;
    inputsOnly.frames = replay.frames;
    const double inputs = static_cast<double>(scenes::replays::EncodeReplay(replay).size() -
                                              scenes::replays::EncodeReplay(inputsOnly).size());
    // With frames of 1/60 second, 3600 of them make one minute. A replay without frames would
    // divide by zero, so the caller rules that out first.
    const double minutes = replay.frames * replay.header.frameSeconds / 60.0;
    return inputs / minutes;
}

// Takes a finished recording: the callers' Record has returned, and its runtime is gone, before
// PlayBack runs.
void ExpectReplaysToTheSameState(const Recorded& recorded) {
    ASSERT_EQ(recorded.status, career::kRunCompleted) << recorded.account;
    ASSERT_GT(recorded.replay.frames, 0u);
    // The autopilot drove the recording; the replay drives on the recorded controls alone.
    ASSERT_FALSE(recorded.replay.driving.empty());
    // The check above makes sure that there is a last entry to read.
    EXPECT_TRUE(recorded.replay.driving.back().levels.autopilot);
    const career::ReplayOutcome outcome = career::PlayBack(recorded.replay);
    EXPECT_EQ(outcome.status, career::kReplayMatched) << outcome.line;
    // Keeps the inputs within 4 KiB for each minute of game time, so a recording that stores far
    // more than the changes of the controls fails here.
    EXPECT_LE(InputBytesPerMinute(recorded.replay), 4096.0);
}

class EveryCourseReplays : public ::testing::TestWithParam<int> {};

TEST_P(EveryCourseReplays, ToTheRecordedState) {
    ExpectReplaysToTheSameState(RecordCourse(GetParam()));
}

// Range leaves out its end: courses 1 to 20.
INSTANTIATE_TEST_SUITE_P(Courses, EveryCourseReplays, ::testing::Range(1, 21));

class EveryCircuitReplays : public ::testing::TestWithParam<int> {};

TEST_P(EveryCircuitReplays, ToTheRecordedState) {
    ExpectReplaysToTheSameState(RecordCircuit(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Circuits, EveryCircuitReplays, ::testing::Range(1, 21));

// One short recorded run shared by the checks below: the first twelve seconds of level 1.
class RecordedLevelOne : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, so the twelve seconds are played a single time
    // however many tests use them.
    static void SetUpTestSuite() {
        recorded_ = new Recorded(Record(
            [] { OpenCourseWithVehicleOne(1); },
            [](engine::HeadlessRuntime& headless, career::RunRecording& recording, std::string& account) {
                career::CareerRunOptions options;
                options.level = 1;
                // Cuts the run off long before the end of the level. The status is therefore not
                // checked anywhere; the tests need only the replay.
                options.timeoutSeconds = 12;
                EXPECT_EQ(recording.StartCareer(headless, options), "");
                career::CareerRun run(headless, options);
                const int status = run.Run();
                account = run.Account();
                return status;
            }));
    }
    static void TearDownTestSuite() {
        delete recorded_;
        recorded_ = nullptr;
    }
    // Read-only because the tests share it: one that wants a changed replay must work on a copy.
    static const Replay& replay() { return recorded_->replay; }

    static Recorded* recorded_;
};
// A static member that is not inline needs this one definition outside the class.
Recorded* RecordedLevelOne::recorded_ = nullptr;

TEST_F(RecordedLevelOne, ReplaysTwiceToTheSameState) {
    // The second pass shows that the first left nothing behind, in the replay or in the process,
    // that would alter the outcome.
    for (int time = 0; time < 2; ++time) {
        const career::ReplayOutcome outcome = career::PlayBack(replay());
        EXPECT_EQ(outcome.status, career::kReplayMatched) << outcome.line;
    }
}

// Real time runs apart from game time (a slow or a fast machine, a window's display rate): the game's
// state does not follow it.
TEST_F(RecordedLevelOne, ReplaysToTheSameStateWhateverTheRealTimeOfAFrame) {
    // At 0.25 a frame of 0.02 game seconds passes for 0.005 real seconds, at 3.0 for 0.06.
    for (double realPerGameSecond : {0.25, 3.0}) {
        engine::HeadlessRuntime headless;
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
        scenes::replays::ReplayPlayer player(replay());
        ASSERT_EQ(player.Start(headless.runtime()), "");
        // The game time of a frame must be the recorded one; only the real time, the third
        // argument of Step, is varied.
        const double frameSeconds = replay().header.frameSeconds;
        // The loop does no more than step the runtime: the player was given that runtime in Start
        // and says when the recorded frames are used up.
        while (!player.Done())
            headless.Step(1, frameSeconds, frameSeconds * realPerGameSecond);
        const scenes::replays::ReplayVerdict verdict = player.Verdict();
        EXPECT_TRUE(verdict.matched) << realPerGameSecond << ": " << verdict.line;
    }
}

// Each change makes the replay report that it does not match, in one line: the check can fail.
TEST_F(RecordedLevelOne, AChangedRunIsAMismatch) {
    // The change names the case in a failure, apply edits a copy of the shared replay, and said is
    // a piece of the line that must come back.
    struct Case {
        const char* change;
        std::function<void(Replay&)> apply;
        const char* said;
    };
    // The first three cases are recognized by what the header says and name the cause. The last
    // two leave the header alone, so they get the general answer. Flipping one bit with ^= 1
    // always gives a different hash, whatever its value was.
    const Case cases[] = {
        {"physics version", [](Replay& r) { r.header.physicsVersion += 1; }, "physics version"},
        {"fixed step", [](Replay& r) { r.header.fixedStep = 0.025; }, "physics step"},
        {"level file", [](Replay& r) { r.header.levelFileHash ^= 1; }, "level file of level 1 has changed"},
        {"the last throttle change",
         [](Replay& r) {
             // Picks a value that surely differs from the recorded one: 64 in place of 0, and 0 in
             // place of anything else.
             int& throttle = r.driving.back().levels.throttle;
             throttle = throttle == 0 ? 64 : 0;
         },
         "does not match"},
        {"the recorded state", [](Replay& r) { r.finalStateHash ^= 1; }, "does not match"},
    };
    // With the autopilot on in the last entry, a mismatch after the throttle change shows that the
    // replay follows the recorded throttle and does not let the autopilot drive anew.
    ASSERT_TRUE(replay().driving.back().levels.autopilot);
    for (const Case& c : cases) {
        // A fresh copy for each case, so that the changes do not add up.
        Replay changed = replay();
        c.apply(changed);
        const career::ReplayOutcome outcome = career::PlayBack(changed);
        EXPECT_EQ(outcome.status, career::kReplayMismatched) << c.change << ": " << outcome.line;
        EXPECT_NE(outcome.line.find(c.said), std::string::npos) << c.change << ": " << outcome.line;
        EXPECT_EQ(outcome.line.find('\n'), std::string::npos) << outcome.line;
    }
}

// A player in the vehicle at the ramp's start, on the keyboard's axes: pauses with the back key,
// resumes with a click, drives on. Taken halfway, the run so far replays to where it was then.
TEST(PlayerRun, BackKeyClicksAndHeldKeysReplay) {
    // Both live outside the callback because they are played back after Record has ended its
    // runtime.
    Replay halfway;
    Replay whole;
    Record([] { OpenCourseWithVehicleOne(2); },
           [&](engine::HeadlessRuntime& headless, career::RunRecording&, std::string&) {
               scenes::replays::RunRecorder recorder;
               // Names level 2 and vehicle 1, the same as the start below, and the same 1/60
               // second as the pace; it starts before the level does, so the start falls within
               // the recording.
               EXPECT_EQ(
                   recorder.Start(headless.runtime(), {scenes::replays::RunMode::Career, 2, 1}, 1.0 / 60),
                   "");
               const scenes::play::Pace pace{1.0 / 60};
               EXPECT_TRUE(scenes::play::StartCareerLevel(headless.runtime(), {2, 1}).ok());
               EXPECT_TRUE(scenes::play::WaitForLevel(headless, pace).ok());
               EXPECT_TRUE(scenes::play::WaitForRelease(headless, pace).ok());
               engine::InputState& input = headless.runtime().input();
               // An axis keeps its value until it is set again, so the throttle stays down through
               // all the steps that follow.
               input.SetAxis(platform::vehicle::kThrottleAxis, 1);
               headless.Step(60, pace.frameSeconds);
               // Pressed and released with no step between them: a tap shorter than a frame must
               // still reach the game and the recording.
               input.PressKey(engine::Key::Escape);
               input.ReleaseKey(engine::Key::Escape);
               headless.Step(30, pace.frameSeconds);
               // Shows that the key did pause the game; otherwise the tap on the resume button
               // would prove nothing.
               EXPECT_TRUE(engine::HeadlessRuntime::FindPath(paths::PauseDialogue)->activeInHierarchy());
               EXPECT_TRUE(
                   engine::UserInterface::Tap(*engine::HeadlessRuntime::FindPath(paths::ResumeButton)).ok);
               input.SetAxis(platform::vehicle::kSteerAxis, -0.5f);
               headless.Step(60, pace.frameSeconds);
               // Takes the replay up to here without ending the recording, which goes on to
               // Finish.
               halfway = recorder.SoFar();
               // Steers the other way for the last 60 frames, one second of game time, so that the
               // two replays end in different places.
               input.SetAxis(platform::vehicle::kSteerAxis, 0.25f);
               headless.Step(60, pace.frameSeconds);
               whole = recorder.Finish();
               return 0;
           });
    // Looks through the whole run for an event of the given kind, so the test cannot pass on a
    // recording that left out the key or the click.
    auto has = [&](scenes::replays::ReplayEvent::Kind kind) {
        return std::any_of(whole.events.begin(), whole.events.end(),
                           [kind](const auto& event) { return event.kind == kind; });
    };
    EXPECT_TRUE(has(scenes::replays::ReplayEvent::Kind::BackKey));
    EXPECT_TRUE(has(scenes::replays::ReplayEvent::Kind::Click));
    // Each replay carries its own final state, so the halfway one is compared with the moment it
    // was taken and not with the end.
    for (const Replay& replay : {whole, halfway}) {
        const career::ReplayOutcome outcome = career::PlayBack(replay);
        EXPECT_EQ(outcome.status, career::kReplayMatched) << outcome.line;
    }
    // Without its back key the run never pauses, and goes elsewhere.
    Replay unpaused = whole;
    std::erase_if(unpaused.events, [](const auto& event) {
        return event.kind == scenes::replays::ReplayEvent::Kind::BackKey;
    });
    EXPECT_EQ(career::PlayBack(unpaused).status, career::kReplayMismatched);
}

// Next loads the following level in the background, in the same frames when replayed.
TEST(PlayerRun, ALevelLoadedInTheBackgroundReplays) {
    Replay whole;
    Record(
        [] { OpenCourseWithVehicleOne(1); },
        [&](engine::HeadlessRuntime& headless, career::RunRecording&, std::string&) {
            // Recorded at 1/30 second a frame, and the pace below must be the same.
            scenes::replays::RunRecorder recorder;
            EXPECT_EQ(recorder.Start(headless.runtime(), {scenes::replays::RunMode::Career, 1, 1}, 1.0 / 30),
                      "");
            const scenes::play::Pace pace{1.0 / 30};
            EXPECT_TRUE(scenes::play::StartCareerLevel(headless.runtime(), {1, 1}).ok());
            EXPECT_TRUE(scenes::play::WaitForLevel(headless, pace).ok());
            EXPECT_TRUE(scenes::play::WaitForRelease(headless, pace).ok());
            EXPECT_TRUE(scenes::play::EngageAutopilotOnLevelCourse().ok());
            // The level has to be completed, within a limit of 300, before the button for the next
            // one can be tapped.
            EXPECT_EQ(scenes::play::WaitForEnd(headless, 300, pace), scenes::play::LevelEnd::Completed);
            // Read before the tap, so that the wait below ends on a load that the tap caused and
            // not on an earlier one.
            const long long loads = headless.runtime().scenes().LoadCount();
            EXPECT_TRUE(engine::UserInterface::Tap(*engine::HeadlessRuntime::FindPath(paths::NextButton)).ok);
            EXPECT_TRUE(headless.StepUntil([&] { return headless.runtime().scenes().LoadCount() > loads; },
                                           10, pace.frameSeconds));
            // Plays 60 more frames, two seconds at this pace, so that the compared state lies
            // beyond the load.
            headless.Step(60, pace.frameSeconds);
            whole = recorder.Finish();
            return 0;
        });
    const career::ReplayOutcome outcome = career::PlayBack(whole);
    EXPECT_EQ(outcome.status, career::kReplayMatched) << outcome.line;
}

struct ScriptLine {
    const char* command;
    bool ok;
};

// A driver run recorded from the game's first scene, as `--script --record` records it; `atEnd` checks
// the game before the recording ends.
Replay RecordScript(const std::function<void()>& prepare, const std::vector<ScriptLine>& script,
                    const std::function<void()>& atEnd) {
    Replay whole;
    Record(prepare, [&](engine::HeadlessRuntime& headless, career::RunRecording&, std::string&) {
        scenes::replays::RunRecorder recorder;
        EXPECT_EQ(recorder.Start(headless.runtime(), {scenes::replays::RunMode::FirstScene, 0, 0}, 1.0 / 60),
                  "");
        headless.runtime().LoadFirstScene();
        driver::DriverOptions options;
        options.recording = true;
        driver::AutomationDriver automation(headless, options);
        driver::RegisterGameCommands(automation);
        for (const ScriptLine& line : script) {
            const std::string reply = automation.Execute(line.command);
            EXPECT_EQ(reply.find("\"ok\":true") != std::string::npos, line.ok)
                << line.command << ": " << reply;
        }
        atEnd();
        whole = recorder.Finish();
        return 0;
    });
    return whole;
}

// The automation driver's run from the consent card through the menu into a level, walking and paused
// with the back key, walking by touch: recorded from the first scene, it replays; meanwhile a command that is
// not a player's input is refused.
TEST(DriverRun, FromTheFirstSceneReplays) {
    const Replay whole = RecordScript(
        core::WriteFirstRunValues,
        {
            {"run 1", true},
            {"key Enter", true},  // YES on the consent card: the menu
            {"run 1", true},
            {"key Enter", true},  // PLAY
            {"run 1", true},
            {"key Enter", true},  // CAREER
            {"run 1", true},
            {"key Enter", true},  // the first map
            {"run 1", true},
            {"key Enter", true},  // level 1, loaded in the background
            {"until GameManager active 20", true},
            {"input Vertical 1", true},
            {"run 2", true},
            {"input Vertical 0", true},
            // Two thumbs: one walks with the stick while the other turns the view.
            {"until Canvas/HUD/OnFootControls/Joystick active 20", true},
            {"finger down 0 Canvas/HUD/OnFootControls/Joystick", true},
            {"finger down 1 Canvas/HUD/OnFootControls/LookArea", true},
            {"finger move 0 170 640", true},  // back the way it came, clear of the vehicles
            {"finger move 1 900 450", true},
            {"run 1", true},
            {"finger up 0", true},
            {"finger up 1", true},
            {"teleport ThirdPersonCharacter 0 0 0", false},
            {"key Escape", true},
            {"run 1", true},
        },
        [] { EXPECT_TRUE(engine::HeadlessRuntime::FindPath(paths::PauseDialogue)->activeInHierarchy()); });
    const career::ReplayOutcome outcome = career::PlayBack(whole);
    EXPECT_EQ(outcome.status, career::kReplayMatched) << outcome.line;
}

// A new player's session that claims the daily prize three days from the system's time replays today:
// the file holds the calendar's time, and the claim saves the same time again.
TEST(DriverRun, ADailyClaimReplaysOnAnotherDay) {
    const Replay whole = RecordScript(
        [] {
            platform::daily_rewards::CalendarClock::Find()->Shift(3 * platform::daily_rewards::SecondsPerDay);
        },
        {
            {"run 1", true},
            {"key Enter", true},
            {"run 1", true},
            {"tap Canvas/profileselection/Box/ProfileScreen/DoneButton", true},
            {"tap Canvas/daily_reward_panel/Box/ClaimButton", true},
            {"run 1", true},
        },
        [] { EXPECT_EQ(engine::Prefs::GetInt(platform::daily_rewards::LastDayKey), 1); });
    const career::ReplayOutcome outcome = career::PlayBack(whole);
    EXPECT_EQ(outcome.status, career::kReplayMatched) << outcome.line;
}

// A temporary folder removed with the test.
class TempFolder {
  public:
    // The process id keeps test programs running side by side apart, and the given name keeps the
    // folders within one program apart. Leftovers are removed before the folder is made.
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    // Also runs when a failed ASSERT leaves the test early.
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

TEST_F(RecordedLevelOne, AnEditedCourseFileIsSaidToHaveChanged) {
    TempFolder assets("skyramp-edited-course");
    // Copies all the assets and not just the levels, since the replay loads whatever it needs from
    // this folder.
    std::filesystem::copy(scenes::AssetDirectory(), assets.path(), std::filesystem::copy_options::recursive);
    // Adds a line break at the end and nothing else. The course stays the same as JSON, but the
    // bytes differ, and that is enough for a mismatch.
    std::ofstream(assets.path() / "levels" / "ramp01.json", std::ios::app) << "\n";
    setenv("SKYRAMP_ASSET_DIR", assets.path().c_str(), 1);
    const career::ReplayOutcome outcome = career::PlayBack(replay());
    // Restored before the checks, so that later tests in this process do not look into the removed
    // folder.
    unsetenv("SKYRAMP_ASSET_DIR");
    EXPECT_EQ(outcome.status, career::kReplayMismatched) << outcome.line;
    EXPECT_NE(outcome.line.find("level file of level 1 has changed"), std::string::npos) << outcome.line;
}

// Files that cannot be used are one line and exit status 2, whatever is wrong with them.
TEST_F(RecordedLevelOne, AFileThatCannotBeUsedIsOneLine) {
    TempFolder folder("skyramp-bad-replays");
    const std::string good = scenes::replays::EncodeReplay(replay());
    Replay newer = replay();
    newer.header.formatVersion = 99;
    Replay noSuchLevel = replay();
    noSuchLevel.header.start.level = 0;
    std::string damaged = good;
    damaged[damaged.size() / 2] ^= 0x10;
    struct Case {
        const char* name;
        std::string bytes;
        const char* said;
    };
    const Case cases[] = {
        {"damaged", damaged, "damaged"},
        {"truncated", good.substr(0, good.size() - 20), "truncated"},
        {"unknown version", scenes::replays::EncodeReplay(newer), "unknown replay format version 99"},
        {"no such level", scenes::replays::EncodeReplay(noSuchLevel), "level 0 (vehicle 0) does not exist"},
        {"not a replay", "{\"level\": 1}", "not a replay file"},
        {"empty", "", "not a replay file"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder.path() / c.name;
        std::ofstream(file, std::ios::binary) << c.bytes;
        const career::ReplayOutcome outcome = career::PlayBackFile(file);
        EXPECT_EQ(outcome.status, career::kReplayUnusable) << c.name << ": " << outcome.line;
        EXPECT_NE(outcome.line.find(c.said), std::string::npos) << c.name << ": " << outcome.line;
        EXPECT_EQ(outcome.line.find('\n'), std::string::npos) << outcome.line;
    }
    EXPECT_EQ(career::PlayBackFile(folder.path() / "missing").status, career::kReplayUnusable);
}

// Completing the last level on the panel opens the next: a level past sixty is played, so its file
// replays.
TEST(LevelsPastThePanel, ReplayFromTheirFile) {
    TempFolder folder("skyramp-level-61");
    const Recorded recorded = RecordCourse(61);
    ASSERT_EQ(recorded.status, career::kRunCompleted) << recorded.account;
    const std::filesystem::path file = folder.path() / "level61.replay";
    ASSERT_EQ(scenes::replays::WriteReplayFile(file, recorded.replay), "");
    const career::ReplayOutcome outcome = career::PlayBackFile(file);
    EXPECT_EQ(outcome.status, career::kReplayMatched) << outcome.line;
}

// On a chest level the run clicks the chest between the completing frame and the next: the kept
// replay ends with the completing frame and reaches the state it left.
TEST(KeptBestRuns, AChestLevelsKeptReplayMatches) {
    TempFolder folder("skyramp-kept-chest");
    const Recorded recorded = RecordCourse(2, folder.path());
    ASSERT_EQ(recorded.status, career::kRunCompleted) << recorded.account;
    EXPECT_NE(recorded.account.find("chest: opened"), std::string::npos) << recorded.account;
    const career::ReplayOutcome outcome = career::PlayBackFile(folder.path() / "replays" / "course02.replay");
    EXPECT_EQ(outcome.status, career::kReplayMatched) << outcome.line;
}

TEST_F(RecordedLevelOne, AWrittenFileReplays) {
    TempFolder folder("skyramp-replay-file");
    // The folder named replays does not exist yet, so writing the file has to create it.
    const std::filesystem::path file = folder.path() / "replays" / "run.replay";
    ASSERT_EQ(scenes::replays::WriteReplayFile(file, replay()), "");
    const career::ReplayOutcome outcome = career::PlayBackFile(file);
    EXPECT_EQ(outcome.status, career::kReplayMatched) << outcome.line;
}

}  // namespace
