/*
 * Exercises coroutine sequences started on a component: how far they run at once, when they
 * resume, and what ends them. Runner's sequences append to a list of steps, so each test reads
 * progress from the list after moving frames with Step or RunSeconds. A sequence belongs to the
 * component it was started on and ends when that component's object is hidden or destroyed.
 * RunningCount shows that ended sequences are really removed and not merely silent.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Runner : public Behaviour {
  public:
    std::vector<std::string> steps;

    // One entry before, between and after two waits, so the length of the list tells which wait
    // the sequence has reached.
    Sequence Frames() {
        steps.push_back("a");
        co_await NextFrame();
        steps.push_back("b");
        co_await NextFrame();
        steps.push_back("c");
    }
    Sequence GameWait(double seconds) {
        co_await WaitSeconds(seconds);
        steps.push_back("game");
    }
    Sequence RealWait(double seconds) {
        co_await WaitRealSeconds(seconds);
        steps.push_back("real");
    }
    Sequence Inner() {
        steps.push_back("inner start");
        co_await NextFrame();
        steps.push_back("inner end");
    }
    // The last entry can appear only after Inner has run to its end.
    Sequence Outer() {
        co_await Inner();
        steps.push_back("outer after inner");
    }
};

class SequencesTest : public EngineTest {
  protected:
    Runner* runner = nullptr;
    void SetUp() override {
        Build([&] { runner = GameObject::Create("Runner")->AddComponent<Runner>(); });
    }
};

TEST_F(SequencesTest, RunsToTheFirstWaitAtOnceThenOneStepAFrame) {
    runner->StartCoroutine(runner->Frames());
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"a"}));
    Step();
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"a", "b"}));
    Step();
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"a", "b", "c"}));
    // The sequence leaves the running set in the same frame in which it passes its last line.
    EXPECT_EQ(runtime().sequences().RunningCount(), 0u);
}

TEST_F(SequencesTest, ScaledWaitStandsStillAtTimeScaleZeroRealWaitDoesNot) {
    runner->StartCoroutine(runner->GameWait(1.0));
    runner->StartCoroutine(runner->RealWait(1.0));
    // Set after both waits have begun, so the time scale must be read as time passes, not when the
    // wait starts.
    Time::SetTimeScale(0);
    RunSeconds(2);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    RunSeconds(0.5);
    EXPECT_EQ(runner->steps.size(), 1u);
    // Game time has now reached 0.5 + 0.6 = 1.1 s, past the one second asked for; the two seconds
    // at scale zero added nothing.
    RunSeconds(0.6);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"real", "game"}));
}

TEST_F(SequencesTest, EndsWhenItsObjectIsHiddenButNotWhenTheComponentIsDisabled) {
    runner->StartCoroutine(runner->Frames());
    // A disabled component still gets its second step, b, because only the object's active state
    // ends a sequence.
    runner->SetEnabled(false);
    Step();
    EXPECT_EQ(runner->steps.size(), 2u);
    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);  // hidden for a moment is enough
    // Three frames would be ample for c to appear if the sequence had survived being hidden.
    Step(3);
    EXPECT_EQ(runner->steps.size(), 2u);
    EXPECT_EQ(runtime().sequences().RunningCount(), 0u);
}

TEST_F(SequencesTest, EndsWhenItsObjectIsDestroyed) {
    runner->StartCoroutine(runner->GameWait(0.5));
    GameObject::Destroy(runner->gameObject());
    // Destroying the object takes effect by the end of this frame, long before the 0.5 s wait
    // would be over.
    Step();
    EXPECT_EQ(runtime().sequences().RunningCount(), 0u);
}

TEST_F(SequencesTest, AwaitedSequenceRunsNestedAndTheOuterGoesOnWhenItEnds) {
    runner->StartCoroutine(runner->Outer());
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"inner start"}));
    // Inner's end and Outer's next line fall in the same frame: returning to the outer sequence
    // costs no extra frame.
    Step();
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"inner start", "inner end", "outer after inner"}));
}

TEST_F(SequencesTest, AReturnedSequenceDoesNothingUntilStarted) {
    Sequence pending = runner->Frames();
    Step(2);
    EXPECT_TRUE(runner->steps.empty());
    // Moved, because starting hands the sequence over to the component; its body runs for the
    // first time here, up to the first wait.
    runner->StartCoroutine(std::move(pending));
    EXPECT_EQ(runner->steps.size(), 1u);
}

TEST_F(SequencesTest, StartedDuringUpdateItResumesInTheNextFrame) {
    class StartsInUpdate : public Behaviour {
      public:
        Runner* runner = nullptr;
        void Update() override {
            // Without the flag each Update would start another sequence and add more entries of a.
            if (!started)
                runner->StartCoroutine(runner->Frames());
            started = true;
        }
        bool started = false;
    };
    runner->gameObject()->AddComponent<StartsInUpdate>()->runner = runner;
    // The sequence starts in the middle of this frame. If it also resumed in it, b would already
    // be here.
    Step();
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"a"}));
    Step();
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SequencesTest, StopCoroutineEndsOnlyThatSequence) {
    SequenceId first = runner->StartCoroutine(runner->GameWait(0.1));
    runner->StartCoroutine(runner->RealWait(0.1));
    // Both waits last 0.1 s and belong to the same component, so the id is what tells them apart.
    runner->StopCoroutine(first);
    RunSeconds(0.5);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"real"}));
}

}  // namespace
