/*
 * Plays the race levels in the real scenes and checks their set-up, countdown, driving, finish and
 * parking. Start loads a level and waits until it is ready; a test that needs moving cars then
 * waits for the race start before it engages the autopilot or measures anything. DriveToTheEnd
 * joins those steps for tests that only care about what follows the player's finish. Results are
 * read from the live race's racers and panels, from the manager's objects and from the stored
 * preferences, which have to be written before Start when they are meant to shape the race.
 */
#include "scenes/play/RacePlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/race/RaceSetUp.h"
#include "platform/racing/RaceManager.h"
#include "platform/racing/RaceOpponent.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/assets/Assets.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/levels/CircuitLoader.h"
#include "scenes/play/HandBacks.h"

namespace {

namespace keys = core::keys;
namespace paths = scenes::gameplay_scene::paths;
namespace play = scenes::play;
using engine::GameObject;
using engine::Prefs;

class RacePlayTest : public RealScenesTest {
  protected:
    void Start(int level) {
        ASSERT_TRUE(play::StartRaceLevel(runtime(), level).ok());
        ASSERT_TRUE(play::WaitForLevel(headless(), pace).ok());
    }
    static GameManager& Manager() { return *GameManager::instance.Value().Get(); }
    // Gives the one-based number of the first active child, so the child at index 2 is vehicle 3,
    // and 0 when none is active. It reads each child's own flag, whatever the state of the parent.
    static int ShownVehicle() {
        const GameObject* vehicles = Manager().ConfiguredVehicles.Get();
        for (size_t i = 0; i < vehicles->ChildCount(); ++i) {
            if (vehicles->Child(i)->activeSelf())
                return static_cast<int>(i) + 1;
        }
        return 0;
    }
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value; after a failed
    // step it still goes on to the wait, which is limited to 300 seconds.
    play::RaceEnd DriveToTheEnd() {
        EXPECT_TRUE(play::WaitForRaceStart(headless(), pace).ok());
        EXPECT_TRUE(play::EngageAutopilotOnRaceCircuit().ok());
        return play::WaitForRaceEnd(headless(), 300, pace);
    }
    play::Pace pace;
};

TEST_F(RacePlayTest, EachRaceLevelWritesItsSetUpAndShowsItsVehicle) {
    struct Case {
        int level;
        int opponents;
        const char* playerVehicle;
        // The shown vehicle may be any of these; level 12 accepts five.
        std::vector<int> vehicles;
    };
    const Case cases[] = {
        {1, 1, "Volkswagen-LessDoughNut", {1}},
        {5, 2, "Hestrel", {3}},
        {12, 3, "kept from before", {1, 2, 3, 9, 10}},
    };
    for (const Case& c : cases) {
        // Written again before each level, so that a level which leaves the key alone can be told
        // from one that sets it. Without this, level 12 would find the name level 5 had stored.
        Prefs::SetString(keys::PlayerVehicle, "kept from before");
        Start(c.level);
        EXPECT_EQ(Prefs::GetInt(keys::Opponents), c.opponents) << c.level;
        EXPECT_EQ(Prefs::GetString(keys::PlayerVehicle), c.playerVehicle) << c.level;
        EXPECT_NE(std::find(c.vehicles.begin(), c.vehicles.end(), ShownVehicle()), c.vehicles.end())
            << c.level;
        // The environments are indexed by the level number itself, with no shift to zero.
        EXPECT_TRUE(Manager().multiplayer_env[static_cast<size_t>(c.level)]->activeSelf());
        EXPECT_FALSE(Manager().TimeGO->activeInHierarchy());
        EXPECT_EQ(Prefs::GetString("RaceType"), "Circuit");
        EXPECT_EQ(Prefs::GetInt("Laps"), 1);
        ASSERT_TRUE(play::WaitForRaceStart(headless(), pace).ok());
        // The player counts as a racer too: level 5 has two opponents and so three racers.
        EXPECT_EQ(play::LiveRace()->racers().size(), static_cast<size_t>(c.opponents + 1));
    }
}

TEST_F(RacePlayTest, OpponentsHoldTheirBrakesUntilTheStartAndThePlayersControlsShowWithTheCountdown) {
    Start(2);
    headless().RunSeconds(0.5, pace.frameSeconds);
    EXPECT_FALSE(Manager().VehicleControls->activeSelf());
    // At 2.5 seconds in all the countdown must still be running; the assertion below makes sure
    // that the controls and brakes are looked at before the start.
    headless().RunSeconds(2, pace.frameSeconds);
    ASSERT_FALSE(Manager()._is_multiplayer_race_start);
    EXPECT_TRUE(Manager().VehicleControls->activeSelf());
    for (const auto& racer : play::LiveRace()->racers()) {
        if (!racer.player) {
            // 1 is the brake held fully; the player's car is left out, as only opponents are held
            // this way.
            EXPECT_FLOAT_EQ(
                racer.vehicle->GetComponent<platform::vehicle::VehicleController>()->Model()->Brake(), 1);
        }
    }
    ASSERT_TRUE(play::WaitForRaceStart(headless(), pace).ok());
    EXPECT_TRUE(Manager()._is_multiplayer_race_start);
}

TEST_F(RacePlayTest, PausingHidesTheStartPanelBeforeTheStartAndTheRacePanelAfterIt) {
    Start(1);
    Step(2, pace.frameSeconds);
    ASSERT_TRUE(Manager().multiplayer_race_start_panel->activeSelf());
    Manager().onPauseBtn();
    EXPECT_FALSE(Manager().multiplayer_race_start_panel->activeSelf());
    // Resuming has to bring back the same panel, which shows that the pause hid it and did not end
    // the countdown's display for good.
    Manager().onResumeBtn();
    EXPECT_TRUE(Manager().multiplayer_race_start_panel->activeSelf());
    ASSERT_TRUE(play::WaitForRaceStart(headless(), pace).ok());
    ASSERT_TRUE(Manager().multiplayer_race__panel->activeSelf());
    // This pause is not resumed, so the time scale can be read as zero at the end.
    Manager().onPauseBtn();
    EXPECT_FALSE(Manager().multiplayer_race__panel->activeSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
}

TEST_F(RacePlayTest, FinishingRaceSevenOpensRaceEightAndShowsTheStandings) {
    Start(7);
    ASSERT_EQ(DriveToTheEnd(), play::RaceEnd::Finished);
    // The unlock is stored under the key of the race that opens, not of the one just finished.
    EXPECT_EQ(Prefs::GetInt(keys::RampNumber_Multiplayer(8)), 1);
    EXPECT_TRUE(Sent("Mode Multiplayer Level 7 Completed"));
    EXPECT_FALSE(Manager().VehicleControls->activeSelf());
    EXPECT_NE(play::LiveRace()->panels.standings->text.find("You"), std::string::npos);
}

TEST_F(RacePlayTest, AFallWithNoRespawnPointFailsTheRace) {
    Start(4);
    ASSERT_TRUE(play::WaitForRaceStart(headless(), pace).ok());
    auto* car = play::PlayerVehicle();
    const engine::Vector3 here = car->transform().Position();
    // Moves the car 40 units sideways at the same height, which takes it off the road, and keeps
    // its rotation. The fall itself is left to the simulation, so the wait allows 30 seconds.
    car->Teleport({here.x + 40, here.y, here.z}, car->transform().Rotation());
    EXPECT_EQ(play::WaitForRaceEnd(headless(), 30, pace), play::RaceEnd::Failed);
    EXPECT_TRUE(Sent("Mode Multiplayer Level 4 Failed"));
    EXPECT_FALSE(Manager().multiplayer_race__panel->activeSelf());
}

TEST_F(RacePlayTest, ARaceLevelOutsideTheListPlaysTheNearestWithOneErrorLine) {
    Start(25);
    // A number above the list is brought down to the last level, and the environment shown must
    // agree with it.
    EXPECT_EQ(Manager().int_mulitpler_is, core::RaceLevelCount);
    EXPECT_TRUE(Manager().multiplayer_env[core::RaceLevelCount]->activeSelf());
    const std::vector<std::string> errors = ErrorLines();
    // Counts only the lines that name the requested level: none would hide the substitution, and
    // more than one would mean the same complaint repeated.
    EXPECT_EQ(std::count_if(
                  errors.begin(), errors.end(),
                  [](const std::string& line) { return line.find("race level 25") != std::string::npos; }),
              1);
}

TEST_F(RacePlayTest, AHigherDifficultyDrivesTheOpponentsAtAHigherPace) {
    float total[2] = {0, 0};
    for (int difficulty : {0, 4}) {
        // Stored before Start so that the race is set up with it. Both passes use level 6, which
        // makes the two sums comparable.
        Prefs::SetInt("AiDifficulty", difficulty);
        Start(6);
        ASSERT_TRUE(play::WaitForRaceStart(headless(), pace).ok());
        for (const auto& racer : play::LiveRace()->racers()) {
            if (!racer.player)
                total[difficulty == 0 ? 0 : 1] += racer.pace;
        }
    }
    EXPECT_GT(total[1], total[0]);
}

// The first circuit's opponents are slowed by its file, each keeping its place in the field's spread.
TEST_F(RacePlayTest, TheCircuitsOpponentPaceScalesEveryOpponent) {
    const scenes::levels::CircuitResult circuit = scenes::levels::LoadCircuit(scenes::CircuitDirectory(), 1);
    ASSERT_TRUE(circuit.ok()) << circuit.error();
    // With a factor of 1 the comparison below would pass even if the factor were ignored, so the
    // circuit's file has to give less.
    ASSERT_LT(circuit.circuit().opponentPace, 1);
    Start(1);
    ASSERT_TRUE(play::WaitForRaceStart(headless(), pace).ok());
    // Counts opponents only, in racer order. If the player stood first, the second racer would
    // still be compared with opponent 0's pace.
    int opponent = 0;
    for (const auto& racer : play::LiveRace()->racers()) {
        if (!racer.player) {
            EXPECT_FLOAT_EQ(racer.pace,
                            platform::racing::OpponentPace(0, opponent++) * circuit.circuit().opponentPace);
        }
    }
    // Without an opponent the loop would check nothing and pass.
    EXPECT_GT(opponent, 0);
}

class EveryRaceHandedBack : public RacePlayTest, public ::testing::WithParamInterface<int> {};

// The driver's `autopilot on` after a moment's wrong steer, anywhere round the circuit and at any speed:
// the car may lose places, never the road.
TEST_P(EveryRaceHandedBack, TwentyTimesTheAutopilotFinishesTheRace) {
    const int level = GetParam();
    Start(level);
    ASSERT_TRUE(play::WaitForRaceStart(headless(), pace).ok());
    // A reference into the live race, so the respawn count read at the end is the current one.
    const platform::racing::Racer& player = *play::LiveRace()->PlayerRacer();
    const double now = headless().clock().Now();
    // The level number is the seed, so each run of a level has the same moments. If the path takes
    // 101 seconds, the window is 100 seconds long and each of the 20 spans lasts 5; a moment then
    // falls within the first 3.5 seconds of its span, which leaves at least 1.5 before the next
    // span.
    HandBacks handBacks(static_cast<unsigned>(level), 20, now + 1,
                        now + DrivingSeconds(play::LiveRace()->PathOnFrom(player, 1)),
                        play::EngageAutopilotOnRaceCircuit);
    ASSERT_TRUE(play::EngageAutopilotOnRaceCircuit().ok());
    // The condition also does the work of each frame by calling Turn. When the autopilot cannot be
    // engaged again it stops the loop early, and the outcome is then still unfinished, which fails
    // the check below.
    headless().StepUntil(
        [&] { return play::RaceOutcome() != play::RaceEnd::Unfinished || !handBacks.Turn(headless()); }, 300,
        pace.frameSeconds);
    EXPECT_EQ(play::RaceOutcome(), play::RaceEnd::Finished) << handBacks.Done() << " hand-backs";
    EXPECT_EQ(player.respawns, 0) << handBacks.Done() << " hand-backs";
}

// Range leaves out its end, hence the added 1 to include the last race.
INSTANTIATE_TEST_SUITE_P(Races, EveryRaceHandedBack, ::testing::Range(1, core::RaceLevelCount + 1));

// The opponents' cars step after the player's: the speedometer must still read the player's own speed.
TEST_F(RacePlayTest, TheSpeedometerReadsThePlayersCarWhileOpponentsDriveOff) {
    Start(6);
    ASSERT_TRUE(play::WaitForRaceStart(headless(), pace).ok());
    headless().RunSeconds(4, pace.frameSeconds);
    EXPECT_EQ(Manager().speedText->text, play::PlayerVehicle()->SpeedText());
    // No autopilot is engaged here, so the player's car stays nearly still while the others gain
    // speed; a reading taken from one of them would stand out.
    EXPECT_LT(play::PlayerVehicle()->Speed(), 5);
}

// Every car, the player's too, leaves the racing line once it has finished and stops by the road's side,
// where no later finisher comes.
TEST_F(RacePlayTest, FinishedCarsPullOffTheLineAndStop) {
    Start(6);
    ASSERT_EQ(DriveToTheEnd(), play::RaceEnd::Finished);
    // The player's finish ends DriveToTheEnd while others may still be racing. The 8 seconds after
    // the last finish give that car time to pull off and stop.
    ASSERT_TRUE(play::WaitForEveryRacer(headless(), 120, pace));
    headless().RunSeconds(8, pace.frameSeconds);
    const auto* race = play::LiveRace();
    for (const auto& racer : race->racers()) {
        // The lane offset is signed and either side of the road will do, so its size is compared.
        EXPECT_GT(std::abs(race->LaneOf(racer)), 3) << racer.name;
        EXPECT_LT(racer.vehicle->GetComponent<platform::vehicle::VehicleController>()->Speed(), 3)
            << racer.name;
    }
}

// Parked with every wheel on the road, whatever the car's width: a wheel over the edge of a raised
// circuit tips the car off it. With the player on the grid, race 2's first finisher is a Monster Truck.
TEST_F(RacePlayTest, FinishedCarsParkWithEveryWheelOnTheRoad) {
    Start(2);
    ASSERT_TRUE(play::WaitForRaceStart(headless(), pace).ok());
    const auto* race = play::LiveRace();
    const auto& racers = race->racers();
    // Put back after its finish: it went over the edge on its way to park.
    std::vector<int> respawnsAtFinish(racers.size(), -1);
    // Notes each car's respawn count the first time it is seen finished; -1 marks a car not seen
    // yet. The loop runs through all racers without stopping early, so a car that finishes while
    // another is still driving is noted in that frame. The player is not waited for, since nothing
    // drives that car here.
    const auto opponentsFinished = [&] {
        bool all = true;
        for (size_t i = 0; i < racers.size(); ++i) {
            if (racers[i].finished && respawnsAtFinish[i] < 0)
                respawnsAtFinish[i] = racers[i].respawns;
            all = all && (racers[i].player || racers[i].finished);
        }
        return all;
    };
    ASSERT_TRUE(headless().StepUntil(opponentsFinished, 200, pace.frameSeconds));
    headless().RunSeconds(8, pace.frameSeconds);
    for (size_t i = 0; i < racers.size(); ++i) {
        const auto& racer = racers[i];
        if (racer.player)
            continue;
        const auto* car = racer.vehicle->GetComponent<platform::vehicle::VehicleController>();
        // The car's outer side has to stay within half the road's width. On a road 12 wide, a car
        // with a half width of 1 may be at most 5 from the middle.
        EXPECT_LE(std::abs(race->LaneOf(racer)) + platform::vehicle::HalfWidth(car->tuning),
                  race->track().WidthAt(racer.progress.Covered()) / 2)
            << racer.name;
        EXPECT_EQ(racer.respawns, respawnsAtFinish[i]) << racer.name;
    }
}

// A finished car that goes over the edge all the same is put back on the line, as it is during the race.
TEST_F(RacePlayTest, AFinishedCarOffTheRoadIsPutBackOnTheLine) {
    Start(6);
    ASSERT_EQ(DriveToTheEnd(), play::RaceEnd::Finished);
    ASSERT_TRUE(play::WaitForEveryRacer(headless(), 120, pace));
    const auto* race = play::LiveRace();
    const auto& racer = *std::find_if(race->racers().begin(), race->racers().end(),
                                      [](const platform::racing::Racer& r) { return !r.player; });
    auto* car = racer.vehicle->GetComponent<platform::vehicle::VehicleController>();
    // Copied before the fall, because racer is a reference whose count goes on changing.
    const int respawns = racer.respawns;
    const engine::Vector3 here = car->transform().Position();
    car->Teleport({here.x + 40, here.y, here.z}, car->transform().Rotation());
    headless().RunSeconds(3, pace.frameSeconds);
    // Exactly one more: the car is put back once and does not go over again within the 3 seconds.
    EXPECT_EQ(racer.respawns, respawns + 1) << racer.name;
    EXPECT_LT(racer.progress.Offset(), race->track().WidthAt(racer.progress.Covered()) / 2) << racer.name;
}

// Our own short names, never a vehicle's, one line each, the player's marked.
TEST_F(RacePlayTest, TheStandingsListEachRacerByAShortNameOnOneLine) {
    // The name has 23 characters, to put the line limit under strain; the check below looks only
    // for its first word, so the rest may be cut.
    Prefs::SetString(keys::PlayerName, "Bartholomew Fitzwilliam");
    Start(6);
    ASSERT_EQ(DriveToTheEnd(), play::RaceEnd::Finished);
    const std::string standings = play::LiveRace()->panels.standings->text;
    for (int vehicle = 1; vehicle <= core::VehicleCount; ++vehicle)
        EXPECT_EQ(standings.find(race::RaceVehicleName(vehicle)), std::string::npos) << standings;
    std::vector<std::string> lines;
    // Collects only text that ends in a line break: "a\nb\n" gives two lines, while a last line
    // without a break would be dropped and fail the count.
    for (size_t at = 0, end; (end = standings.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(standings.substr(at, end - at));
    ASSERT_EQ(lines.size(), 4u) << standings;
    const auto marked = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        // A search from the end limited to position 0, which makes it a test of how the line
        // begins.
        return line.rfind("> ", 0) == 0 && line.find("Bartholomew") != std::string::npos;
    });
    EXPECT_EQ(marked, 1) << standings;
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 36u) << line;
}

}  // namespace
