/*
 * Checks small components that move, turn, scale or place objects. The slider tests compare
 * positions against the game clock, the rotator tests compare the forward direction after a known
 * time, and the last test lets several builder components on one object do their work in a single
 * step. Fields are filled in while the scene is built, before the components first run. A default
 * step counts as one sixtieth of a second, so 60 of them make a second.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/resources/Resources.h"
#include "game/props/AutoRotate.h"
#include "game/props/change_size.h"
#include "game/props/move_towards.h"
#include "game/props/position_asigner.h"
#include "game/props/spectators_insert.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class MoversTest : public GameTest {};

// A slider from x 0 to x 100 made active at a given game clock, with a period of 20 s. The clock runs on
// across the cases.
TEST_F(MoversTest, ASliderTakesItsPhaseFromTheGameClock) {
    struct Case {
        double clock;
        float x;  // after one frame
    };
    // The numbers follow an eased curve, 3t² - 2t³ of the way. At 5 s of 20, t is 0.25, and 0.1875
    // - 0.03125 = 0.15625 gives x 15.625; halfway gives 50. At 30 s the slider is on its way back
    // and at 50 again.
    for (const Case c : {Case{0, 0}, Case{5, 15.625f}, Case{10, 50}, Case{20, 100}, Case{30, 50}}) {
        GameObject* slider = nullptr;
        Build([&] {
            slider = GameObject::Create("Slider");
            // Kept hidden while the clock runs up to the case's time.
            slider->SetActive(false);
            auto* mover = slider->AddComponent<move_towards>();
            GameObject* end = GameObject::Create("FarEnd");
            end->transform().SetPosition({100, 0, 0});
            mover->farEnd = end;
        });
        // Runs to one frame short of the wanted clock, and the step below supplies that last
        // frame. The time already passed in earlier cases is subtracted.
        RunSeconds(c.clock - engine::Time::GameTime() - 1.0 / 60);
        // A slider that timed itself from this moment would stand near 0 in each case; only one
        // that reads the game clock lands on the table's values.
        slider->SetActive(true);
        Step();
        // At its steepest the curve covers 7.5 units a second, or 0.125 a frame, so the tolerance
        // of 0.5 absorbs a frame of difference.
        EXPECT_NEAR(slider->transform().Position().x, c.x, 0.5f) << "clock " << c.clock;
    }
}

TEST_F(MoversTest, ASliderThatReachesItsFarEndHidesItself) {
    GameObject* slider = nullptr;
    Build([&] {
        slider = GameObject::Create("Slider");
        auto* mover = slider->AddComponent<move_towards>();
        GameObject* end = GameObject::Create("FarEnd");
        // The end is only half a unit away, near enough to count as reached in the first frame.
        end->transform().SetPosition({0.5f, 0, 0});
        mover->farEnd = end;
    });
    Step();
    EXPECT_FALSE(slider->activeSelf());
}

TEST_F(MoversTest, RotatorsTurnByTheSecondInTheirFrame) {
    struct Case {
        AutoRotate::Space space;
        Vector3 tilt;      // the object's own rotation
        Vector3 expected;  // forward after one second
    };
    // Tilted a quarter turn about z, its own y axis lies along the world's x.
    const Case cases[] = {
        {AutoRotate::Space::Self, {0, 0, 90}, {0, 1, 0}},
        {AutoRotate::Space::World, {0, 0, 90}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        GameObject* fan = nullptr;
        Build([&] {
            fan = GameObject::Create("Fan");
            fan->transform().SetEulerAngles(c.tilt);
            auto* rotate = fan->AddComponent<AutoRotate>();
            // 45 degrees times a speed of 2 is 90 degrees a second, so the 60 frames below make a
            // quarter turn. About the world's y this takes forward from z to x. About the object's
            // own y it also ends on the object's x, which the tilt has turned to the world's y.
            rotate->rotation = {0, 45, 0};
            rotate->speed = 2;
            rotate->space = c.space;
        });
        Step(60);
        const Vector3 forward = fan->transform().Forward();
        EXPECT_NEAR(forward.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(forward.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(forward.z, c.expected.z, 1e-3f);
    }
}

TEST_F(MoversTest, RotatorsStandStillWhileTheClassWideSwitchIsOff) {
    GameObject* fan = nullptr;
    Build([&] {
        fan = GameObject::Create("Fan");
        fan->AddComponent<AutoRotate>()->rotation = {0, 90, 0};
    });
    Step();
    // The switch is static and so covers each rotator at once. It goes off after a first step,
    // which shows that it also stops one that is already running.
    AutoRotate::AutoRotateScrippt = false;
    const Vector3 before = fan->transform().Forward();
    Step(30);
    // For a turn about y that starts near forward z, x is the component that changes fastest, so
    // it alone reveals movement.
    EXPECT_NEAR(fan->transform().Forward().x, before.x, 1e-6f);
}

TEST_F(MoversTest, BuildersPlaceTheirObjectsWhenTheyFirstRun) {
    GameObject *prop = nullptr, *source = nullptr, *target = nullptr;
    change_size* size = nullptr;
    Build([&] {
        prop = GameObject::Create("Stand");
        prop->transform().SetPosition({5, 0, 5});
        // Differs from both sizes below, so each expected scale must have been set by the
        // component.
        prop->transform().SetLocalScale({3, 3, 3});
        size = prop->AddComponent<change_size>();
        size->size_tps = {2, 2, 2};
        size->size_car = {4, 4, 4};
        // The prefab gives its object an odd position and scale on purpose; ending at zero and one
        // proves that inserting it resets both.
        prop->AddComponent<spectators_insert>()->spectators_prefb =
            engine::Prefab{"Crowd", [](GameObject* parent) {
                               GameObject* crowd = GameObject::Create("Crowd", parent);
                               crowd->transform().SetLocalPosition({9, 9, 9});
                               crowd->transform().SetLocalScale({7, 7, 7});
                               return crowd;
                           }};
        source = GameObject::Create("Source");
        source->transform().SetPosition({1, 2, 3});
        target = GameObject::Create("Target");
        auto* assigner = prop->AddComponent<position_asigner>();
        // Two sources against one target: the pair that exists must still be placed, and the
        // surplus source is reported.
        assigner->a = {source, source};
        assigner->b = {target};
    });
    Step();
    EXPECT_EQ(prop->transform().LocalScale(), (Vector3{2, 2, 2}));
    // The method is looked up by this string, so renaming it means changing the text too.
    size->CallByName("change_size_to_car");
    EXPECT_EQ(prop->transform().LocalScale(), (Vector3{4, 4, 4}));

    GameObject* crowd = prop->FindChild("Crowd");
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->transform().LocalPosition(), Vector3{});
    EXPECT_EQ(crowd->transform().LocalScale(), Vector3::One());

    EXPECT_EQ(target->transform().Position(), (Vector3{1, 2, 3}));
    ASSERT_EQ(ErrorLines().size(), 1u) << "a target short is one error line";
    EXPECT_EQ(ErrorLines()[0], "position_asigner Stand: 2 sources but 1 targets");
}

}  // namespace
