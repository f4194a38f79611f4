#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/time/Time.h"

namespace {

using namespace engine;

// Facades and components reach whichever game is running; a finished game leaves nothing behind for
// the next one, and a control that lets go after the end changes nothing.
TEST(RuntimeTest, FacadesReachTheRunningGameAndLetGoWhenItEnds) {
    auto first = std::make_unique<HeadlessRuntime>();
    Input::SetAxis("Throttle", 1.0f);
    EXPECT_EQ(first->runtime().input().Axis("Throttle"), 1.0f);
    EXPECT_EQ(&Physics::NativeWorld(), &first->runtime().physics().Native());
    first->Step(30);
    EXPECT_GT(Time::GameTime(), 0.0);
    first.reset();

    Input::SetAxis("Throttle", 1.0f);

    HeadlessRuntime second;
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Time::GameTime(), 0.0);
    EXPECT_EQ(&Physics::NativeWorld(), &second.runtime().physics().Native());
}

}  // namespace
