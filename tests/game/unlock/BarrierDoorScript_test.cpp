/*
 * Checks a door that turns its barrier and shows fireworks when the right kind of body enters its
 * trigger area. BuildDoor makes a door and a visitor with a given tag, Enter moves the visitor in
 * or out and runs one frame, and Angle reads the barrier's turn about y. The last test starts the
 * closing motion directly instead.
 */
#include "game/unlock/BarrierDoorScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UnlockScene.h"
#include "support/GameFixture.h"

namespace {

using namespace unlock_test;

// A door at the origin that turns its barrier from 0 to 270 degrees about y in one second, fireworks
// hidden. Frames of 0.25 s land exactly on quarters of the motion.
class BarrierDoorTest : public GameTest {
  protected:
    void BuildDoor(std::string visitorTag, bool rotate = true) {
        Build([&] {
            door_ = Area("Door")->AddComponent<BarrierDoorScript>();
            door_->Barrier = Object("Barrier");
            door_->isRotate = rotate;
            door_->ToBarrierRotations = {0, 270, 0};
            door_->fireworks = Object("Fireworks", nullptr, false);
            visitor_ = Visitor(visitorTag);
        });
    }
    float Angle() const { return door_->Barrier->transform().LocalEulerAngles().y; }
    void Enter(bool inside) {
        Inside(*visitor_, inside);
        Step(1, 0.25);
    }

    BarrierDoorScript* door_ = nullptr;
    engine::GameObject* visitor_ = nullptr;
};

TEST_F(BarrierDoorTest, ThePlayerOrAnOpponentOpensItInOneSecondOfPlainAngles) {
    // Each tag gets a freshly built door, so the second starts closed again.
    for (const char* tag : {"Player", "AI"}) {
        SCOPED_TRACE(tag);
        BuildDoor(tag);
        Enter(true);
        EXPECT_TRUE(door_->fireworks->activeSelf());
        EXPECT_NEAR(Angle(), 0.0f, 1e-3) << "the first frame shows the start rotation";
        // Each axis moves as a plain number: halfway to 270 is 135, not the short way round.
        for (float expected : {67.5f, 135.0f, 202.5f, 270.0f}) {
            // A quarter of 270 is 67.5 per frame. Turning the short way round would show 315 at
            // the halfway point instead of 135.
            Step(1, 0.25);
            EXPECT_NEAR(Angle(), expected, 1e-2);
        }
    }
}

TEST_F(BarrierDoorTest, OtherBodiesDoNothing) {
    // This tag contains "Player", so it also shows that the whole tag has to match.
    BuildDoor("ThirdPersonPlayer");
    Enter(true);
    Step(4, 0.25);
    EXPECT_FALSE(door_->fireworks->activeSelf());
    EXPECT_NEAR(Angle(), 0.0f, 1e-3);
}

TEST_F(BarrierDoorTest, OverlappingOpeningsAllEndOpen) {
    BuildDoor("Player");
    Enter(true);
    Enter(false);
    Enter(true);
    // The second opening begins half a second into the first. Two seconds let both finish,
    // whichever of them writes the angle last.
    Step(8, 0.25);
    EXPECT_NEAR(Angle(), 270.0f, 1e-2);
    EXPECT_TRUE(door_->fireworks->activeSelf());
}

TEST_F(BarrierDoorTest, WithoutRotationOnlyTheFireworksGoOff) {
    BuildDoor("Player", false);
    // Start and target positions differ, so any sliding would show.
    door_->Barrier->transform().SetLocalPosition({1, 2, 3});
    door_->ToBarrierPositions = {9, 9, 9};
    Enter(true);
    Step(8, 0.25);
    EXPECT_TRUE(door_->fireworks->activeSelf());
    EXPECT_NEAR(Angle(), 0.0f, 1e-3);
    EXPECT_EQ(door_->Barrier->transform().LocalPosition(), (engine::Vector3{1, 2, 3})) << "no sliding";
}

TEST_F(BarrierDoorTest, ClosingReturnsToTheClosedRotationAndNoDurationLandsAtOnce) {
    BuildDoor("Player");
    door_->FromBarrierRotations = {0, 30, 0};
    door_->Barrier->transform().SetLocalEulerAngles({0, 270, 0});
    door_->speed = 0.0f;
    door_->StartCoroutine(door_->CloseBarrier());
    // Read without a frame in between: with a zero duration the whole motion completes inside
    // StartCoroutine.
    EXPECT_NEAR(Angle(), 30.0f, 1e-3);
}

}  // namespace
