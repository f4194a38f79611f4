/*
 * Checks what happens when a level ends: the vehicle is stopped at the end point, coins are paid,
 * the next level opens, blueprint chests are offered and the completion dialog appears. Tests
 * write the stored preferences first, then build the level, then either park a simulated vehicle
 * in the trigger or call the manager's completion method directly. Results are read back from the
 * preferences, the dialog texts and the event log. The level clock and its text format are covered
 * as well, since the dialog shows the time taken.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UserInterface.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameplayScene.h"
#include "game/gameplay/VehicleParkingScript.h"
#include "game/gameplay/time_calculate.h"
#include "game/rewards/BluePrintManager.h"
#include "game/rewards/BluePrintRewardByLevelWise.h"
#include "game/rewards/BluePrintRewardUI.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTuning.h"

using engine::GameObject;
using engine::Vector3;
using gameplay_test::EventTexts;
using platform::vehicle::VehicleController;
namespace keys = core::keys;

namespace {

// The vehicle settles at the origin, 60 units short of this point and well outside the trigger, so
// parking begins only when Park moves it here.
constexpr Vector3 EndPointAt{0, 0, 60};

class CompletionTest : public GameplayTest {
  protected:
    // The prize is read from the dialog's text, so the level must be built with AddCompletionTexts
    // and completed first; std::stoi throws on text that holds no number.
    int Prize() { return std::stoi(manager().randomcoins->text); }
    bool Shown(std::string_view dialog) { return scene.Dialog(dialog)->activeSelf(); }

    // Completion dialog texts live in the scene.
    static void AddCompletionTexts(GameplayScene& s) {
        s.manager->randomcoins = GameObject::Create("Prize")->AddComponent<engine::Text>();
        s.manager->GamePointsText = GameObject::Create("Points")->AddComponent<engine::Text>();
        s.manager->time_taken = GameObject::Create("TimeTaken")->AddComponent<engine::Text>();
    }
};

// A drivable vehicle 1 on a floor and the end point's trigger ahead of it.
class ParkingTest : public CompletionTest {
  protected:
    // Mode 0 is the career and mode 1 a race. Level 12 is both the level played and the furthest
    // one open, so completing it in the career has to open level 13. The starting 50 coins make
    // any payment visible. The preferences are written before the build so that the level starts
    // from them.
    void BuildParking(int mode) {
        SetKey(keys::mode_is, mode);
        SetKey(keys::selected_level_is, 12);
        SetKey(keys::RampsUnlocked, 12);
        SetKey(keys::GameEconomy, 50);
        GameManager::VehicleNum = 1;
        BuildLevel([this](GameplayScene& s) {
            AddCompletionTexts(s);
            s.manager->OnParkingPoints = 100;
            auto floor = std::make_shared<engine::Mesh>();
            floor->vertices = {{-200, 0, -200}, {200, 0, -200}, {200, 0, 200}, {-200, 0, 200}};
            // Both triangles are wound so that the cross product of their first two edges points
            // up along +y, the side the vehicle lands on.
            floor->indices = {0, 2, 1, 0, 3, 2};
            GameObject::Create("Floor")->AddComponent<engine::MeshCollider>()->mesh = floor;

            GameObject* vehicle = s.Vehicle(1);
            vehicle->SetActive(true);
            vehicle->SetTag("Player_Vehicle");
            vehicle->transform().SetPosition({0, 1, 0});
            vehicle->GetComponent<engine::Rigidbody>()->SetUseGravity(true);
            car = vehicle->AddComponent<VehicleController>();
            car->tuning = *platform::vehicle::PresetTuning(1);
            GameObject* body = GameObject::Create("Body", vehicle);
            body->SetTag("Player");
            body->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.2f, 4.0f};

            GameObject* end = GameObject::Create("EndPoint");
            end->transform().SetPosition(EndPointAt);
            auto* box = end->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = {10, 6, 10};
            // The sound starts disabled and the confetti inactive, so finding them on later proves
            // that parking switched them on.
            auto* sound = end->AddComponent<engine::AudioSource>();
            sound->SetEnabled(false);
            parking = end->AddComponent<VehicleParkingScript>();
            parking->celebrationObjects = celebration = GameObject::Create("Confetti");
            celebration->SetActive(false);
        });
        RunSeconds(1);  // settle on the floor
    }

    // Places the vehicle one unit above the end point, inside the 10 by 6 by 10 trigger, then runs
    // two physics steps so the overlap is noticed. The 0.04 seconds they take count towards the
    // delays measured afterwards.
    void Park() {
        car->Teleport(EndPointAt + Vector3{0, 1, 0}, {});
        Step(2, 0.02);
    }

    VehicleController* car = nullptr;
    VehicleParkingScript* parking = nullptr;
    GameObject* celebration = nullptr;
};

// The waits bracket two delays. After Park the vehicle is checked at about 0.99 and 1.09 seconds,
// around the moment it is frozen, and at about 1.94 and 2.04 seconds, around the moment the level
// completes.
TEST_F(ParkingTest, ParkingInTheCareerStopsThenPaysAndCompletesTwoSecondsLater) {
    BuildParking(0);
    manager().isParking = true;
    Park();
    EXPECT_TRUE(celebration->activeSelf());
    EXPECT_FALSE(car->engineRunning());
    EXPECT_EQ(car->Model()->Brake(), 1.0f);
    EXPECT_TRUE(scene.bgm->mute);
    EXPECT_TRUE(parking->GetComponent<engine::AudioSource>()->enabled());

    // The engine is off and the brake fully on at once, but the body stays dynamic for the first
    // second, so it can still come to rest by physics.
    RunSeconds(0.95);
    EXPECT_FALSE(car->isKinematic());
    RunSeconds(0.1);
    EXPECT_TRUE(car->isKinematic());
    EXPECT_EQ(car->Model()->HandBrake(), 1.0f);
    EXPECT_EQ(car->Model()->Clutch(), 1.0f);
    RunSeconds(0.85);
    EXPECT_FALSE(Shown("CompleteDialogue"));
    EXPECT_EQ(Key(keys::GameEconomy), 50);

    RunSeconds(0.1);
    EXPECT_TRUE(manager().is_race_end);
    EXPECT_FALSE(manager().isParking);
    EXPECT_TRUE(Shown("CompleteDialogue"));
    EXPECT_EQ(TimeScale(), 0.0);
    // 50 coins at the start, 100 for parking and the random-looking prize shown in the dialog. The
    // stored balance, the dialog's total and the coin label must all agree on the sum.
    const int balance = 50 + 100 + Prize();
    EXPECT_EQ(Key(keys::GameEconomy), balance);
    EXPECT_EQ(manager().GamePointsText->text, std::to_string(balance));
    EXPECT_EQ(scene.coinLabel->text, std::to_string(balance));
    EXPECT_EQ(EventTexts().back(), "Mode Career Level 12 Completed");
    EXPECT_EQ(Key(keys::RampsUnlocked), 13);
    EXPECT_EQ(Key(keys::RampNumber(13)), 1);
    EXPECT_FALSE(scene.vehicleSound->activeSelf());
}

// A race freezes the vehicle later than the career does, between about 1.54 and 2.14 seconds after
// parking. The further three seconds leave ample time for a payment or a completion to show up if
// one were started.
TEST_F(ParkingTest, ParkingInARaceHoldsTheVehicleButNeitherPaysNorCompletes) {
    BuildParking(1);
    Park();
    EXPECT_FALSE(car->engineRunning());
    RunSeconds(1.5);
    EXPECT_FALSE(car->isKinematic());
    RunSeconds(0.6);
    EXPECT_TRUE(car->isKinematic());
    RunSeconds(3);
    EXPECT_EQ(Key(keys::GameEconomy), 50);
    EXPECT_FALSE(Shown("CompleteDialogue"));
    EXPECT_FALSE(manager().is_race_end);
    EXPECT_EQ(TimeScale(), 1.0);
}

// The level being completed, the furthest level stored as open beforehand, and the furthest one
// expected afterwards.
struct UnlockCase {
    int level;
    int furthest;
    int furthestAfter;
};

// GoogleTest finds this overload by argument type and uses it to describe the parameter in test
// output instead of dumping its bytes.
void PrintTo(const UnlockCase& c, std::ostream* out) {
    *out << "level " << c.level << " with " << c.furthest << " open";
}

class UnlockTest : public CompletionTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, CompletingTheFurthestLevelOpensTheNextOne) {
    const UnlockCase c = GetParam();
    SetKey(keys::selected_level_is, c.level);
    SetKey(keys::RampsUnlocked, c.furthest);
    BuildLevel(AddCompletionTexts);
    manager().OnComplete();

    EXPECT_EQ(Key(keys::RampsUnlocked), c.furthestAfter);
    // The next level's own key is written only when progress advances. Completing level 5 with 9
    // open leaves the furthest at 9 and key 6 unset, while completing 12 with 12 open sets key 13.
    EXPECT_EQ(Key(keys::RampNumber(c.level + 1)), c.furthestAfter > c.furthest ? 1 : 0);
    EXPECT_GE(Prize(), 300);
    EXPECT_LE(Prize(), 499);
    // No balance was stored, so it starts at zero and the prize is all it holds.
    EXPECT_EQ(Key(keys::GameEconomy), Prize());
}

// Covers the furthest level, a replay of an earlier one, a level as high as 60, and a first level
// played with nothing stored as open, where 0 moves straight to 2.
INSTANTIATE_TEST_SUITE_P(Levels, UnlockTest,
                         ::testing::Values(UnlockCase{12, 12, 13}, UnlockCase{5, 9, 9},
                                           UnlockCase{60, 60, 61}, UnlockCase{1, 0, 2}));

TEST_F(CompletionTest, CompletionRunsOnceAndOnlyHidesTheMusicAfterwards) {
    // Only 47 coins fit below the 32-bit maximum of 2147483647, less than the smallest prize of
    // 300, so a plain addition would overflow.
    SetKey(keys::GameEconomy, 2147483600);  // near the top: the prize saturates
    BuildLevel(AddCompletionTexts);
    const int banners = gameplay_test::BannersCreated();
    manager().OnComplete();
    EXPECT_EQ(Key(keys::GameEconomy), 2147483647);
    EXPECT_EQ(gameplay_test::BannersCreated(), banners + 1);
    EXPECT_EQ(scene.PlayingTrack(), -1);

    // The music is switched back on by hand so that the second completion has something to hide.
    // That is its only effect: the ramp log line, the event and the banner all keep their count
    // from the first call.
    scene.music[GameManager::curr]->SetActive(true);
    manager().OnComplete();
    EXPECT_EQ(scene.PlayingTrack(), -1);
    EXPECT_EQ(runtime().log().Count("Ramp Number: 1"), 1u);
    const auto events = EventTexts();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Mode Career Level 0 Completed"), 1);
    EXPECT_EQ(gameplay_test::BannersCreated(), banners + 1);
}

TEST_F(CompletionTest, PrizesStayWithin300To499) {
    // One completion would show a single prize, so a hundred fresh levels are completed to sample
    // the range. Clearing the balance keeps one round's coins out of the next.
    for (int level = 0; level < 100; ++level) {
        SetKey(keys::GameEconomy, 0);
        BuildLevel(AddCompletionTexts);
        manager().OnComplete();
        ASSERT_GE(Prize(), 300);
        ASSERT_LE(Prize(), 499);
    }
}

TEST(FormatTime, MinutesSecondsAndHundredths) {
    // 83.45 seconds is 1 minute, 23 seconds and 45 hundredths. Minutes never roll over into hours,
    // so 3600 seconds reads 60:00:00, and a negative time reads as zero.
    const std::pair<float, const char*> cases[] = {
        {83.45f, "01:23:45"}, {5.0f, "00:05:00"},    {0.0f, "00:00:00"},
        {59.99f, "00:59:99"}, {3600.0f, "60:00:00"}, {-1.0f, "00:00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(time_calculate::FormatTime(seconds), text) << seconds;
}

TEST_F(CompletionTest, TheLevelClockStopsWhenTheDrivingEndsAndTheDialogShowsIt) {
    BuildLevel(AddCompletionTexts);
    auto* clock = GameObject::Create("Clock")->AddComponent<time_calculate>();
    clock->currentLapTime_Text = GameObject::Create("ClockText")->AddComponent<engine::Text>();
    // Twenty steps of 0.25 make exactly 5 seconds, because 0.25 has no rounding error in binary.
    // The same stretch after the race end flag is set must add nothing, and the dialog then shows
    // the stopped time.
    Step(20, 0.25);
    EXPECT_EQ(clock->currentLapTime_Text->text, "00:05:00");
    manager().is_race_end = true;
    Step(20, 0.25);
    EXPECT_EQ(clock->currentLapTime_Text->text, "00:05:00");
    manager().OnComplete();
    EXPECT_EQ(manager().time_taken->text, "00:05:00");
}

// Rows: level 3 pays 2 pieces of vehicle 4, whose blueprint needs 6.
class ChestTest : public CompletionTest, public ::testing::WithParamInterface<int> {
  protected:
    // With 0 pieces before, the reward brings the total to 2 and the blueprint stays incomplete.
    // With 5 it reaches 7, past the 6 needed, and the vehicle is unlocked.
    void BuildChests(int piecesBefore) {
        SetKey(keys::selected_level_is, 3);
        SetKey("Car4BluePrint", piecesBefore);
        BuildLevel([](GameplayScene& s) {
            AddCompletionTexts(s);
            auto* store = GameObject::Create("BluePrintManager")->AddComponent<BluePrintManager>();
            store->PlayerBluePrints = {BluePrints{"Car 4", "Car4", 4, 0, 6, false}};
            auto* rewards = GameObject::Create("Rewards")->AddComponent<BluePrintRewardByLevelWise>();
            rewards->RewardsOnLevel = {LevelNoAndRewardQuantity{"level 3", 3, 4, 2, false}};

            GameManager& m = *s.manager;
            m.canvas_main = GameObject::Create("CanvasMain");
            m.carrewardobj = GameObject::Create("CarReward");
            m.blueprnt_close_btn = gameplay_test::Hidden("Close");
            m.Blueprintreward = gameplay_test::Hidden("RewardPanel");
            Panel(*m.Blueprintreward.Get());
            m.Select_blueprint = gameplay_test::Hidden("Chests");
            for (int i = 0; i < 2; ++i) {
                GameObject* chest = GameObject::Create("Chest" + std::to_string(i), m.Select_blueprint.Get());
                chest->AddComponent<engine::RectTransform>();
                chest->AddComponent<engine::Image>();
                // The listener calls the manager with the chest itself, so a simulated tap goes
                // through the button's own checks before reaching the handler.
                chest->AddComponent<engine::Button>()->onClick.AddListener(
                    [chest] { GameManager::instance->blueprint_Ui_clicked(chest); });
                Panel(*gameplay_test::Hidden("Reward", chest));
                m.buttons.push_back(chest);
            }
        });
    }
    // Ten entries in each list leave room for vehicle 4 to be looked up by its number. The hidden
    // panel needs its own total text, which the reward fills in.
    static void Panel(GameObject& object) {
        auto* panel = object.AddComponent<BluePrintRewardUI>();
        panel->carimages.assign(10, "car");
        panel->carnames.assign(10, "Car");
        panel->totalvalue = GameObject::Create("Total", &object)->AddComponent<engine::Text>();
    }
    GameObject* Chest(int i) { return manager().Select_blueprint->Child(i); }
};

TEST_P(ChestTest, ADueBlueprintRewardOpensTheChestsFirst) {
    const int piecesBefore = GetParam();
    BuildChests(piecesBefore);
    const int banners = gameplay_test::BannersCreated();
    manager().OnComplete();
    // While the chests are open they replace the main canvas, and both the completion dialog and
    // its banner are held back.
    EXPECT_TRUE(manager().Select_blueprint->activeSelf());
    EXPECT_FALSE(manager().canvas_main->activeSelf());
    EXPECT_FALSE(Shown("CompleteDialogue"));
    EXPECT_EQ(gameplay_test::BannersCreated(), banners);

    ASSERT_TRUE(engine::UserInterface::Tap(*Chest(0)).ok);
    EXPECT_EQ(Key("Car4BluePrint"), piecesBefore + 2);
    EXPECT_EQ(Key("3BluePrintBoolValue"), 1);
    // The pair holds the vehicle number and then the number of pieces received.
    EXPECT_EQ(manager().blueprint_received, std::make_pair(4, 2));
    EXPECT_TRUE(manager().blueprnt_close_btn->activeSelf());
    EXPECT_TRUE(manager().Blueprintreward->activeSelf());
    // The shown count is capped at the number needed although the stored one is not: 5 + 2 is
    // stored as 7 but reads 6 / 6.
    const std::string shown = std::to_string(std::min(piecesBefore + 2, 6)) + " / 6";
    EXPECT_EQ(manager().Blueprintreward->GetComponent<BluePrintRewardUI>()->totalvalue->text, shown);
    EXPECT_TRUE(Chest(0)->Child(0)->activeSelf());
    EXPECT_FALSE(Chest(0)->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(Chest(0)->GetComponent<engine::Image>()->enabled());

    const bool complete = piecesBefore + 2 >= 6;
    EXPECT_EQ(manager().is_blue_avail, complete);
    EXPECT_EQ(Key(keys::VehicleNumber(4)), complete ? 1 : 0);
    EXPECT_EQ(Key(keys::VehiclesUnlocked), complete ? 1 : 0);

    // One chest per completion.
    EXPECT_FALSE(engine::UserInterface::Tap(*Chest(1)).ok);
    // The tap above fails at the button, so the handler is also called directly to prove that it
    // refuses a second chest by itself. The second reward stays hidden and the stored pieces do
    // not change.
    manager().blueprint_Ui_clicked(Chest(1));
    EXPECT_FALSE(Chest(1)->Child(0)->activeSelf());
    EXPECT_EQ(Key("Car4BluePrint"), piecesBefore + 2);

    manager().close_final();
    EXPECT_FALSE(manager().carrewardobj->activeSelf());
    EXPECT_TRUE(manager().canvas_main->activeSelf());
    EXPECT_TRUE(Shown("CompleteDialogue"));
}

// One start value leaves the blueprint short and the other overshoots it, which gives both
// outcomes of the unlock.
INSTANTIATE_TEST_SUITE_P(PiecesBefore, ChestTest, ::testing::Values(0, 5));

TEST_F(CompletionTest, TheRewardPanelStandsInForTheDialogUntilClosed) {
    BuildLevel(
        [](GameplayScene& s) { s.manager->Reward_panel_level_complete = gameplay_test::Hidden("Reward"); });
    // The dialog is shown by hand so the test can see the reward panel hide it and closing the
    // panel bring it back, without completing a level.
    scene.Dialog("CompleteDialogue")->SetActive(true);
    manager().show_level_complete_reward_panel();
    EXPECT_FALSE(Shown("CompleteDialogue"));
    EXPECT_TRUE(manager().Reward_panel_level_complete->activeSelf());
    manager().off_Reward_panel();
    EXPECT_TRUE(Shown("CompleteDialogue"));
    EXPECT_FALSE(manager().Reward_panel_level_complete->activeSelf());
}

}  // namespace
