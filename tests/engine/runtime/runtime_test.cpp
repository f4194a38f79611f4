/*
 * Checks the life of a headless game from outside: what the static facades reach while it runs,
 * what is torn down in which order when it ends, and what stands still while the application is
 * paused. The tests build a HeadlessRuntime, step it by a number of frames and then read the
 * static clocks, inputs and bindings. Those statics are shared by successive games in one process,
 * so one runtime has to end before the next is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/sequences/Sequence.h"
#include "engine/time/Time.h"

namespace {

using namespace engine;

// Facades and components reach whichever game is running; a finished game leaves nothing behind for
// the next one, and a control that lets go after the end changes nothing.
TEST(RuntimeTest, FacadesReachTheRunningGameAndLetGoWhenItEnds) {
    // Held by pointer so that the test can end this game before the second one is built.
    auto first = std::make_unique<HeadlessRuntime>();
    Input::SetAxis("Throttle", 1.0f);
    EXPECT_EQ(first->runtime().input().Axis("Throttle"), 1.0f);
    // Compares addresses, since the facade must give the running game's own world and not merely
    // an equal one.
    EXPECT_EQ(&Physics::NativeWorld(), &first->runtime().physics().Native());
    first->Step(30);
    EXPECT_GT(Time::GameTime(), 0.0);
    first.reset();

    // No game is running at this point. The call must do no harm, and the next game must still
    // read 0 on this axis.
    Input::SetAxis("Throttle", 1.0f);

    HeadlessRuntime second;
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Time::GameTime(), 0.0);
    EXPECT_EQ(&Physics::NativeWorld(), &second.runtime().physics().Native());
}

// A service that notes when it goes and what real time it read then.
template <int Order>
struct Service {
    // Order is not used in the body. It only makes Service<1> and Service<2> different types, so
    // that each has a binding of its own.
    Service(std::string name, std::vector<std::string>& ends) : name(std::move(name)), ends(ends) {}
    std::string name;
    std::vector<std::string>& ends;
    ~Service() { ends.push_back(name + " at " + std::to_string(Time::RealtimeSinceStartup())); }
};

class UsesServiceWhenDestroyed : public Behaviour {
  public:
    std::vector<std::string>* ends = nullptr;
    // Get() needs the service to be alive, so this line works only if objects are destroyed before
    // services.
    void OnDestroy() override { ends->push_back("object sees " + Binding<Service<1>>::Get().name); }
};

TEST(RuntimeTest, ServicesOutliveTheObjectsAndGoNewestFirstWhileTheClockStillRuns) {
    // Declared outside the block because the services and the component write to it while the
    // runtime is being destroyed.
    std::vector<std::string> ends;
    {
        HeadlessRuntime headless;
        headless.runtime().services().Make<Service<1>>("first", ends);
        headless.runtime().services().Make<Service<2>>("second", ends);
        headless.BuildScene(
            [&] { GameObject::Create("User")->AddComponent<UsesServiceWhenDestroyed>()->ends = &ends; });
        // Sixty frames of 0.5 real seconds make the 30.000000 expected below, although the game
        // itself advances by only 1/60 a frame. Halves add up exactly in binary, so the text can
        // be compared as it is.
        headless.Step(60, 1.0 / 60.0, 0.5);
        EXPECT_EQ(Binding<Service<2>>::Get().name, "second");
    }
    EXPECT_EQ(ends,
              (std::vector<std::string>{"object sees first", "second at 30.000000", "first at 30.000000"}));
    EXPECT_EQ(Binding<Service<1>>::Find(), nullptr);

    HeadlessRuntime next;
    Service<1>& fresh = next.runtime().services().Make<Service<1>>("fresh", ends);
    EXPECT_EQ(&Binding<Service<1>>::Get(), &fresh);
}

// Counts what the game runs, and waits one second of real time.
class PauseWatcher : public Behaviour {
  public:
    int updates = 0, fixedUpdates = 0;
    bool waited = false;
    void Start() override { StartCoroutine(WaitOneRealSecond()); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }

  private:
    Sequence WaitOneRealSecond() {
        co_await WaitRealSeconds(1.0);
        waited = true;
    }
};

TEST(RuntimeTest, WhileTheApplicationIsPausedFramesPumpButTheGameAndItsClocksStandStill) {
    HeadlessRuntime headless;
    int pumps = 0;
    headless.runtime().AddBetweenFramesHook([&] { ++pumps; });
    PauseWatcher* game = nullptr;
    headless.BuildScene([&] { game = GameObject::Create("Game")->AddComponent<PauseWatcher>(); });
    headless.Step(30);
    const int updates = game->updates, fixedUpdates = game->fixedUpdates;
    const double gameTime = Time::GameTime(), unscaled = Time::UnscaledTime();
    const long long frames = Time::FrameCount();

    Device::SetApplicationPaused(true);
    headless.Step(1);
    // Read after one paused frame, so the other 119 must leave it unchanged. The hook runs
    // throughout: 30 + 1 + 119 = 150 pumps.
    const double real = Time::RealtimeSinceStartup();
    headless.Step(119);
    EXPECT_EQ(pumps, 150);
    EXPECT_EQ(game->updates, updates);
    EXPECT_EQ(game->fixedUpdates, fixedUpdates);
    EXPECT_EQ(Time::GameTime(), gameTime);
    EXPECT_EQ(Time::UnscaledTime(), unscaled);
    EXPECT_EQ(Time::DeltaTime(), 0.0);
    EXPECT_EQ(Time::RealtimeSinceStartup(), real);
    EXPECT_EQ(Time::FrameCount(), frames);
    EXPECT_FALSE(game->waited);

    // The wait resumes where it stood: half a second of it was left.
    Device::SetApplicationPaused(false);
    // The wait ends at 60 running frames. These 27 bring the count to 57, just short of it, and
    // the next 6 to 63, just past it; the paused frames count for nothing.
    headless.Step(27);
    EXPECT_GT(game->updates, updates);
    EXPECT_GT(game->fixedUpdates, fixedUpdates);
    EXPECT_FALSE(game->waited);
    headless.Step(6);
    EXPECT_TRUE(game->waited);
}

}  // namespace
