#include "scenes/players/PlayerRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>

#include <filesystem>
#include <memory>

#include "engine/runtime/HeadlessRuntime.h"
#include "platform/analytics_sdk/Analytics.h"
#include "platform/racing/RaceManager.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/play/RacePlay.h"
#include "scenes/replays/ReplayPlayer.h"

namespace {

namespace players = scenes::players;
using engine::HeadlessRuntime;

std::unique_ptr<HeadlessRuntime> FreshRuntime(unsigned seed) {
    engine::RuntimeOptions options;
    options.seed = seed;
    auto headless = std::make_unique<HeadlessRuntime>(options);
    platform::ConnectPlatformServices(headless->runtime());
    scenes::RegisterBuildList(headless->runtime());
    platform::analytics::Analytics::Instance().Initialize(std::nullopt);
    return headless;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines)
        joined += line + "\n";
    return joined;
}

TEST(PlayerRunTest, EachPlayerWalksToTheCarDrivesAndEndsTheRunWithEveryInvariantHolding) {
    struct Case {
        const players::PlayerSkill& skill;
        bool race;
        int level;
        unsigned seed;
        bool mustComplete;
    };
    // A few seeds of the first and last courses and races per player: the short version of the report.
    const Case cases[] = {
        {players::Expert(), false, 1, 1, true},
        {players::Expert(), false, 20, 2, true},
        // Past the twentieth level the courses come round again: ramp 5's coins are level 25's.
        {players::Expert(), false, 25, 1, true},
        {players::Expert(), true, 1, 3, true},
        {players::Expert(), true, 20, 1, true},
        {players::Average(), false, 1, 2, true},
        {players::Average(), false, 20, 3, true},
        {players::Average(), true, 1, 4, true},
        {players::Average(), true, 20, 5, true},
        {players::Novice(), false, 1, 3, false},
        {players::Novice(), false, 20, 1, false},
        {players::Novice(), true, 1, 6, false},
        {players::Novice(), true, 20, 2, false},
        // Falls 17 times, takes 14 revives and completes the level after 518 s.
        {players::Novice(), false, 3, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill.name + (c.race ? " race " : " level ") + std::to_string(c.level));
        auto headless = FreshRuntime(c.seed);
        players::PlayerRunOptions options;
        options.skill = c.skill;
        options.seed = c.seed;
        options.race = c.race;
        options.level = c.level;
        const players::PlayerRunReport report = players::PlayOnce(*headless, options);
        EXPECT_TRUE(report.violations.empty()) << Lines(report.violations);
        EXPECT_NE(report.outcome, "the run did not end");
        if (c.mustComplete) {
            EXPECT_TRUE(report.completed) << report.outcome;
        }
        if (c.race && report.completed) {
            EXPECT_GE(report.place, 1);
        }
    }
}

// Runs in which a finished opponent swerved from a car parked in its lane over the road's edge.
TEST(PlayerRunTest, OpponentsComingInBehindAParkedCarStopInTheirLane) {
    for (unsigned seed : {3u, 26u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto headless = FreshRuntime(seed);
        players::PlayerRunOptions options;
        options.skill = players::Average();
        options.seed = seed;
        options.race = true;
        options.level = 8;
        const players::PlayerRunReport report = players::PlayOnce(*headless, options);
        ASSERT_TRUE(report.completed) << report.outcome;
        // The player is in first: the opponents come in behind the parked car after the run's end.
        const auto& racers = scenes::play::LiveRace()->racers();
        const auto allIn = [&racers] {
            return std::all_of(racers.begin(), racers.end(),
                               [](const auto& racer) { return racer.finished; });
        };
        for (int frame = 0; frame < 90 * 30 && !allIn(); ++frame)
            headless->Step(1, 1.0 / 30.0);
        for (const platform::racing::Racer& racer : racers) {
            EXPECT_TRUE(racer.finished) << racer.name;
            // The player's own car, handed to the race kit at full speed, may still leave the road on
            // its run-out and be put back: that is its hand-over, not the opponents' way of stopping.
            if (!racer.player) {
                EXPECT_EQ(racer.respawns, 0) << racer.name;
            }
        }
    }
}

TEST(PlayerRunTest, ANovicesRunRecordedAsAReplayPlaysBackToTheSameState) {
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("novice-" + std::to_string(getpid()) + ".replay");
    players::PlayerRunReport first;
    {
        auto headless = FreshRuntime(7);
        first = players::PlayOnce(*headless,
                                  {players::Novice(), 7, false, 1, 1, 1.0 / 30.0, file.string(), true});
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    auto again = FreshRuntime(99);
    scenes::replays::ReplayOpenResult opened = scenes::replays::ReplayPlayer::Open(file);
    ASSERT_TRUE(opened.ok()) << opened.problem;
    ASSERT_EQ(opened.player->Start(again->runtime()), "");
    while (!opened.player->Done())
        again->Step(1, opened.player->replay().header.frameSeconds);
    EXPECT_TRUE(opened.player->Verdict().matched) << opened.player->Verdict().line;
    std::filesystem::remove(file);
}

}  // namespace
