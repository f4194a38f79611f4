// A level completion with a blueprint reward, through the gameplay controller: the chest panel, the
// pieces, the vehicle it unlocks and the completion dialog after closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/BluePrintManager.h"
#include "game/rewards/BluePrintRewardByLevelWise.h"
#include "game/rewards/BluePrintRewardUI.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Prefs;
namespace keys = core::keys;

// Builds a hidden reward panel with just the two labels these tests read; its picture, name and
// bar stay unset. A null parent puts it at the top of the scene. It has to start inactive, because
// the tests take its activation as the sign that its chest was opened.
BluePrintRewardUI* RewardPanel(const char* name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    auto* panel = object->AddComponent<BluePrintRewardUI>();
    panel->totalvalue = GameObject::Create("Total", object)->AddComponent<engine::Text>();
    panel->xcounttext = GameObject::Create("Count", object)->AddComponent<engine::Text>();
    panel->is_on_level_complte = true;
    object->SetActive(false);
    return panel;
}

// Vehicle 4 needs 6 pieces; levels 3 and 5 each pay 2 of them. The tables come in through the
// start-up hooks, as in the game.
class ChestRewardTest : public GameTest {
  protected:
    // Registered in the constructor, before a test can build a scene. The store and reward table
    // the hooks create are kept across loads, so a second CompleteLevel in the same test meets the
    // same tables and the progress already made.
    ChestRewardTest() {
        runtime().scenes().AddStartupHook([] {
            BluePrintManager::OnRuntimeMethodLoad({{"", "Four", 4, 0, 6}});
        });
        runtime().scenes().AddStartupHook([] {
            BluePrintRewardByLevelWise::OnRuntimeMethodLoad({{"", 3, 4, 2}, {"", 5, 4, 2}});
        });
    }

    // The gameplay scene at `level`, run up to its completion.
    void CompleteLevel(int level) {
        // Saved before the build, so the new scene's controller finds the level whenever it reads
        // it.
        Prefs::SetInt(keys::selected_level_is, level);
        // The pointers belong to the scene about to be replaced. Clearing them makes indices 0 to
        // 2 mean the new chests and keeps old ones from being used.
        chests_.clear();
        Build([&] {
            GameObject* root = GameObject::Create("GameManager");
            manager_ = root->AddComponent<GameManager>();
            GameObject* ui = GameObject::Create("GeneralUI");
            // The manager is handed only GeneralUI, so the dialog has to be a child of it to be
            // found.
            complete_ = GameObject::Create("CompleteDialogue", ui);
            complete_->SetActive(false);
            manager_->GeneralUI = ui;
            manager_->canvas_main = GameObject::Create("Canvas");
            GameObject* chestPanel = GameObject::Create("Select_blueprint");
            chestPanel->SetActive(false);
            manager_->Select_blueprint = chestPanel;
            for (int i = 0; i < 3; ++i) {
                GameObject* chest = GameObject::Create("Chest", chestPanel);
                chest->AddComponent<engine::Image>();
                // The chest pointer is captured by value, because the listener runs long after
                // this loop iteration has ended. It tells the manager which of the three was
                // tapped.
                chest->AddComponent<engine::Button>()->onClick.AddListener(
                    [this, chest] { manager_->blueprint_Ui_clicked(chest); });
                // This has to be the chest's first child, since ChestPanel() fetches it with
                // Child(0).
                RewardPanel("Reward", chest);
                manager_->buttons.push_back(chest);
                chests_.push_back(chest);
            }
            // A separate panel outside the chests. After a tap it must show the same total as the
            // panel of the opened chest.
            levelEnd_ = RewardPanel("Blueprintreward", nullptr);
            manager_->Blueprintreward = levelEnd_->gameObject();
            GameObject* close = GameObject::Create("Close");
            close->SetActive(false);
            close->AddComponent<engine::Button>()->onClick.AddListener(
                [this] { manager_->close_reward_panel_BLUEPRINT(); });
            manager_->blueprnt_close_btn = close;
        });
        // Gives the new scene one step before the completion, so that OnComplete does not run on
        // objects that have only just woken.
        Step();
        manager_->OnComplete();
    }

    void Tap(GameObject* button) { button->GetComponent<engine::Button>()->Click(); }
    // Valid only after CompleteLevel, with an index from 0 to 2; the index is not checked.
    BluePrintRewardUI& ChestPanel(int chest) {
        return *chests_[chest]->Child(0)->GetComponent<BluePrintRewardUI>();
    }
    bool ChestsShown() const { return manager_->Select_blueprint->activeSelf(); }

    GameManager* manager_ = nullptr;
    GameObject* complete_ = nullptr;
    BluePrintRewardUI* levelEnd_ = nullptr;
    std::vector<GameObject*> chests_;
};

TEST_F(ChestRewardTest, AChestPaysItsPiecesOnceAndTheFullBlueprintUnlocksTheVehicle) {
    // With 5 of 6 saved, the 2 pieces of level 3 give a stored 7. That passes the target, so
    // vehicle 4 is unlocked and the number of unlocked vehicles goes from 1 to 2, while the labels
    // stay at 6.
    Prefs::SetInt("FourBluePrint", 5);
    Prefs::SetInt(keys::VehiclesUnlocked, 1);
    CompleteLevel(3);
    ASSERT_TRUE(ChestsShown());
    EXPECT_FALSE(manager_->canvas_main->activeSelf());
    EXPECT_FALSE(complete_->activeSelf()) << "the chest comes before the completion dialog";

    Tap(chests_[1]);
    EXPECT_EQ(Prefs::GetInt("FourBluePrint"), 7);
    EXPECT_EQ(Prefs::GetInt(keys::BluePrintBoolValue(3)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::VehicleNumber(4)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::VehiclesUnlocked), 2);
    EXPECT_TRUE(ChestPanel(1).gameObject()->activeSelf());
    EXPECT_EQ(ChestPanel(1).totalvalue->text, "6 / 6");
    EXPECT_EQ(ChestPanel(1).xcounttext->text, "x6");
    EXPECT_EQ(levelEnd_->totalvalue->text, "6 / 6");
    EXPECT_FALSE(chests_[1]->GetComponent<engine::Button>()->interactable);

    Tap(chests_[2]);
    EXPECT_FALSE(ChestPanel(2).gameObject()->activeSelf()) << "one chest per completion";
    EXPECT_EQ(Prefs::GetInt("FourBluePrint"), 7);

    // Closing brings back what the chest held up: the completion dialog and the main canvas.
    Tap(manager_->blueprnt_close_btn.Get());
    EXPECT_TRUE(complete_->activeSelf());
    EXPECT_TRUE(manager_->canvas_main->activeSelf());

    // Completes the same level again with its flag now at 1, so no reward is found and the dialog
    // appears straight away.
    CompleteLevel(3);
    EXPECT_FALSE(ChestsShown()) << "a paid level shows the ordinary dialog";
    EXPECT_TRUE(complete_->activeSelf());
}

TEST_F(ChestRewardTest, PiecesShortOfTheTargetLeaveTheVehicleLocked) {
    // No count is saved here, so the counter starts at the row's 0 and reaches 2 of 6.
    CompleteLevel(3);
    Tap(chests_[0]);
    EXPECT_EQ(ChestPanel(0).totalvalue->text, "2 / 6");
    EXPECT_EQ(ChestPanel(0).xcounttext->text, "x2");
    EXPECT_EQ(Prefs::GetInt(keys::VehicleNumber(4)), 0);
    // The level counts as paid because pieces were added, even though the vehicle is still locked.
    EXPECT_EQ(Prefs::GetInt(keys::BluePrintBoolValue(3)), 1);
}

TEST_F(ChestRewardTest, AChestForAnAlreadyCompleteBlueprintCountsNoVehicleAgain) {
    // This is the state an earlier unlock leaves behind: 6 of 6 pieces, vehicle 4 marked and two
    // vehicles counted.
    Prefs::SetInt("FourBluePrint", 6);
    Prefs::SetInt(keys::VehicleNumber(4), 1);
    Prefs::SetInt(keys::VehiclesUnlocked, 2);
    for (int completion = 1; completion <= 2; ++completion) {
        SCOPED_TRACE(completion);
        CompleteLevel(5);
        // Nothing was added, so the level stays unpaid and offers its chest again.
        ASSERT_TRUE(ChestsShown());
        Tap(chests_[0]);
        EXPECT_EQ(Prefs::GetInt("FourBluePrint"), 6);
        EXPECT_EQ(Prefs::GetInt(keys::BluePrintBoolValue(5)), 0);
        // A full blueprint must not be taken for a newly completed one. If each chest counted the
        // vehicle again, this would read 3 after the first round and 4 after the second.
        EXPECT_EQ(Prefs::GetInt(keys::VehiclesUnlocked), 2);
    }
}

}  // namespace
