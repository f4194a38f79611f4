/*
 * Checks the progress rules through the keys they leave in an in-memory store: the first-run
 * values, the per-level counters, the opening of the next career level and vehicle ownership.
 * Several tests compare the full set of keys, so a value written by mistake fails as surely as a
 * missing one.
 */
#include "game/core/Progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "InstalledStore.h"
#include "game/core/PrefsKeys.h"

namespace {

using namespace core::keys;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class ProgressTest : public core_test::InstalledStore {};

TEST_F(ProgressTest, FirstRunOpensTheFirstLevelVehicleAndRaceButGivesNoCoins) {
    core::WriteFirstRunValues();

    EXPECT_THAT(store_.Keys(),
                UnorderedElementsAre("EconomyIntialized", "FirstTimePlay", "RampNumber_1", "VehicleNumber_1",
                                     "VehiclesUnlocked", "RampsUnlocked", "RampNumber_Multiplayer_1"));
    EXPECT_EQ(store_.GetInt(EconomyIntialized), 1);
    EXPECT_EQ(store_.GetInt(FirstTimePlay), 0);
    EXPECT_EQ(store_.GetInt(RampNumber(1)), 1);
    EXPECT_EQ(store_.GetInt(VehicleNumber(1)), 1);
    EXPECT_EQ(store_.GetInt(VehiclesUnlocked), 1);
    EXPECT_EQ(store_.GetInt(RampsUnlocked), 1);
    EXPECT_EQ(store_.GetInt(RampNumber_Multiplayer(1)), 1);
    // The balance key is absent rather than zero.
    EXPECT_FALSE(store_.HasKey(GameEconomy));
}

TEST_F(ProgressTest, PerLevelValuesResetTheCounters) {
    // A value other than zero shows that the counter is reset, not just created.
    store_.SetInt(ChestCollect, 4);
    core::WritePerLevelValues();
    EXPECT_EQ(store_.GetInt(ChestCollect), 0);
    EXPECT_EQ(store_.GetInt(HitObjectCount), 0);
    EXPECT_EQ(store_.GetInt(SkipFirst), 1);
}

TEST_F(ProgressTest, CompletingTheFurthestLevelOpensTheNextOne) {
    struct Case {
        int furthest;
        int completed;
        bool opens;
    };
    // Replaying level 5 with 9 open changes nothing. Completing 7 with only 3 open moves the
    // furthest level to 8 and writes a key for 8 alone, with none for the levels skipped.
    const Case cases[] = {{1, 1, true}, {12, 12, true}, {60, 60, true}, {9, 5, false}, {3, 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("RampsUnlocked " + std::to_string(c.furthest) + ", completed " +
                     std::to_string(c.completed));
        // The cases share one store, and keys left from an earlier case would break the comparison
        // of the key set.
        store_.DeleteAll();
        store_.SetInt(RampsUnlocked, c.furthest);

        EXPECT_EQ(core::CompleteCareerLevel(c.completed), c.opens);

        if (c.opens) {
            EXPECT_EQ(store_.GetInt(RampsUnlocked), c.completed + 1);
            EXPECT_THAT(store_.Keys(), UnorderedElementsAre("RampsUnlocked", RampNumber(c.completed + 1)));
            EXPECT_EQ(store_.GetInt(RampNumber(c.completed + 1)), 1);
        } else {
            EXPECT_EQ(store_.GetInt(RampsUnlocked), c.furthest);
            EXPECT_THAT(store_.Keys(), ElementsAre("RampsUnlocked"));
        }
    }
}

TEST_F(ProgressTest, OnlyVehicleOneIsOwnedWithoutItsKey) {
    store_.SetInt(VehicleNumber(3), 1);
    store_.SetInt(VehicleNumber(4), 0);
    store_.SetInt(VehicleNumber(0), 1);  // a damaged save: there is no vehicle 0
    struct Case {
        int vehicle;
        bool owned;
    };
    // Vehicle 1 has no key yet is owned, and 4 has a key holding 0 yet is not. Vehicle 0 is
    // refused although its key holds 1, so the number is judged as well as the stored value.
    for (const Case& c :
         {Case{1, true}, Case{2, false}, Case{3, true}, Case{4, false}, Case{0, false}, Case{-1, false}}) {
        EXPECT_EQ(core::VehicleOwned(c.vehicle), c.owned) << "vehicle " << c.vehicle;
    }
}

}  // namespace
