/*
 * Starts and ends whole headless games in one process and checks what the static facades see
 * during and after each. Input, Time, Physics and Binding take no game argument, so they have to
 * follow whichever HeadlessRuntime is alive. The service test collects its log in a vector
 * declared outside the runtime's block, because the last entries are written while that runtime is
 * being destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/input/Input.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/GameObject.h"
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

    // No game runs at this point: the call must be harmless and must not leave a 1 for the second
    // game to read.
    Input::SetAxis("Throttle", 1.0f);

    HeadlessRuntime second;
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Time::GameTime(), 0.0);
    EXPECT_EQ(&Physics::NativeWorld(), &second.runtime().physics().Native());
}

// A service that notes when it goes and what real time it read then.
template <int Order>
struct Service {
    std::string name;
    std::vector<std::string>& ends;
    // Reading the clock here requires Time to keep working until the last service has gone.
    ~Service() { ends.push_back(name + " at " + std::to_string(Time::RealtimeSinceStartup())); }
};

class UsesServiceWhenDestroyed : public Behaviour {
  public:
    std::vector<std::string>* ends = nullptr;
    // Runs during teardown, so the lookup succeeds only if services are destroyed after the
    // scene's objects.
    void OnDestroy() override { ends->push_back("object sees " + Binding<Service<1>>::Get().name); }
};

TEST(RuntimeTest, ServicesOutliveTheObjectsAndGoNewestFirstWhileTheClockStillRuns) {
    std::vector<std::string> ends;
    {
        HeadlessRuntime headless;
        headless.runtime().services().Make<Service<1>>("first", ends);
        headless.runtime().services().Make<Service<2>>("second", ends);
        headless.BuildScene(
            [&] { GameObject::Create("User")->AddComponent<UsesServiceWhenDestroyed>()->ends = &ends; });
        // Sixty frames of 0.5 real seconds make the 30.000000 that both destructors print; the
        // game step of 1/60 would add up to just 1.
        headless.Step(60, 1.0 / 60.0, 0.5);
        EXPECT_EQ(Binding<Service<2>>::Get().name, "second");
    }
    EXPECT_EQ(ends,
              (std::vector<std::string>{"object sees first", "second at 30.000000", "first at 30.000000"}));
    // A binding left set would point at a destroyed service.
    EXPECT_EQ(Binding<Service<1>>::Find(), nullptr);

    HeadlessRuntime next;
    Service<1>& fresh = next.runtime().services().Make<Service<1>>("fresh", ends);
    EXPECT_EQ(&Binding<Service<1>>::Get(), &fresh);
}

}  // namespace
