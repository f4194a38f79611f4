/*
 * Checks how a level starts and what runs while it is played: the choice of ramp, vehicle, sky and
 * music, the countdown, the start hint and the events reported. A test writes preferences and the
 * manager's static fields, builds the level so that start-up reads them, then advances time and
 * compares the scene with the expected state. Those static fields are not tied to one scene, which
 * the tests use both to imitate arriving from a previous level and to check that the music moves
 * on. Content missing from the scene must produce an error line and leave the level running.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameplayScene.h"
#include "platform/vehicle/VehicleController.h"

using engine::GameObject;
using gameplay_test::EventTexts;
namespace keys = core::keys;

namespace {

// The level number as stored, the level actually played after correction, and the ramp it is
// played on.
struct LevelCase {
    int storedLevel;
    int level;
    int ramp;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << "stored level " << c.storedLevel;
}

class GameManagerLevelTest : public GameplayTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(GameManagerLevelTest, ALevelStartsOnItsRampWithFreshCounters) {
    const LevelCase c = GetParam();
    SetKey(keys::selected_level_is, c.storedLevel);
    SetKey(keys::ChestCollect, 4);
    SetKey(keys::GameEconomy, 1234);
    // Time is stopped before the build to prove that starting a level sets it running again, as
    // after leaving a paused one.
    engine::Time::SetTimeScale(0);
    BuildLevel();

    EXPECT_EQ(manager().rampNum, c.level);
    // Exactly one of the twenty ramps may be active, so each is compared with the expected number
    // rather than checking the right one alone.
    for (int ramp = 1; ramp <= 20; ++ramp)
        EXPECT_EQ(scene.Ramp(ramp)->activeSelf(), ramp == c.ramp) << "ramp " << ramp;
    EXPECT_TRUE(runtime().log().Contains("Ramp Number: " + std::to_string(c.ramp)));
    EXPECT_FALSE(scene.selectionRamps->activeSelf());
    EXPECT_EQ(manager().level_number_text->text, std::to_string(c.level));
    EXPECT_TRUE(manager().collectable_text->gameObject()->activeSelf());
    EXPECT_EQ(scene.coinLabel->text, "1234");

    EXPECT_EQ(Key(keys::ChestCollect), 0);
    EXPECT_EQ(Key(keys::HitObjectCount), 0);
    EXPECT_EQ(Key(keys::SkipFirst), 1);
    EXPECT_EQ(TimeScale(), 1.0);
    EXPECT_FALSE(scene.traffic->activeSelf());
    EXPECT_EQ(EventTexts(), std::vector<std::string>{"Vehicle Selection"});
    EXPECT_EQ(gameplay_test::BannersCreated(), 1);
    // The first level after the program starts plays track index 1.
    EXPECT_EQ(scene.PlayingTrack(), 1);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// Levels below 1 are played as level 1. Higher levels reuse the twenty ramps in a cycle: 27 falls
// on ramp 7, 40 on ramp 20, and 41 starts again at ramp 1 while keeping its own level number.
INSTANTIATE_TEST_SUITE_P(Levels, GameManagerLevelTest,
                         ::testing::Values(LevelCase{0, 1, 1}, LevelCase{-3, 1, 1}, LevelCase{27, 27, 7},
                                           LevelCase{40, 40, 20}, LevelCase{41, 41, 1}));

TEST_F(GameplayTest, TheStartHintShowsAfterASecondUnlessTheLevelCameFromNext) {
    BuildLevel();
    // The two waits end at 0.9 and 1.1 seconds, either side of the one-second delay. No vehicle is
    // placed, as the player starts on foot.
    RunSeconds(0.9);
    EXPECT_FALSE(scene.startHint->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(scene.startHint->activeSelf());
    EXPECT_FALSE(scene.Vehicle(1)->activeSelf());
}

// The vehicle number left from the previous level, whether its ownership key is set, and whether
// the new level should put the player in it.
struct FromNextCase {
    const char* name;
    int vehicleChosenLast;
    bool owned;  // its "VehicleNumber_" key reads 1
    bool placed;
};

void PrintTo(const FromNextCase& c, std::ostream* out) {
    *out << c.name;
}

class FromNextTest : public GameplayTest, public ::testing::WithParamInterface<FromNextCase> {};

// After Next or Restart the vehicle chosen last is placed at once; a Restart before any vehicle was
// taken, or after walking into a locked vehicle's area, starts on foot like a fresh level.
TEST_P(FromNextTest, ALevelFromNextPlacesOnlyAnOwnedVehicleTheSceneHas) {
    const FromNextCase c = GetParam();
    SetKey(keys::selected_level_is, 3);
    if (c.owned)
        SetKey(keys::VehicleNumber(c.vehicleChosenLast), 1);
    // These are static fields read when the level starts, so they have to be set before the build.
    GameManager::from_next = true;
    GameManager::VehicleNum = c.vehicleChosenLast;
    BuildLevel();

    // A placed vehicle stands at the start of ramp 3 and the level's start event is sent at once.
    // On foot, the vehicle stays unset, the walking camera and character are active, and only the
    // selection event is sent.
    if (c.placed) {
        GameObject* vehicle = scene.Vehicle(c.vehicleChosenLast);
        EXPECT_TRUE(vehicle->activeSelf());
        EXPECT_EQ(manager().currentVehicle.Get(), vehicle);
        EXPECT_EQ(vehicle->transform().Position(), gameplay_test::RampStart(3));
        EXPECT_TRUE(scene.vehicleControls->activeSelf());
        EXPECT_EQ(EventTexts(), (std::vector<std::string>{"Vehicle Selection", "Mode Career Level 3 Start"}));
    } else {
        for (int number = 1; number <= 3; ++number)
            EXPECT_FALSE(scene.Vehicle(number)->activeSelf()) << "vehicle " << number;
        EXPECT_EQ(manager().currentVehicle.Get(), nullptr);
        EXPECT_TRUE(scene.thirdPersonCamera->activeSelf());
        EXPECT_TRUE(manager().ThirdPersonCharacter->activeSelf());
        EXPECT_FALSE(scene.vehicleCamera->activeSelf());
        EXPECT_FALSE(scene.vehicleControls->activeSelf());
        EXPECT_FALSE(manager().isCheckpoint);
        EXPECT_EQ(EventTexts(), std::vector<std::string>{"Vehicle Selection"});
    }
    // The wait passes the hint's one-second delay, so a hint that is still hidden was suppressed
    // and not merely late.
    RunSeconds(1.1);
    EXPECT_EQ(scene.startHint->activeSelf(), !c.placed);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// Vehicle 1 needs no ownership key. Number 0 means none was taken, and number 7 is owned but has
// no object in the scene, so both start on foot without an error line.
INSTANTIATE_TEST_SUITE_P(VehicleChosenLast, FromNextTest,
                         ::testing::Values(FromNextCase{"vehicle 1 without its key", 1, false, true},
                                           FromNextCase{"an owned vehicle", 2, true, true},
                                           FromNextCase{"a locked vehicle", 2, false, false},
                                           FromNextCase{"no vehicle taken yet", 0, false, false},
                                           FromNextCase{"an owned vehicle the scene lacks", 7, true, false}));

TEST_F(GameplayTest, TheCountdownShowsMinutesAndSecondsThenFreezesAtZero) {
    BuildLevel([](GameplayScene& s) { s.manager->gameTime = 125.5f; });
    // The fraction is dropped and seconds are padded to two digits: 125.5 is 2 minutes and 5
    // seconds, shown as 2:05. The slider keeps the full 125.5 as its maximum.
    EXPECT_EQ(manager().timerTxt->text, "2:05");
    EXPECT_FLOAT_EQ(manager().timerSlider->maxValue, 125.5f);

    // A pause stops it.
    engine::Time::SetTimeScale(0);
    Step(120);
    EXPECT_EQ(manager().timerTxt->text, "2:05");
    engine::Time::SetTimeScale(1);

    // About 0.1 seconds are left here, which already reads 0:00. The countdown then stops without
    // moving the slider to zero, opening the failure dialog or halting time.
    RunSeconds(125.4);
    EXPECT_EQ(manager().timerTxt->text, "0:00");
    RunSeconds(1);
    EXPECT_TRUE(manager().stopTimer);
    EXPECT_EQ(manager().timerTxt->text, "0:00");
    EXPECT_GT(manager().timerSlider->value(), 0.0f);
    EXPECT_FALSE(scene.Dialog("FailDialogue")->activeSelf());
    EXPECT_EQ(TimeScale(), 1.0);
}

TEST_F(GameplayTest, MusicMovesOnEachLevelAndFiveSwitchesComeBackToTheSameTrack) {
    BuildLevel();
    ASSERT_EQ(scene.PlayingTrack(), 1);
    std::vector<int> played;
    // There are five tracks, numbered 0 to 4, so the index wraps from 4 to 0 and the fifth switch
    // returns to track 1.
    for (int i = 0; i < 5; ++i) {
        manager().BGMaudioSwitch();
        played.push_back(scene.PlayingTrack());
    }
    EXPECT_EQ(played, (std::vector<int>{2, 3, 4, 0, 1}));

    // The track index outlives the scene: the next level plays the one after.
    BuildLevel();
    EXPECT_EQ(scene.PlayingTrack(), 2);
}

TEST_F(GameplayTest, ParkingMutesTheMusicForFiveSecondsOfGameTime) {
    BuildLevel();
    engine::AudioSource* track = scene.PlayingTrackSource();
    ASSERT_NE(track, nullptr);
    manager().StartCoroutine(manager().PauseBGMAndPlay(5));
    EXPECT_TRUE(scene.bgm->mute);
    EXPECT_TRUE(track->mute);
    engine::Time::SetTimeScale(0);
    // With time scale at zero these 600 steps must not use up any of the five seconds. The waits
    // that follow reach 4.9 and then 5.1 seconds of game time.
    Step(600);
    EXPECT_TRUE(track->mute);
    engine::Time::SetTimeScale(1);
    RunSeconds(4.9);
    EXPECT_TRUE(track->mute);
    RunSeconds(0.2);
    EXPECT_FALSE(scene.bgm->mute);
    EXPECT_FALSE(track->mute);
}

TEST_F(GameplayTest, WhatTheSceneLacksIsSkippedWithOneErrorLine) {
    SetKey(keys::map_is, 2);
    SetKey(keys::selected_level_is, 20);
    // Map 2 points past a list holding one sky, and ramp 20 is the child at index 19, which is
    // detached here. The track list is cut to two entries, so the first track, index 1, still
    // plays and only the next switch runs past the end.
    BuildLevel([](GameplayScene& s) {
        s.manager->skyboxes = {engine::Material::Make("day", engine::Color::White())};
        s.manager->audioManager5.resize(2);
        s.ramps->Child(19)->SetParent(nullptr);
    });
    // No sky for map 2, no ramp 20.
    EXPECT_EQ(ErrorLines().size(), 2u);
    // A missing sky leaves none set; the level does not fall back to the first one in the list.
    EXPECT_EQ(engine::RenderSettings::Current().skybox, nullptr);

    manager().BGMaudioSwitch();  // track 2 of a list of two
    EXPECT_EQ(ErrorLines().size(), 3u);
    EXPECT_EQ(scene.PlayingTrack(), -1);
}

TEST_F(GameplayTest, TheSkyFollowsTheMap) {
    SetKey(keys::map_is, 1);
    auto night = engine::Material::Make("night", engine::Color::Black());
    BuildLevel([&](GameplayScene& s) {
        s.manager->skyboxes = {engine::Material::Make("day", engine::Color::White()), night};
    });
    // The map number is a zero-based index into the list, so map 1 takes the second material.
    EXPECT_EQ(engine::RenderSettings::Current().skybox, night);
}

TEST_F(GameplayTest, ASecondControllerRemovesItself) {
    // The copy is added while the first controller already exists. The first must remain the
    // instance, and the copy's whole object must be gone, not just its component.
    BuildLevel([](GameplayScene&) { engine::GameObject::Create("Copy")->AddComponent<GameManager>(); });
    EXPECT_EQ(GameManager::instance.Value().Get(), &manager());
    EXPECT_EQ(engine::HeadlessRuntime::FindPath("Copy"), nullptr);
}

TEST_F(GameplayTest, TheVehiclePackageWritesThePlayersSpeedAndActiveVehicleIntoTheController) {
    BuildLevel([](GameplayScene& s) {
        s.manager->speedText = engine::GameObject::Create("Speed")->AddComponent<engine::Text>();
    });
    engine::GameObject* player = engine::GameObject::Create("Player's car");
    engine::GameObject* opponent = engine::GameObject::Create("Opponent's car");
    manager().currentVehicle = player;
    auto& hooks = platform::vehicle::VehicleHooks::Current();
    // The speed hook is called directly below, so the test stops here if the controller did not
    // install it.
    ASSERT_TRUE(hooks.speedText && hooks.controllerActivated);
    player->SetTag("Player_Vehicle");
    opponent->SetTag("AI");
    hooks.speedText(*player, "87 KM/H");
    EXPECT_EQ(manager().speedText->text, "87 KM/H");
    // An opponent's car steps after the player's and must not overwrite the speedometer.
    hooks.speedText(*opponent, "125 KM/H");
    EXPECT_EQ(manager().speedText->text, "87 KM/H");
}

// The clamped level is the one the events name and the finish opens after: no level 25, no level 21.
TEST_F(GameplayTest, AStoredRaceLevelOutOfRangeIsReportedAsTheLevelPlayed) {
    SetKey(keys::mode_is, 1);
    SetKey(keys::selected_multi_level_is, 25);
    BuildLevel([](GameplayScene&) {});
    // The stored 25 is limited to 20, the last race level. Finishing it must not write a key for
    // level 21, and no event may mention the stored number.
    manager().OnComplete_multi();
    const std::vector<std::string> events = EventTexts();
    for (const char* event : {"Mode Multiplayer Level 20 Start", "Mode Multiplayer Level 20 Completed"})
        EXPECT_NE(std::find(events.begin(), events.end(), event), events.end()) << event;
    for (const std::string& event : events)
        EXPECT_EQ(event.find("25"), std::string::npos) << event;
    EXPECT_FALSE(engine::Prefs::HasKey(std::string(keys::RampNumber_Multiplayer(21))));
}

TEST_F(GameplayTest, RaceModeStartsWithoutTheCountdown) {
    SetKey(keys::mode_is, 1);
    SetKey(keys::selected_multi_level_is, 7);
    // The timer object is created active, so finding it inactive shows that the race start hid it.
    // A level within range is kept as stored, and the start event is sent without waiting for a
    // vehicle to be chosen.
    BuildLevel([](GameplayScene& s) { s.manager->TimeGO = engine::GameObject::Create("Timer"); });
    EXPECT_EQ(manager().level_number, 7);
    EXPECT_FALSE(manager().TimeGO->activeSelf());
    EXPECT_EQ(EventTexts(), std::vector<std::string>{"Mode Multiplayer Level 7 Start"});
}

}  // namespace
