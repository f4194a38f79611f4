// The checkpoint's points pop-up pays when its real-time wait ends, also while the game is paused.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/gameplay/CheckPointsScript.h"
#include "game/rewards/RewardScene.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The box built here spans z 27.5 to 32.5, while the vehicle starts at the origin with its front
// at z 2, so nothing is crossed until a test drives there.
constexpr Vector3 CheckpointAt{0, 0, 30};

class PointsPopUpTest : public RewardTest {
  protected:
    // The balance is written before the scene is built, so whatever reads it while starting
    // already sees 100.
    void BuildCheckpoint() {
        SetBalance(100);
        BuildScene([](auto&) {
            GameObject* checkpoint = GameObject::Create("Checkpoint");
            checkpoint->transform().SetPosition(CheckpointAt);
            auto* box = checkpoint->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = {5, 5, 5};
            checkpoint->AddComponent<CheckPointsScript>();
        });
    }
    // Dereferences the scene's pointer, so it may be called only after BuildCheckpoint.
    points_pop_up& PopUp() { return *scene.pointsPopUp->GetComponent<points_pop_up>(); }
    std::string PopUpText() { return scene.pointsPopUp->GetComponent<engine::Text>()->text; }
    // Frames while paused: game time stands still, real time runs.
    void StepRealTime(double seconds) { Step(static_cast<int>(seconds / 0.02 + 0.5), 0.02); }
};

TEST_F(PointsPopUpTest, ACheckpointPassedJustBeforePausingPaysWhenItsRealTimeWaitEnds) {
    BuildCheckpoint();
    DriveTo(CheckpointAt);
    EXPECT_TRUE(scene.pointsPopUp->activeSelf());
    EXPECT_EQ(PopUpText(), "+25");
    EXPECT_EQ(Balance(), 100) << "paid when the pop-up ends, not when the checkpoint is crossed";

    manager().onPauseBtn();
    ASSERT_EQ(engine::Time::TimeScale(), 0.0);
    // One second is short of the 1.2 second wait. The next 0.3 brings the total to about 1.3, just
    // past it.
    StepRealTime(1.0);
    EXPECT_EQ(Balance(), 100);
    StepRealTime(0.3);

    EXPECT_EQ(Balance(), 125);
    EXPECT_EQ(PopUp().totalPoints, 125);
    EXPECT_EQ(scene.counter->text, "125");
    EXPECT_EQ(scene.coinLabel->text, "125");
    EXPECT_TRUE(scene.particles->activeSelf());
    EXPECT_EQ(PopUpText(), "");
    EXPECT_FALSE(scene.pointsPopUp->activeSelf());
    EXPECT_EQ(PassSounds(), 1u);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0);
}

// Hiding the pop-up before its wait ends cancels the payment; showing it again starts a new wait.
TEST_F(PointsPopUpTest, HidingThePopUpEarlyPaysNothingUntilItShowsAgain) {
    BuildCheckpoint();
    DriveTo(CheckpointAt);
    // Halfway through the wait. The two seconds that follow would be ample for a wait that had
    // survived the hiding.
    StepRealTime(0.6);
    scene.pointsPopUp->SetActive(false);
    StepRealTime(2.0);
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(PopUpText(), "+25");
    EXPECT_EQ(PassSounds(), 0u);

    scene.pointsPopUp->SetActive(true);
    // If the wait had resumed from 0.6 seconds it would end within this second, so the unchanged
    // balance shows that it began again from zero.
    StepRealTime(1.0);
    EXPECT_EQ(Balance(), 100);
    StepRealTime(0.3);
    EXPECT_EQ(Balance(), 125);
}

}  // namespace
