// Magnet pick-ups: the coin detector they switch on draws coins in; the indicator and its count-down.
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/Time.h"
#include "game/rewards/PickItem.h"
#include "game/rewards/RewardScene.h"
#include "game/rewards/magnet.h"
#include "game/rewards/magnetTimer.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using rewards_test::Coin;
using rewards_test::TriggerSphere;

constexpr float Speed = 10;  // metres a second along +z
constexpr double Frame = 0.02;

class MagnetTest : public RewardTest {
  protected:
    // Drives along +z from where the vehicle is for `seconds`, one physics step a frame.
    void Drive(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / Frame + 0.5); ++frame)
            DriveTo(scene.vehicle->transform().Position() + Vector3{0, 0, Speed * static_cast<float>(Frame)});
    }
    // Five coins beside the road from z, one every 2 metres, within the detector's reach only.
    std::vector<engine::Ref<GameObject>> CoinRow(float z) {
        std::vector<engine::Ref<GameObject>> row;
        for (int i = 0; i < 5; ++i)
            row.emplace_back(Coin({4, 0, z + 2.0f * static_cast<float>(i)}));
        return row;
    }
    static int Left(const std::vector<engine::Ref<GameObject>>& row) {
        int left = 0;
        for (const auto& coin : row)
            left += coin ? 1 : 0;
        return left;
    }
    bool IndicatorShown() { return scene.manager->magnetui.front()->activeSelf(); }

    void AddIndicator(rewards_test::RewardScene& s) {
        GameObject* parent = rewards_test::Hidden("MagnetUI");
        s.manager->magnetuiParent = parent;
        s.manager->magnetui = {rewards_test::Hidden("MagnetIcon", parent)};
    }
};

// The detector is off until the magnet is reached, although the magnet shows from the start: a row
// passed before it stays. The magnet then shows the detector for five seconds: a row passed meanwhile
// flies in and pays; a row passed later stays where it is.
TEST_F(MagnetTest, AMagnetDrawsCoinsInForFiveSecondsAfterItIsReachedOnly) {
    SetBalance(0);
    std::vector<engine::Ref<GameObject>> before, during, after;
    BuildScene([&](rewards_test::RewardScene& s) {
        AddIndicator(s);
        TriggerSphere("Magnet", {0, 0, 30}, "Untagged")->AddComponent<magnet>();  // reached at 2.7 s
        before = CoinRow(8);
        during = CoinRow(40);
        after = CoinRow(100);
    });
    EXPECT_FALSE(scene.detector->activeSelf()) << "off while the magnet waits on the road";
    Drive(2.5);  // past the first row at z 8..16
    EXPECT_EQ(Left(before), 5);
    EXPECT_FALSE(scene.detector->activeSelf());
    Drive(0.5);  // through the magnet
    EXPECT_TRUE(scene.detector->activeSelf());
    EXPECT_FALSE(GameObject::Find("Magnet"));
    Drive(3.0);  // past the second row at z 40..48
    EXPECT_EQ(Left(during), 0);
    EXPECT_EQ(Balance(), 5 * rewards_test::PointsPerPickUp);
    EXPECT_EQ(runtime().log().Count("Coin COIN "), 5u);

    Drive(2.0);  // five seconds after the magnet
    EXPECT_FALSE(scene.detector->activeSelf());
    Drive(4.0);  // past the third row at z 100..108
    EXPECT_EQ(Left(after), 5);
    EXPECT_EQ(Balance(), 5 * rewards_test::PointsPerPickUp);
}

// A coin that has been caught keeps following the vehicle, wherever it goes, until it touches it.
TEST_F(MagnetTest, ACaughtCoinFollowsTheVehicleUntilItTouchesIt) {
    SetBalance(0);
    GameObject* slow = nullptr;
    BuildScene([&](rewards_test::RewardScene& s) {
        s.detector->SetActive(true);
        slow = Coin({4, 0, 0}, 2);
    });
    engine::Ref<GameObject> coin = slow;
    Step(1, Frame);
    ASSERT_TRUE(slow->GetComponent<coinmove>()->moveCoin);
    scene.detector->SetActive(false);
    DriveTo({-30, 0, 0});  // out of the detector's reach; the coin turns after it
    Step(50, Frame);
    EXPECT_LT(slow->transform().Position().x, 4 - 1.9f);
    EXPECT_NEAR(slow->transform().Position().z, 0, 1e-4f);
    DriveTo(slow->transform().Position());
    Step(1, Frame);
    EXPECT_FALSE(coin);
    EXPECT_EQ(Balance(), rewards_test::PointsPerPickUp);
}

// A second magnet picked while the first still runs extends nothing: each keeps its own schedule, so
// the first one's ends switch the detector off after five seconds and the indicator after ten.
TEST_F(MagnetTest, ASecondMagnetBeforeTheFirstEndsKeepsTheFirstSchedules) {
    BuildScene([&](rewards_test::RewardScene& s) {
        AddIndicator(s);
        TriggerSphere("Magnet", {0, 0, 5}, "Untagged")->AddComponent<magnet>();   // reached at 0.2 s
        TriggerSphere("Magnet", {0, 0, 45}, "Untagged")->AddComponent<magnet>();  // at 4.2 s
    });
    Drive(0.5);
    EXPECT_TRUE(IndicatorShown());
    EXPECT_TRUE(scene.manager->magnetuiParent->activeSelf());
    Drive(4.0);
    EXPECT_FALSE(GameObject::Find("Magnet")) << "both picked";
    EXPECT_TRUE(scene.detector->activeSelf());
    Drive(1.0);
    EXPECT_FALSE(scene.detector->activeSelf());
    Drive(4.5);
    EXPECT_TRUE(IndicatorShown());
    Drive(0.5);
    EXPECT_FALSE(IndicatorShown());
    Drive(5.0);
    EXPECT_FALSE(IndicatorShown());
}

// The picker's kind: the detector's box collider goes off ten seconds after the first magnet, and the
// second magnet's own switch-off five seconds later changes nothing.
TEST_F(MagnetTest, PickedMagnetsSwitchTheDetectorOffTenSecondsAfterTheFirst) {
    std::vector<GameObject*> magnets;
    BuildScene([&](rewards_test::RewardScene& s) {
        s.detector->SetActive(true);
        GameObject* picker = GameObject::Create("Picker", s.vehicle);
        auto* reach = picker->AddComponent<engine::SphereCollider>();
        reach->isTrigger = true;
        picker->AddComponent<PickItem>();
        magnets = {TriggerSphere("MagnetA", {0, 0, 5}, "Magnet"),
                   TriggerSphere("MagnetB", {0, 0, 55}, "Magnet")};
    });
    auto* box = scene.detector->GetComponent<engine::BoxCollider>();
    EXPECT_FALSE(box->enabled()) << "off until a magnet is picked";
    Drive(0.5);
    EXPECT_TRUE(box->enabled());
    EXPECT_FALSE(magnets[0]->activeSelf());
    EXPECT_EQ(magnets[0]->tag(), "Untagged");
    Drive(5.0);
    EXPECT_FALSE(magnets[1]->activeSelf());
    Drive(4.5);
    EXPECT_TRUE(box->enabled());
    Drive(0.6);
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(runtime().log().Count("Time to turn off magt"), 1u);
    Drive(5.0);
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(runtime().log().Count("Time to turn off magt"), 2u);
}

// A fall hides and shows the vehicle, picker and all, to respawn it; the picked magnet still ends on
// time, and so does a driven-through one.
TEST_F(MagnetTest, MagnetsPickedBeforeAFallSwitchOffOnTime) {
    GameObject* shown = nullptr;  // the driven-through magnet's detector; the picker has its own
    BuildScene([&](rewards_test::RewardScene& s) {
        AddIndicator(s);
        s.detector->SetActive(true);
        shown = rewards_test::Hidden("ShownDetector", s.vehicle);
        s.manager->carsCoinDetectors = {shown};
        GameObject* picker = GameObject::Create("Picker", s.vehicle);
        picker->AddComponent<engine::SphereCollider>()->isTrigger = true;
        picker->AddComponent<PickItem>();
        TriggerSphere("Picked", {0, 0, 5}, "Magnet");
        TriggerSphere("Magnet", {0, 0, 5}, "Untagged")->AddComponent<magnet>();
    });
    auto* box = scene.detector->GetComponent<engine::BoxCollider>();
    Drive(0.5);
    ASSERT_TRUE(box->enabled());
    ASSERT_TRUE(shown->activeSelf());
    manager().SetCheckpoint(scene.vehicle->transform());
    manager().SpawnToLastCheckpoint(scene.vehicle);
    Step(5, Frame);
    EXPECT_EQ(runtime().log().Count("SpawnToLastCheckpoint"), 1u);
    Drive(5.0);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(box->enabled());
    Drive(5.0);
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(runtime().log().Count("Time to turn off magt"), 1u);
}

// Paused, nothing the magnets started moves on.
TEST_F(MagnetTest, MagnetSchedulesStandStillWhilePaused) {
    BuildScene([&](rewards_test::RewardScene& s) {
        AddIndicator(s);
        TriggerSphere("Magnet", {0, 0, 5}, "Untagged")->AddComponent<magnet>();
    });
    Drive(0.5);
    manager().onPauseBtn();
    Step(1000, Frame);  // twenty seconds of real time
    EXPECT_TRUE(scene.detector->activeSelf());
    EXPECT_TRUE(IndicatorShown());
    manager().onResumeBtn();
    Step(300, Frame);
    EXPECT_FALSE(scene.detector->activeSelf());
    EXPECT_TRUE(IndicatorShown());
    Step(300, Frame);
    EXPECT_FALSE(IndicatorShown());
}

TEST_F(MagnetTest, CountDownReadsWholeSecondsAndFreezesAtZero) {
    magnetTimer* timer = nullptr;
    BuildScene([&](auto&) {
        GameObject* indicator = GameObject::Create("MagnetTimer");
        timer = indicator->AddComponent<magnetTimer>();
        timer->gameTime = 10;
        timer->timerText = GameObject::Create("Text", indicator)->AddComponent<engine::Text>();
        timer->timerSlider = GameObject::Create("Bar", indicator)->AddComponent<engine::Slider>();
    });
    EXPECT_EQ(timer->timerText->text, "0:10");
    EXPECT_FLOAT_EQ(timer->timerSlider->maxValue, 10);
    const struct {
        double after;  // seconds since the previous row
        const char* text;
        float bar;
    } rows[] = {{0.6, "0:09", 9.4f}, {5.0, "0:04", 4.4f}, {4.3, "0:00", 0.1f}, {1.0, "0:00", 0.0f}};
    for (const auto& row : rows) {
        Step(static_cast<int>(row.after / Frame + 0.5), Frame);
        EXPECT_EQ(timer->timerText->text, row.text) << row.after;
        EXPECT_NEAR(timer->timerSlider->value(), row.bar, 0.03f) << row.after;
    }
    EXPECT_TRUE(timer->stopTimer);
    const float frozen = timer->timerSlider->value();
    Step(100, Frame);
    EXPECT_EQ(timer->timerSlider->value(), frozen);
    EXPECT_EQ(timer->timerText->text, "0:00");

    // A later magnet shows the indicator again: it counts its own time.
    timer->gameObject()->SetActive(false);
    timer->gameObject()->SetActive(true);
    Step(static_cast<int>(2.5 / Frame), Frame);
    EXPECT_EQ(timer->timerText->text, "0:07");
    EXPECT_FALSE(timer->stopTimer);
}

}  // namespace
