/*
 * Tests the table that says which level pays which blueprint pieces and keeps one paid flag per
 * level in Prefs, under the key from BluePrintBoolValue. Waking seeds absent flags with 0 and
 * copies saved ones into the rows. Asking about an unpaid level that has a row makes it pending,
 * and RewardGivenSaveBool then marks the pending level as paid, so the question has to come before
 * the payment. GiveRewardDetails is separate: it delivers a vehicle and a piece count to the
 * GameManager's object.
 */
#include "game/rewards/BluePrintRewardByLevelWise.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "support/GameFixture.h"

namespace {

using core::keys::BluePrintBoolValue;
using engine::GameObject;
using engine::Prefs;

class RewardTableTest : public GameTest {
  protected:
    BluePrintRewardByLevelWise& BuildTable(std::vector<LevelNoAndRewardQuantity> rows) {
        Build([&] {
            table_ = GameObject::Create("Rewards")->AddComponent<BluePrintRewardByLevelWise>();
            table_->RewardsOnLevel = std::move(rows);
        });
        return *table_;
    }
    BluePrintRewardByLevelWise* table_ = nullptr;
};

TEST_F(RewardTableTest, TheStartupHookCreatesAKeptTableWhenTheSceneHasNone) {
    runtime().scenes().AddStartupHook([] {
        BluePrintRewardByLevelWise::OnRuntimeMethodLoad({{"", 4, 2, 1}});
    });
    Build([] { GameObject::Create("Scenery"); });
    BluePrintRewardByLevelWise* table = BluePrintRewardByLevelWise::Instance.Value().Get();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->gameObject()->name(), "BluePrintRewardByLevelWise");
    // The default of -1 tells a flag seeded with 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt(BluePrintBoolValue(4), -1), 0);
    Build([] { GameObject::Create("Next scene"); });
    EXPECT_EQ(BluePrintRewardByLevelWise::Instance.Value().Get(), table);
}

TEST_F(RewardTableTest, WakeSeedsUnpaidFlagsAndReadsAnyNonZeroAsPaid) {
    Prefs::SetInt(BluePrintBoolValue(5), 1);
    // Waking must treat this 7 as paid and also leave it stored as 7, not rewrite it as 1.
    Prefs::SetInt(BluePrintBoolValue(6), 7);
    BluePrintRewardByLevelWise& table = BuildTable({{"", 3, 2, 1}, {"", 5, 2, 1}, {"", 6, 2, 1}});
    EXPECT_TRUE(Prefs::HasKey(BluePrintBoolValue(3)));
    EXPECT_EQ(Prefs::GetInt(BluePrintBoolValue(3)), 0);
    EXPECT_EQ(Prefs::GetInt(BluePrintBoolValue(6)), 7);
    EXPECT_FALSE(table.RewardsOnLevel[0].IsRewardGivenOnThisLevel);
    EXPECT_TRUE(table.RewardsOnLevel[1].IsRewardGivenOnThisLevel);
    EXPECT_TRUE(table.RewardsOnLevel[2].IsRewardGivenOnThisLevel);
}

TEST_F(RewardTableTest, OnlyAnUnpaidLevelWithARowHasARewardAndBecomesPending) {
    Prefs::SetInt(BluePrintBoolValue(5), 1);
    BluePrintRewardByLevelWise& table = BuildTable({{"", 3, 2, 1}, {"", 5, 2, 1}});
    struct Case {
        int level;
        bool reward;
        int pending;
    };
    // The cases share one table, so their order matters. Level 3 becomes pending first; level 4
    // has no row and level 5 is already paid, and both refusals must leave the 3 in place.
    for (const Case& c : {Case{3, true, 3}, Case{4, false, 3}, Case{5, false, 3}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(table.IsthereAnyRewardTogiveOrNot(c.level), c.reward);
        EXPECT_EQ(table.LocalBoolValue, c.reward);
        EXPECT_EQ(table.SaveRequesterLevelNumber, c.pending);
    }
}

TEST_F(RewardTableTest, PayingMarksThePendingLevelForGood) {
    BluePrintRewardByLevelWise& table = BuildTable({{"", 3, 2, 1}});
    table.RewardGivenSaveBool();  // nothing pending yet: level 0 has no row
    EXPECT_EQ(Prefs::GetInt(BluePrintBoolValue(3)), 0);
    EXPECT_FALSE(Prefs::HasKey(BluePrintBoolValue(0)));

    ASSERT_TRUE(table.IsthereAnyRewardTogiveOrNot(3));
    table.RewardGivenSaveBool();
    EXPECT_EQ(Prefs::GetInt(BluePrintBoolValue(3)), 1);
    // The saved flag is what refuses a second reward, as the pending level is not cleared by the
    // payment.
    EXPECT_FALSE(table.IsthereAnyRewardTogiveOrNot(3));
    EXPECT_EQ(table.SaveRequesterLevelNumber, 3) << "kept after payment";
}

TEST_F(RewardTableTest, TheDetailsComeFromTheLastRowOfTheLevelOrAreZero) {
    GameManager* manager = nullptr;
    BluePrintRewardByLevelWise* table = nullptr;
    Build([&] {
        table = GameObject::Create("Rewards")->AddComponent<BluePrintRewardByLevelWise>();
        // Level 3 has two rows, and the expected answer is vehicle 4 with 6 pieces from the later
        // one, not vehicle 2 with 1.
        table->RewardsOnLevel = {{"", 3, 2, 1}, {"", 3, 4, 6}, {"", 7, 5, 2}};
        manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    });
    struct Case {
        int level;
        std::pair<int, int> reward;
    };
    for (const Case& c : {Case{3, {4, 6}}, Case{7, {5, 2}}, Case{8, {0, 0}}}) {
        SCOPED_TRACE(c.level);
        // Overwritten before each call, so the {0, 0} expected for level 8 proves that zeros were
        // really delivered.
        manager->blueprint_received = {-1, -1};
        table->GiveRewardDetails(manager->gameObject(), c.level);
        EXPECT_EQ(manager->blueprint_received, c.reward);
    }
}

}  // namespace
