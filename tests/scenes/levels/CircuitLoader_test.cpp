/*
 * Checks that circuit files are read into circuits or refused with a message that names the file,
 * the field and the reason. The shipped files must load, while the refusals start from one small
 * valid circuit that each case spoils in a single place before it is parsed again as text. A last
 * test puts other things where the file should be.
 */
#include "scenes/levels/CircuitLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "scenes/assets/Assets.h"
#include "scenes/levels/CircuitBuilder.h"
#include "support/SpecialFiles.h"

namespace {

using nlohmann::json;
namespace levels = scenes::levels;

// A 300 x 140 m loop with the grid on its last straight.
json SmallCircuit() {
    // Four of these quarter turns make the full circle. The straights between them are 110 + 110
    // against 220, and 60 against 60, so the road ends where it began; with the radius of 40 on
    // both sides that gives 300 by 140.
    json turn = {{"type", "turn"}, {"angle", 90}, {"radius", 40}, {"speed", 60}};
    json grid = json::array();
    // Gives four spots in the order 8/-2.5, 8/2.5, 16/-2.5, 16/2.5, enough for the three opponents
    // and one more racer. The spoiling cases address them by these indexes.
    for (double behind : {8, 16})
        for (double offset : {-2.5, 2.5})
            grid.push_back({{"behind", behind}, {"offset", offset}});
    return {{"race", 3},
            {"width", 14},
            {"segments",
             {{{"type", "straight"}, {"length", 110}, {"speed", 100}},
              turn,
              {{"type", "straight"}, {"length", 60}},
              turn,
              {{"type", "straight"}, {"length", 220}},
              turn,
              {{"type", "straight"}, {"length", 60}},
              turn,
              {{"type", "straight"}, {"length", 110}}}},
            {"grid", grid},
            {"opponents", {"Hot Wheel", "Rally", "Buggy"}}};
}

TEST(CircuitLoaderTest, EveryShippedCircuitLoadsWithAClosedRaceLine) {
    for (int race = 1; race <= levels::kCircuitCount; ++race) {
        levels::CircuitResult loaded = levels::LoadCircuit(scenes::AssetDirectory() / "circuits", race);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        EXPECT_GE(levels::RaceLine(loaded.circuit(), {}).size(), 100u) << race;
    }
}

TEST(CircuitLoaderTest, BadCircuitsAreRefusedWithTheFileTheFieldAndTheReason) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* error;
    };
    // Each message follows from the small circuit's numbers. Lengthening one side from 60 to 70
    // leaves a gap of 10 m, and an offset of 9 lies outside half the width of 14.
    const Case cases[] = {
        {"open path", [](json& c) { c["segments"][2]["length"] = 70; },
         "race03.json: segments: the road must be a closed loop: it ends 10 m from where it began"},
        {"grid on the line", [](json& c) { c["grid"][1]["behind"] = 0; },
         "race03.json: grid[1].behind: must stand behind the finish line, at least 5 m (got 0)"},
        {"grid ahead of the line", [](json& c) { c["grid"][0]["behind"] = -12; },
         "race03.json: grid[0].behind: must stand behind the finish line, at least 5 m (got -12)"},
        {"too few spawn points", [](json& c) { c["grid"].erase(3); },
         "race03.json: grid: must have a spot for each of 4 racers (got 3)"},
        {"a number too large", [](json& c) { c["grid"][2]["offset"] = "@"; },
         "race03.json: grid[2].offset: number is too large to be read"},
        {"a grid spot off the road", [](json& c) { c["grid"][2]["offset"] = 9; },
         "race03.json: grid[2].offset: must leave the car on the road"},
        {"opponents at a crawl", [](json& c) { c["opponentPace"] = 0.2; },
         "race03.json: opponentPace: must be between 0.5 and 1.5 (got 0.2)"},
    };
    for (const Case& c : cases) {
        json circuit = SmallCircuit();
        // The circuit must be accepted before it is spoilt, so that the refusal can be put down to
        // the one change.
        ASSERT_TRUE(levels::ParseCircuit(circuit.dump(), "race03.json").ok());
        c.spoil(circuit);
        std::string text = circuit.dump();
        // JSON has no NaN or infinity: what a file can hold instead is a number past any double.
        if (size_t at = text.find("\"@\""); at != std::string::npos)
            text.replace(at, 3, "1e999");
        levels::CircuitResult result = levels::ParseCircuit(text, "race03.json");
        ASSERT_FALSE(result.ok()) << c.what;
        // Searching backwards from position 0 can match at the start alone, so this tests a prefix
        // and the message may go on after it.
        EXPECT_EQ(result.error().rfind(c.error, 0), 0u) << c.what << ": " << result.error();
    }
    EXPECT_EQ(levels::ParseCircuit("{\"race\": NaN}", "race03.json").error().rfind("race03.json: line 1", 0),
              0u);
}

TEST(CircuitLoaderTest, SaysWhatStandsInPlaceOfACircuitFile) {
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / "circuits" / "race03.json";
    for (const test_support::SpecialFile& kind : test_support::SpecialFiles()) {
        test_support::PutSpecialFile(kind, file);
        EXPECT_EQ(levels::LoadCircuitFile(file).error(),
                  std::string("race03.json: (file): ") + kind.named + ", not a circuit file");
    }
    std::filesystem::remove_all(file.parent_path());
}

}  // namespace
