/*
 * Builds one short course from JSON, moves a kinematic car along its centre line and checks how
 * the props react. SetUp parses the course, builds it under fresh parents and adds the car;
 * DriveTo then carries the car through the triggers, and RunSeconds lets timed effects play out
 * with the car at rest. The distances in the tests are metres along the road and are chosen around
 * the positions in kCourse, so a change to that text usually needs a change in the tests.
 */
#include "scenes/gameplay/CourseProps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/media/MediaLog.h"
#include "engine/render/Rendering.h"
#include "game/props/Markers.h"
#include "game/props/PropScene.h"
#include "game/upgrades/PlayerInventory.h"
#include "scenes/gameplay/Courses.h"
#include "scenes/levels/CentreLine.h"
#include "scenes/levels/CourseLoader.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
namespace levels = scenes::levels;
namespace gs = scenes::gameplay_scene;

// A run-up, a plank bridge over water and a long straight, with one of each moving prop by it.
constexpr const char* kCourse = R"({
    "ramp": 7,
    "start": {"at": 8},
    "segments": [
        {"type": "straight", "length": 150},
        {"type": "narrow", "length": 40, "width": 5},
        {"type": "straight", "length": 200}
    ],
    "checkpoints": [{"at": 110}, {"at": 300}],
    "coins": [{"at": 40}],
    "ramp_area": {"from": 12, "to": 30, "barrier_at": 80},
    "props": [
        {"kind": "water", "at": 150, "to": 190, "height": -8, "speed": 0.2},
        {"kind": "plane", "at": 60, "height": 40, "radius": 60, "rate": 30},
        {"kind": "grower", "at": 120, "offset": 12, "small": 0.25, "trigger_at": 60},
        {"kind": "popup", "at": 250, "offset": -12, "trigger_at": 210},
        {"kind": "bollards", "at": 200, "to": 230, "every": 10, "offset": 8},
        {"kind": "swing_bridge", "at": 280, "offset": 18, "width": 16, "seconds": 2, "trigger_at": 220},
        {"kind": "diamond", "at": 100}
    ],
    "end": {"at": 340}
})";

// The values index built_.props, so they must keep the order of the "props" array in kCourse.
enum Prop { kWater, kPlane, kGrower, kPopup, kBollards, kSwingBridge, kDiamond };

float Yaw(const GameObject& object) {
    return object.transform().LocalEulerAngles().y;
}

class CoursePropsTest : public GameTest {
  protected:
    void SetUp() override {
        levels::CourseResult loaded = levels::ParseCourse(kCourse, "ramp07.json");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        course_ = loaded.course();
        Build([&] {
            gs::CourseParents parents;
            parents.ramps = GameObject::Create("Ramps");
            parents.rampAreas = GameObject::Create("RampAreas");
            parents.rampSelection = GameObject::Create("RampSelection");
            parents.palette = gs::GamePalette();
            parents.inventory = parents.ramps->AddComponent<PlayerInventory>();
            inventory_ = parents.inventory;
            built_ = gs::BuildGameCourse(course_, parents);
            // The car is kinematic, so gravity and contacts don't move it and its place on the
            // road is set by DriveTo alone.
            car_ = props_test::TaggedBody("Car", "Player_Vehicle", Along(course_.startAt));
            car_->GetComponent<engine::Rigidbody>()->SetKinematic(true);
        });
        at_ = course_.startAt;
    }

    // Centre-line points are relative to the course root, so the root position is added, plus one
    // metre to hold the car above the road.
    Vector3 Along(float at) const {
        return levels::CourseRootPosition(course_) + levels::CentreLine(course_).At(at).position +
               Vector3{0, 1, 0};
    }
    // Moves the car down the road a metre a physics step, so it passes through every trigger.
    void DriveTo(float at) {
        // at_ carries over between calls, so a later call goes on from the last place and a
        // smaller target does nothing. The target itself is left out: DriveTo(55) puts the car at
        // 54 at most and leaves at_ at 55. A metre per 0.02 s step is 50 m/s.
        for (; at_ < at; at_ += 1) {
            car_->transform().SetPosition(Along(at_));
            Step(1, 0.02);
        }
    }
    // Gives null once the prop has been destroyed, which is how the diamond test sees that it was
    // taken.
    GameObject* Object(Prop prop) const { return built_.props[prop].object.Get(); }
    GameObject* Part(Prop prop) const { return built_.props[prop].part.Get(); }

    levels::Course course_;
    levels::CourseHandles built_;
    GameObject* car_ = nullptr;
    PlayerInventory* inventory_ = nullptr;
    float at_ = 0;
};

TEST_F(CoursePropsTest, ThePlaneAndTheGrowerWaitForTheCarThenFlyAndGrow) {
    // Stops short of 60 m, where the plane stands and the grower has its trigger_at, so both must
    // still be waiting.
    DriveTo(55);
    EXPECT_FALSE(Part(kPlane)->activeSelf());
    EXPECT_FLOAT_EQ(Object(kGrower)->transform().LocalScale().y, 0.25f);
    DriveTo(70);
    ASSERT_TRUE(Part(kPlane)->activeInHierarchy());
    EXPECT_FLOAT_EQ(Object(kGrower)->transform().LocalScale().y, 1);
    const Vector3 before = Part(kPlane)->Child(0)->transform().Position();
    RunSeconds(1);
    const Vector3 after = Part(kPlane)->Child(0)->transform().Position();
    // A thirtieth of a turn of a 60 m circle, at the height it was shown at.
    EXPECT_NEAR(Vector3::Distance(before, after), 2 * 60 * std::sin(15 * engine::kDegToRad), 0.2);
    EXPECT_FLOAT_EQ(before.y, after.y);
}

TEST_F(CoursePropsTest, ThePopUpShowsAsTheCarPassesAndClosesAgainAndTheBridgeSwingsOpen) {
    // Short of both triggers, the pop-up's at 210 and the bridge's at 220.
    DriveTo(205);
    GameObject* popup = Object(kPopup);
    EXPECT_FALSE(popup->activeInHierarchy());
    EXPECT_FLOAT_EQ(Yaw(*Part(kSwingBridge)), 0);
    DriveTo(225);  // past both triggers
    EXPECT_TRUE(popup->activeInHierarchy());
    // Longer than the bridge's two-second swing, yet short enough for the pop-up: it was triggered
    // about 0.3 s earlier in the drive, so some 2.8 s of its three have gone.
    RunSeconds(2.5);
    EXPECT_NEAR(Yaw(*Part(kSwingBridge)), 90, 0.01);
    EXPECT_TRUE(popup->activeInHierarchy());
    // Closed three seconds after it showed, and shrunk away.
    RunSeconds(1.5);
    EXPECT_FALSE(popup->activeInHierarchy());
    EXPECT_NE(Object(kSwingBridge)->GetComponent<bridge>(), nullptr);
    EXPECT_NE(Part(kSwingBridge)->GetComponent<rotationScript>(), nullptr);
}

TEST_F(CoursePropsTest, WaterScrollsUnderTheBridgeAndEachBollardStandsAtItsOwnPlace) {
    Step(1, 0.02);
    const levels::PropHandles& row = built_.props[kBollards];
    // From 200 to 230 every 10 gives posts at 200, 210, 220 and 230, with both ends counted.
    ASSERT_EQ(row.posts.size(), 4u);
    for (size_t k = 0; k < row.posts.size(); ++k) {
        EXPECT_LT(
            Vector3::Distance(row.posts[k]->transform().Position(), row.spots[k]->transform().Position()),
            1e-3f)
            << k;
    }
    auto* water = Object(kWater)->GetComponent<engine::Renderer>();
    const float start = water->material().textureOffset.x;
    RunSeconds(1);
    // The water's speed of 0.2 is texture offset per second, so one second adds 0.2 to wherever
    // the offset stood.
    EXPECT_NEAR(water->material().textureOffset.x - start, 0.2f, 0.01f);
    // Under the planks, never up through them.
    EXPECT_LT(Object(kWater)->transform().Position().y, Along(170).y - 8);
}

TEST_F(CoursePropsTest, TheCarChimesAtTheCoinAndKeepsTheDiamond) {
    // One drive passes the coin at 40 and the diamond at 100.
    DriveTo(110);
    EXPECT_EQ(runtime().media().Count(engine::MediaLog::Kind::AudioPlay, "coin_collect"), 1u);
    // The coin itself is still there to be searched, but its chime child must be gone after the
    // pick-up.
    EXPECT_EQ(built_.coins.front()->FindChild("Chime"), nullptr);
    EXPECT_EQ(inventory_->NumberOfDiamonds, 1);
    EXPECT_EQ(Object(kDiamond), nullptr);
}

}  // namespace
