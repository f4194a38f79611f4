/*
 * Checks components that scroll a texture by changing the offset of a material. The fixture puts a
 * scroller on an object that shares its material with a neighbour, and the tests step a number of
 * frames and compare the offset of the renderer's own copy. Some scrollers advance a fixed amount
 * per frame and the water one goes by seconds. Offsets are kept in the range from 0 up to but not
 * including 1, so the expected values are wrapped as well.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Rendering.h"
#include "game/props/TextureOffsetMoving.h"
#include "game/props/TextureOffsetMovinggg.h"
#include "game/props/WaterMover.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// The distance TextureOffsetMoving covers in one frame at its default speed; the expected offsets
// are multiples of it.
constexpr float S = 0.0007f;

class TextureScrollersTest : public GameTest {
  protected:
    // A scroller on an object whose material another object shares.
    engine::Renderer* Scroller(const std::string& name, const std::function<void(GameObject&)>& add) {
        // The callback attaches the scroller last, once the renderer already has its shared
        // material.
        engine::Renderer* renderer = nullptr;
        Build([&] {
            shared = engine::Material::Make("Screen", engine::Color::White());
            GameObject* object = GameObject::Create(name);
            renderer = object->AddComponent<engine::Renderer>();
            renderer->SetSharedMaterial(shared);
            GameObject::Create("Neighbour")->AddComponent<engine::Renderer>()->SetSharedMaterial(shared);
            add(*object);
        });
        return renderer;
    }
    std::shared_ptr<engine::Material> shared;
};

// One row of the table: add attaches and configures the scroller, and offset is the wrapped result
// expected after that many default frames.
struct ScrollCase {
    const char* what;
    std::string name;
    std::function<void(GameObject&)> add;
    int frames;
    Vector2 offset;
};

TEST_F(TextureScrollersTest, EachScrollerReachesItsOffsetOnItsOwnCopy) {
    // The inner function copies the flags, because it runs later, when the arguments of the outer
    // call are gone.
    auto moving = [](bool positive, bool x, bool y) {
        return [=](GameObject& object) {
            auto* scroller = object.AddComponent<TextureOffsetMoving>();
            scroller->DirectionPositive = positive;
            scroller->OffSetX = x;
            scroller->OffSetY = y;
        };
    };
    auto water = [](float speed) {
        return [=](GameObject& object) { object.AddComponent<WaterMover>()->speed = speed; };
    };
    auto addScreenScroller = [](GameObject& object) { object.AddComponent<TextureOffsetMovinggg>(); };
    // With both axes on, the offset stays at one and two steps however many frames run. Going
    // below 0 wraps: ten steps down is 1 - 0.007 = 0.993. An object named "Screen" advances twice
    // a frame, 20 steps in 10 frames. Water at 0.7 for 120 frames, two seconds, reaches 1.4 and
    // wraps to 0.4.
    const ScrollCase cases[] = {
        {"both axes stand still", "Arrow", moving(true, true, true), 10, {S, 2 * S}},
        {"only x scrolls u", "Arrow", moving(true, true, false), 10, {10 * S, 0}},
        {"only y, negative, wraps below 0", "Arrow", moving(false, false, true), 10, {0, 1 - 10 * S}},
        {"both negative wrap", "Arrow", moving(false, true, true), 10, {1 - S, 1 - 2 * S}},
        {"a plain screen", "Billboard", addScreenScroller, 10, {10 * 0.00078f, 0}},
        {"\"Screen\" runs twice", "Screen", addScreenScroller, 10, {20 * 0.00078f, 0}},
        {"water by the second", "Water", water(0.3f), 60, {0.3f, 0}},
        {"water wraps past 1", "Water", water(0.7f), 120, {0.4f, 0}},
    };
    for (const ScrollCase& c : cases) {
        engine::Renderer* renderer = Scroller(c.name, c.add);
        Step(c.frames);
        EXPECT_NEAR(renderer->material().textureOffset.x, c.offset.x, 1e-4f) << c.what;
        EXPECT_NEAR(renderer->material().textureOffset.y, c.offset.y, 1e-4f) << c.what;
        // The scroller must have written to its own copy; a change here would move the neighbour's
        // texture too.
        EXPECT_EQ(shared->textureOffset.x, 0.0f) << c.what;
    }
}

TEST_F(TextureScrollersTest, OffsetsStayWithinOneUnitAfterLongRuns) {
    engine::Renderer* renderer = Scroller("Arrow", [](GameObject& object) {
        auto* scroller = object.AddComponent<TextureOffsetMoving>();
        scroller->OffSetY = false;
        scroller->speed = 0.37f;
    });
    // At 0.37 a frame the offset passes 1 about every third frame, so checking after each step
    // covers many wraps. The upper bound is strict: exactly 1 has to become 0.
    for (int frame = 0; frame < 500; ++frame) {
        Step();
        const float u = renderer->material().textureOffset.x;
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
    // 500 steps of 0.37 add up to 185 whole units, so the offset is back at about 0 and rounding
    // must not have piled up.
    EXPECT_NEAR(renderer->material().textureOffset.x, 500 * 0.37f - 185, 1e-3f);
}

TEST_F(TextureScrollersTest, TheSwitchingModeAlternatesWithItsTwoTimes) {
    TextureOffsetMoving* scroller = nullptr;
    engine::Renderer* renderer = Scroller("Arrow", [&](GameObject& object) {
        scroller = object.AddComponent<TextureOffsetMoving>();
        scroller->switchFromPositiveToNegative = true;
        scroller->OffSetY = false;
        scroller->speed = 0.001f;
        // Half a frame past whole frames, so the turn does not hang on rounding.
        scroller->timeForSwitchFromPosToNeg = 1.005f;
        scroller->timeForSwitchFromNegToPos = 2.005f;
    });
    auto u = [&] { return renderer->material().textureOffset.x; };
    // 1.005 s is 60.3 frames, so the 61st frame is the last negative one: 61 steps of 0.001 down
    // give 0.939. The next 121 frames, just over 2.005 s, go up by 0.121 and wrap to 0.060. Ten
    // more down leave 0.050.
    Step(61);  // negative first
    EXPECT_NEAR(u(), 1 - 0.061f, 1e-4f);
    Step(121);  // then positive for the longer time
    EXPECT_NEAR(u(), 0.060f, 1e-4f);
    Step(10);  // negative again
    EXPECT_NEAR(u(), 0.050f, 1e-4f);
    EXPECT_EQ(renderer->material().textureOffset.y, 0.0f);
}

}  // namespace
