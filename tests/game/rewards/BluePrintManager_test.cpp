/*
 * Tests the blueprint store, which keeps one piece counter per row in Prefs, under the row's name
 * followed by "BluePrint", and derives a completeness flag from it. A typical test writes
 * counters, builds a scene whose store wakes and reads them, then calls the store and compares
 * Prefs with the row. Adding pieces also reaches the reward table: the level made pending by
 * CheckForReward is marked paid only if the add found an incomplete row. Status answers go to a
 * StatusProbe object, which records them in order.
 */
#include "game/rewards/BluePrintManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "StatusProbe.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "game/core/PrefsKeys.h"
#include "game/rewards/BluePrintRewardByLevelWise.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using rewards_test::StatusProbe;

class BluePrintStoreTest : public GameTest {
  protected:
    // A store with these rows (and a reward table with a row for level 9) and a status receiver.
    BluePrintManager& BuildStore(std::vector<BluePrints> rows, bool testingMode = false) {
        Build([&] {
            store_ = GameObject::Create("Store")->AddComponent<BluePrintManager>();
            // Rows and TestingMode are set after AddComponent but must still take part in the
            // seeding. This works because the scene's components wake only after the Build
            // callback has assigned them.
            store_->PlayerBluePrints = std::move(rows);
            store_->TestingMode = testingMode;
            rewards_ = GameObject::Create("Rewards")->AddComponent<BluePrintRewardByLevelWise>();
            // Level 9 pays 1 piece of vehicle 2. Tests that want this level marked as paid must
            // make it pending first.
            rewards_->RewardsOnLevel = {{"", 9, 2, 1}};
            probe_ = GameObject::Create("Receiver")->AddComponent<StatusProbe>();
        });
        return *store_;
    }

    BluePrintManager* store_ = nullptr;
    BluePrintRewardByLevelWise* rewards_ = nullptr;
    StatusProbe* probe_ = nullptr;
};

TEST_F(BluePrintStoreTest, TheStartupHookAdoptsTheFirstScenesStoreAndKeepsIt) {
    // The hook has to be registered before the build, because it runs as part of the scene load.
    runtime().scenes().AddStartupHook([] { BluePrintManager::OnRuntimeMethodLoad(); });
    BuildStore({{"", "Two", 2, 1, 5}});
    EXPECT_EQ(BluePrintManager::Instance.Value().Get(), store_);
    EXPECT_EQ(store_->gameObject()->name(), "BluePrintManager");
    EXPECT_EQ(Prefs::GetInt("TwoBluePrint"), 1) << "woken with the scene";

    // BuildStore overwrites store_, so the first store's pointer is saved here for the comparison
    // after the second load.
    BluePrintManager* first = store_;
    // Uses id 2 again, but with target 1 instead of 5, so a final value of 5 can come only from
    // the first store.
    BuildStore({{"", "Other", 2, 0, 1}});
    Step();
    EXPECT_EQ(BluePrintManager::Instance.Value().Get(), first) << "kept across the load";
    EXPECT_EQ(BluePrintManager::Instance->GetBluePrintFinalValueById(2), 5);
    EXPECT_EQ(GameObject::Find("Store"), nullptr) << "the next scene's copy removed itself";
    EXPECT_FALSE(Prefs::HasKey("OtherBluePrint"));
}

// Reads the store while it wakes; made before the store, so it wakes first among the scene's objects.
class EarlyReader : public engine::Behaviour {
  public:
    int seen = 0;
    // Needs Instance to be set and the counter for id 3 to be seeded already. A counter whose key
    // is absent would read as -1, not as the row's starting 2.
    void Awake() override { seen = BluePrintManager::Instance->GetBluePrintValueById(3); }
};

TEST_F(BluePrintStoreTest, TheAdoptedStoreIsAwakeBeforeObjectsAheadOfItInTheScene) {
    runtime().scenes().AddStartupHook([] { BluePrintManager::OnRuntimeMethodLoad(); });
    EarlyReader* reader = nullptr;
    Build([&] {
        reader = GameObject::Create("Reader")->AddComponent<EarlyReader>();
        GameObject::Create("Store")->AddComponent<BluePrintManager>()->PlayerBluePrints = {
            {"", "Three", 3, 2, 4}};
    });
    EXPECT_EQ(reader->seen, 2) << "the store had seeded its counter";
}

TEST_F(BluePrintStoreTest, WithoutAStoreInTheSceneTheHookCreatesOneWithTheGivenRows) {
    runtime().scenes().AddStartupHook([] { BluePrintManager::OnRuntimeMethodLoad({{"", "Six", 6, 2, 4}}); });
    // The scene has no store component, so the hook must fall back on the rows passed to it. The
    // later build checks that a created store survives a load just as an adopted one does.
    Build([] { GameObject::Create("Scenery"); });
    BluePrintManager* store = BluePrintManager::Instance.Value().Get();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->gameObject()->name(), "BluePrintManager");
    EXPECT_EQ(store->GetBluePrintValueById(6), 2);
    Build([] { GameObject::Create("Next scene"); });
    EXPECT_EQ(BluePrintManager::Instance.Value().Get(), store);
}

TEST_F(BluePrintStoreTest, WakeSeedsOnlyAbsentCountersAndRebuildsCompleteness) {
    // Only this counter exists before waking, so its row's starting 0 must be ignored. The stored
    // 7 stays, 7 against a target of 5 makes the row complete, and a read gives 5.
    Prefs::SetInt("ThreeBluePrint", 7);
    BluePrintManager& store = BuildStore({
        {"", "Two", 2, 0, 5},    // new: seeded, not complete
        {"", "Three", 3, 0, 5},  // saved past the target
        {"", "Four", 4, 6, 5},   // starts complete
    });
    EXPECT_EQ(Prefs::GetInt("TwoBluePrint"), 0);
    EXPECT_EQ(Prefs::GetInt("ThreeBluePrint"), 7);
    EXPECT_EQ(Prefs::GetInt("FourBluePrint"), 6);
    EXPECT_FALSE(store.PlayerBluePrints[0].IsValueCompleted);
    EXPECT_TRUE(store.PlayerBluePrints[1].IsValueCompleted);
    EXPECT_TRUE(store.PlayerBluePrints[2].IsValueCompleted);
    EXPECT_EQ(store.GetBluePrintValueById(3), 5) << "reads are clamped to the target";
}

TEST_F(BluePrintStoreTest, TestingModeFillsEveryBlueprint) {
    // The second row starts at 9 with a target of 8 and must end at 8, so testing mode writes the
    // target itself and not the larger of the two.
    BluePrintManager& store = BuildStore({{"", "Two", 2, 0, 5}, {"", "Three", 3, 9, 8}}, true);
    EXPECT_EQ(Prefs::GetInt("TwoBluePrint"), 5);
    EXPECT_EQ(Prefs::GetInt("ThreeBluePrint"), 8);
    store.GetBluePrintStatusById(2, probe_->gameObject());
    store.GetBluePrintStatusById(3, probe_->gameObject());
    EXPECT_EQ(probe_->received, (std::vector<bool>{true, true}));
}

TEST_F(BluePrintStoreTest, AddingPiecesToAnIncompleteBlueprintPaysThePendingLevel) {
    Prefs::SetInt("TwoBluePrint", 3);
    BluePrintManager& store = BuildStore({{"", "Two", 2, 0, 5}});
    // Makes level 9 pending. Without this the add below would have no level to mark as paid.
    rewards_->CheckForReward(9);

    store.SetBluePrintValueByID(2, 4);
    EXPECT_EQ(Prefs::GetInt("TwoBluePrint"), 7) << "no upper bound when written";
    EXPECT_TRUE(store.PlayerBluePrints[0].IsValueCompleted);
    EXPECT_EQ(store.GetBluePrintValueById(2), 5);
    // Holds the clamped count as well, not the 7 that was stored.
    EXPECT_EQ(store.LocalVarToReturn, 5);
    EXPECT_EQ(Prefs::GetInt(core::keys::BluePrintBoolValue(9)), 1);
}

TEST_F(BluePrintStoreTest, AddsThatFindNoIncompleteRowChangeNothing) {
    Prefs::SetInt("FullBluePrint", 6);
    BluePrintManager& store = BuildStore({{"", "Full", 2, 0, 6}, {"", "Keyless", 3, 0, 6}});
    // Deleted only after the build, since waking would have seeded the key again.
    Prefs::DeleteKey("KeylessBluePrint");
    rewards_->CheckForReward(9);

    store.SetBluePrintValueByID(2, 3);  // complete already
    store.SetBluePrintValueByID(3, 3);  // its counter key is gone
    store.SetBluePrintValueByID(8, 3);  // no row
    EXPECT_EQ(Prefs::GetInt("FullBluePrint"), 6);
    EXPECT_FALSE(Prefs::HasKey("KeylessBluePrint"));
    EXPECT_EQ(Prefs::GetInt(core::keys::BluePrintBoolValue(9)), 0) << "the level reward stays pending";
    // A count that cannot be read is -1, whether the key or the row is missing, while an unknown
    // id has a target of 0.
    EXPECT_EQ(store.GetBluePrintValueById(3), -1);
    EXPECT_EQ(store.GetBluePrintValueById(8), -1);
    EXPECT_EQ(store.GetBluePrintFinalValueById(3), 6) << "the target does not need the key";
    EXPECT_EQ(store.GetBluePrintFinalValueById(8), 0);
}

TEST_F(BluePrintStoreTest, AHugeAddStopsAtTheLargestStoredValue) {
    // INT_MAX - 1 plus 5 would overflow an int, so the sum has to be limited before it is stored.
    // The target is INT_MAX too, which makes the limited value complete the row.
    Prefs::SetInt("BigBluePrint", INT_MAX - 1);
    BluePrintManager& store = BuildStore({{"", "Big", 2, 0, INT_MAX}});
    store.SetBluePrintValueByID(2, 5);
    EXPECT_EQ(Prefs::GetInt("BigBluePrint"), INT_MAX);
    EXPECT_TRUE(store.PlayerBluePrints[0].IsValueCompleted);
}

TEST_F(BluePrintStoreTest, StatusByNameIsJudgedFromTheStoreAndAWrongKeyIsLogged) {
    BluePrintManager& store = BuildStore({{"", "Two", 2, 0, 5}});
    Prefs::SetInt("TwoBluePrint", 5);  // ahead of the flag rebuilt at wake
    Prefs::SetInt("StrayBluePrint", 1);
    runtime().log().Clear();

    store.GetBluePrintStatusByName("TwoBluePrint", probe_->gameObject());
    store.GetBluePrintStatusByName("StrayBluePrint", probe_->gameObject());
    store.GetBluePrintStatusByName("NopeBluePrint", probe_->gameObject());
    store.GetBluePrintStatusById(2, probe_->gameObject());

    // Four requests give two answers. By name, the counter of 5 against 5 gives true; by id, the
    // flag left from waking still gives false. A key without a row sends and logs nothing, and an
    // absent key sends nothing but logs one error.
    EXPECT_EQ(probe_->received, (std::vector<bool>{true, false}));
    EXPECT_EQ(runtime().log().Lines(),
              std::vector<std::string>{"Wrong String given to Check = NopeBluePrint"});
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(BluePrintStoreTest, StatusRequestsForAMissingTargetOrIdSendNothing) {
    BluePrintManager& store = BuildStore({{"", "Two", 2, 5, 5}});
    // A Ref can be passed on after its object is destroyed. The raw probe_ must not be used once
    // the step below has run.
    engine::Ref<GameObject> gone = probe_->gameObject();
    GameObject::Destroy(gone.Get());
    Step();
    runtime().log().Clear();
    store.GetBluePrintStatusById(2, gone);
    store.GetBluePrintStatusByName("TwoBluePrint", gone);
    store.GetBluePrintStatusById(2, nullptr);
    EXPECT_TRUE(runtime().log().Lines().empty());
}

}  // namespace
