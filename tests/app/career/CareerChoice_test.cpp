/*
 * Checks which career and race levels a save opens, and the exact words of a refusal. A test makes
 * a headless runtime, writes keys into its preferences and then asks the career functions, which
 * are given only the wanted level and must learn the rest from the save.
 */
#include "app/career/CareerChoice.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/PrefsKeys.h"

namespace {

namespace keys = core::keys;
using Save = std::vector<std::pair<std::string, int>>;

void Write(const Save& save) {
    for (const auto& [key, value] : save)
        engine::Prefs::SetInt(key, value);
}

// A save that reached level 61 without its key: the furthest level it names is not open.
TEST(CareerChoiceTest, TheFurthestOpenLevelIsOneTheSaveReallyOpened) {
    engine::HeadlessRuntime headless;
    // RampsUnlocked says 61, but the highest level with a key of its own is 60, so both the
    // refusal and the default have to go by the keys.
    Write({{std::string(keys::EconomyIntialized), 1},
           {keys::RampNumber(1), 1},
           {keys::RampNumber(59), 1},
           {keys::RampNumber(60), 1},
           {std::string(keys::RampsUnlocked), 61}});

    const career::CareerChoice asked = career::ChooseLevelAndVehicle(61, std::nullopt);
    EXPECT_EQ(asked.problem, "level 61 is not open yet; the furthest open level is 60");
    const career::CareerChoice chosen = career::ChooseLevelAndVehicle(std::nullopt, std::nullopt);
    EXPECT_EQ(chosen.problem, std::nullopt);
    EXPECT_EQ(chosen.level, 60);
}

struct RaceCase {
    const char* name;
    Save save;
    int raceLevel;
    // Empty when the level may be played, otherwise the whole refusal, compared word for word.
    std::optional<std::string> problem;
};

// Career level 11 opens race mode, and race levels 1 and 2 have keys, so 2 is the furthest open
// one.
const Save kRacesOpen = {{std::string(keys::EconomyIntialized), 1},
                         {keys::RampNumber(11), 1},
                         {std::string(keys::RampsUnlocked), 11},
                         {keys::RampNumber_Multiplayer(1), 1},
                         {keys::RampNumber_Multiplayer(2), 1}};

// Level 21 is asked with race mode open, so the message about the closed mode cannot stand in for
// the one about the range.
TEST(CareerChoiceTest, ARaceLevelIsPlayedOnlyWhenTheMenuWouldOfferIt) {
    const RaceCase cases[] = {
        {"a fresh save has race mode closed",
         {},
         1,
         "race mode is not open yet: it opens with career level 11; the furthest open level is 1"},
        {"so is a race it has not opened",
         {},
         5,
         "race mode is not open yet: it opens with career level 11; the furthest open level is 1"},
        {"an open race level", kRacesOpen, 2, std::nullopt},
        {"a shut race level", kRacesOpen, 6,
         "race level 6 is not open yet; the furthest open race level is 2"},
        {"no such race level", kRacesOpen, 21, "race level 21 does not exist (1 to 20)"},
    };
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A runtime for each case, so that no row relies on keys written by the one before.
        engine::HeadlessRuntime headless;
        Write(c.save);
        EXPECT_EQ(career::RaceLevelProblem(c.raceLevel), c.problem);
    }
}

}  // namespace
