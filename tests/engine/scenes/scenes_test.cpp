/*
 * Registers small scenes with a SceneManager and checks when a load takes effect, what it destroys
 * or keeps, and in which order objects wake. Builders either create their objects directly or
 * queue steps, which a background load can spread over several frames. Waker components and
 * startup hooks write to one shared log, so a test can compare the exact order of events. A load
 * asked for between frames has taken effect when the call returns, while one asked for during
 * Update waits for the end of that frame.
 */
#include <gtest/gtest.h>

#include "engine/scenes/SceneLoading.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Global because the builders and hooks that lead to entries capture nothing from the fixture; the
// fixture's constructor clears it so that no test sees another's entries.
std::vector<std::string> events;

class Waker : public Component {
  public:
    void Awake() override { events.push_back("awake " + gameObject()->name()); }
};

// Registration order fixes the indices: First is 0 and Second is 1, which the tests rely on when
// they call LoadScene(1).
class ScenesTest : public EngineTest {
  protected:
    ScenesTest() {
        events.clear();
        scenes().Register("First",
                          [](SceneBuild&) { GameObject::Create("FirstRoot")->AddComponent<Waker>(); });
        scenes().Register("Second", [](SceneBuild& build) {
            for (int i = 0; i < 4; ++i) {
                // The index is captured by value, as the step runs after the loop variable has
                // gone.
                build.AddStep([i] { GameObject::Create("Part" + std::to_string(i)); });
            }
        });
    }
    SceneManager& scenes() { return runtime().scenes(); }
};

TEST_F(ScenesTest, ImmediateLoadHappensAtTheEndOfTheFrame) {
    runtime().LoadFirstScene();
    // Asks for the load from inside a frame, while the objects of the old scene are still being
    // updated.
    class Loader : public Component {
      public:
        void Update() override { SceneLoading::LoadScene(1); }
    };
    GameObject::Create("Loader")->AddComponent<Loader>();
    Step();
    EXPECT_EQ(scenes().ActiveScene()->name(), "Second");
    // One Step is enough for both halves of the swap: the old root is gone and the last queued
    // part of the new scene exists.
    EXPECT_EQ(HeadlessRuntime::FindPath("FirstRoot"), nullptr);
    EXPECT_NE(HeadlessRuntime::FindPath("Part3"), nullptr);
}

TEST_F(ScenesTest, UnknownSceneIsAnErrorAndTheCurrentSceneStays) {
    runtime().LoadFirstScene();
    EXPECT_FALSE(scenes().LoadScene(7));
    EXPECT_FALSE(scenes().LoadScene("Nowhere"));
    auto operation = scenes().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(operation->failed());
    Step();
    EXPECT_EQ(scenes().ActiveScene()->name(), "First");
    // One line for each failed request: by index, by name and in the background.
    EXPECT_EQ(ErrorLines().size(), 3u);
}

TEST_F(ScenesTest, BackgroundLoadReportsRealProgressHoldsAtNineTenthsAndIgnoresTimeScale) {
    runtime().LoadFirstScene();
    scenes().SetBackgroundBudget(0);  // one builder step a frame
    // Game time stands still from here, so progress can only come from frames being run.
    Time::SetTimeScale(0);
    auto operation = scenes().LoadSceneAsync("Second");
    std::vector<float> seen;
    while (!operation->isDone()) {
        Step();
        seen.push_back(operation->progress());
        // Stops the test if the load never finishes, where the loop would otherwise spin forever.
        ASSERT_LT(seen.size(), 20u);
    }
    // builder, four steps, then the swap at the start of the next frame
    ASSERT_EQ(seen.size(), 6u);
    // The builder and its four steps count as five units that share the first 0.9: one unit gives
    // 0.18, all five give 0.9. The last tenth comes with the swap.
    EXPECT_FLOAT_EQ(seen[0], 0.9f * 1 / 5);
    EXPECT_FLOAT_EQ(seen[4], 0.9f);
    EXPECT_FLOAT_EQ(seen[5], 1.0f);
    EXPECT_EQ(scenes().ActiveScene()->name(), "Second");
}

TEST_F(ScenesTest, EveryLoadThatSwapsASceneInIsCountedReloadsAndBackgroundLoadsIncluded) {
    EXPECT_EQ(scenes().LoadCount(), 0);
    runtime().LoadFirstScene();
    // Loading the scene that is already active counts as a load too, which makes two; the failed
    // request below adds nothing.
    scenes().LoadScene("First");
    EXPECT_EQ(scenes().LoadCount(), 2);
    EXPECT_FALSE(scenes().LoadScene("Nowhere"));
    scenes().SetBackgroundBudget(1.0);  // the whole build in the first frame
    auto operation = scenes().LoadSceneAsync("Second");
    Step();
    EXPECT_EQ(scenes().LoadCount(), 2);  // built, not yet swapped in
    Step();
    ASSERT_TRUE(operation->isDone());
    EXPECT_EQ(scenes().LoadCount(), 3);
}

TEST_F(ScenesTest, KeptObjectsSurviveLoadsAndOthersAreDestroyed) {
    runtime().LoadFirstScene();
    GameObject* kept = GameObject::Create("Kept");
    kept->KeepAcrossSceneLoads();
    // The Refs turn false once their object is destroyed, so they can be tested after the load,
    // when a raw pointer to FirstRoot would dangle.
    Ref<GameObject> keptRef(kept);
    Ref<GameObject> firstRoot(HeadlessRuntime::FindPath("FirstRoot"));
    scenes().LoadScene("Second");
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(firstRoot);
    EXPECT_EQ(HeadlessRuntime::FindPath("Kept"), kept);
}

TEST_F(ScenesTest, StartupHooksRunAfterTheFirstSceneExistsAndBeforeItWakes) {
    scenes().AddStartupHook([] {
        // FirstRoot can be found here although its Awake has not run: its entry in the log comes
        // after this one.
        events.push_back(std::string("hook sees ") + (GameObject::Find("FirstRoot") ? "root" : "nothing"));
        GameObject* early = GameObject::Create("Early");
        early->AddComponent<Waker>();
        early->KeepAcrossSceneLoads();
    });
    runtime().LoadFirstScene();
    // The reload wakes a new FirstRoot, hence its second entry, while the kept Early does not wake
    // again.
    scenes().LoadScene("First");  // hooks run only once
    // Kept objects wake first, as they come first in scene order.
    EXPECT_EQ(events, (std::vector<std::string>{"hook sees root", "awake Early", "awake FirstRoot",
                                                "awake FirstRoot"}));
}

TEST_F(ScenesTest, ObjectsOfTheFirstSceneKeptByAHookStillWake) {
    // The root becomes a kept object before it has woken, so waking must cover kept objects as
    // well as those still in the scene; it must also wake just once.
    scenes().AddStartupHook([] { GameObject::Find("FirstRoot")->KeepAcrossSceneLoads(); });
    runtime().LoadFirstScene();
    EXPECT_EQ(events, (std::vector<std::string>{"awake FirstRoot"}));
    scenes().LoadScene("Second");
    EXPECT_NE(HeadlessRuntime::FindPath("FirstRoot"), nullptr);
}

TEST_F(ScenesTest, ARootThatKeepsItselfOnWakingDoesNotHideTheNextRoot) {
    class KeepsItself : public Component {
      public:
        // Changes the set of scene roots while they are being woken; a walk that lost its place
        // would skip Next.
        void Awake() override { gameObject()->KeepAcrossSceneLoads(); }
    };
    int index = scenes().Register("Third", [](SceneBuild&) {
        GameObject::Create("Keeper")->AddComponent<KeepsItself>();
        GameObject::Create("Next")->AddComponent<Waker>();
    });
    scenes().LoadScene(index);
    EXPECT_EQ(events, (std::vector<std::string>{"awake Next"}));
}

TEST_F(ScenesTest, TimeSinceLevelLoadRestartsWithEachScene) {
    runtime().LoadFirstScene();
    RunSeconds(1);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 1.0, 1e-6);
    scenes().LoadScene(1);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.0, 1e-6);
    // Game time runs on across the load; only the time since the load goes back to zero.
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-6);
}

}  // namespace
