/*
 * Checks that the held pedal picks the rider's animation controller and that the rider's lean
 * follows it. The fixture registers two named controllers as resources, builds two pedals and a
 * rider, and connects them. Each test then sets the pedals, lets time run and reads the animator,
 * the pose and the log. The choice is made about once a second, so the tests wait at least that
 * long before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/render/Rendering.h"
#include "engine/resources/Resources.h"
#include "game/rider/AnimationWheelChairController.h"
#include "game/rider/RiderPose.h"
#include "platform/vehicle/PedalControl.h"
#include "support/GameFixture.h"

using engine::GameObject;
using platform::vehicle::PedalControl;

namespace {

class RiderAnimationTest : public GameTest {
  protected:
    // Passing false leaves both controllers out of the resources, so loading them fails.
    // Registration comes before the build, so the controllers can be found from the first frame
    // on.
    void BuildRider(bool withControllers = true) {
        if (withControllers) {
            for (auto path : {AnimationWheelChairController::BrakeController,
                              AnimationWheelChairController::RaceController}) {
                auto controller = std::make_shared<engine::AnimatorController>();
                // The name is the part of the path after its last slash. A path without a slash is
                // kept whole, because npos + 1 wraps round to 0.
                controller->name = std::string(path.substr(path.rfind('/') + 1));
                engine::Resources::Add(std::string(path), controller);
            }
        }
        Build([&] {
            brake = GameObject::Create("Brake")->AddComponent<PedalControl>();
            race = GameObject::Create("Race")->AddComponent<PedalControl>();
            GameObject* rider = GameObject::Create("Rider");
            animator = rider->AddComponent<engine::Animator>();
            auto* controller = rider->AddComponent<AnimationWheelChairController>();
            controller->BrakeBtn = brake->gameObject();
            controller->RaceBtn = race->gameObject();
            pose = rider->AddComponent<RiderPose>();
            pose->animator = animator;
            // The keys must equal the controller names made above, since the lean is looked up by
            // name.
            pose->leanByController = {{"WheelChairSitAnimatorController", 16},
                                      {"CartRayrhiSawari#2Controller", -12}};
        });
        Step();
    }
    // Gives an empty string while the animator has no controller, so tests can compare without a
    // null check.
    std::string ControllerName() const { return animator->controller ? animator->controller->name : ""; }
    // Matches only the start of a line, so whatever follows the lead does not matter.
    long LinesStartingWith(const std::string& lead) {
        auto lines = runtime().log().Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.starts_with(lead); });
    }

    PedalControl* brake = nullptr;
    PedalControl* race = nullptr;
    engine::Animator* animator = nullptr;
    RiderPose* pose = nullptr;
};

TEST_F(RiderAnimationTest, HoldingTheBrakeForThreeSecondsGivesTheBrakeAnimationAboutOnceASecond) {
    BuildRider();
    brake->SetHeld(true);
    // The extra 0.05 seconds keeps the third choice inside the run instead of on its very edge.
    RunSeconds(3.05);
    EXPECT_EQ(ControllerName(), "CartRayrhiSawari#2Controller");
    EXPECT_EQ(LinesStartingWith("RuntimeControllerNameOnBrake = CartRayrhiSawari#2Controller"), 3);
    // The lean set for this controller is -12, and the check accepts a pose up to one degree short
    // of it.
    EXPECT_LT(pose->Lean(), -11.0f) << "the rider sits back";
}

TEST_F(RiderAnimationTest, ThePedalsPickTheAnimationAndTheAcceleratorWinsWhenBothAreHeld) {
    BuildRider();
    struct Case {
        bool brakeHeld, raceHeld;
        const char* controller;
    };
    // The rows share one rider and run in order. The last one expects the brake animation only
    // because the row before it selected that, so reordering them changes the expected names.
    const Case cases[] = {
        {false, true, "WheelChairSitAnimatorController"},
        {true, true, "WheelChairSitAnimatorController"},
        {true, false, "CartRayrhiSawari#2Controller"},
        {false, false, "CartRayrhiSawari#2Controller"},  // neither: the animation stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "brake " << c.brakeHeld << ", accelerator " << c.raceHeld);
        brake->SetHeld(c.brakeHeld);
        race->SetHeld(c.raceHeld);
        RunSeconds(1);
        EXPECT_EQ(ControllerName(), c.controller);
    }
}

TEST_F(RiderAnimationTest, AMissingControllerKeepsTheAnimationAndSaysSoOnce) {
    BuildRider(false);
    race->SetHeld(true);
    // Long enough for a single choice, so exactly one error and one log line are expected.
    RunSeconds(1.05);
    EXPECT_EQ(animator->controller, nullptr);
    EXPECT_EQ(pose->Lean(), 0.0f);
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_NE(ErrorLines()[0].find("WheelChairSitAnimatorController"), std::string::npos);
    EXPECT_EQ(LinesStartingWith("RuntimeControllerNameOnRace = "), 1);
}

}  // namespace
