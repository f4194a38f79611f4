/*
 * Covers calls made by name: delayed and repeating ones through Invoke and InvokeRepeating, and
 * direct ones through CallByName and SendMessage. Callee lists its callable methods in a
 * CallTable, and its counters show what actually ran. Delays are measured in game time, so the
 * tests advance frames with RunSeconds and change the time scale to tell it from real time.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Callee : public Behaviour {
  public:
    int pings = 0;
    int lastValue = 0;
    void Ping() { ++pings; }
    void Add(int value) { lastValue += value; }

    const CallTable& Calls() const override {
        // Static, so the table is built once and the returned reference stays valid; a method
        // missing here cannot be reached by name.
        static const CallTable table{{"Ping", &Callee::Ping}, {"Add", &Callee::Add}};
        return table;
    }
};

class CallsTest : public EngineTest {
  protected:
    Callee* callee = nullptr;
    void SetUp() override {
        Build([&] { callee = GameObject::Create("Callee")->AddComponent<Callee>(); });
    }
};

TEST_F(CallsTest, ScheduledCallRunsOnceAfterItsDelayInGameTime) {
    callee->Invoke("Ping", 0.5);
    // Stops 0.05 s short of the delay. The two paused seconds must not count, so the next 0.1 s
    // brings the total to 0.55 and fires the call.
    RunSeconds(0.45);
    EXPECT_EQ(callee->pings, 0);
    Time::SetTimeScale(0);
    RunSeconds(2);
    EXPECT_EQ(callee->pings, 0);
    Time::SetTimeScale(1);
    RunSeconds(0.1);
    EXPECT_EQ(callee->pings, 1);
    RunSeconds(1);
    EXPECT_EQ(callee->pings, 1);
}

TEST_F(CallsTest, RepeatingCallKeepsRunningWhileHiddenUntilCancelled) {
    callee->InvokeRepeating("Ping", 0.0, 0.25);
    callee->gameObject()->SetActive(false);
    // Slightly more than one second, so that the fifth call, due at 1.0, is not lost to rounding.
    RunSeconds(1.01);
    EXPECT_EQ(callee->pings, 5);  // at 0, 0.25, 0.5, 0.75, 1.0
    callee->CancelInvoke("Ping");
    RunSeconds(1);
    EXPECT_EQ(callee->pings, 5);
    EXPECT_FALSE(callee->IsInvoking());
}

TEST_F(CallsTest, ScheduledCallsEndWithTheObject) {
    callee->InvokeRepeating("Ping", 0.1, 0.1);
    GameObject::Destroy(callee->gameObject());
    RunSeconds(1);
    // The scheduler must drop the entry itself, not just skip it, or it would keep a call to a
    // destroyed component.
    EXPECT_EQ(runtime().scheduler().Count(), 0u);
}

TEST_F(CallsTest, UnknownNameIsOneErrorLineAndNothingRuns) {
    callee->Invoke("Missing", 0.1);
    EXPECT_FALSE(callee->CallByName("AlsoMissing"));
    RunSeconds(0.5);
    // Invoke and CallByName report one line each.
    EXPECT_EQ(ErrorLines().size(), 2u);
    EXPECT_EQ(callee->pings, 0);
}

TEST_F(CallsTest, SendMessageCallsEveryComponentThatListsTheName) {
    Callee* second = callee->gameObject()->AddComponent<Callee>();
    callee->gameObject()->SendMessage("Add", 3);
    EXPECT_EQ(callee->lastValue, 3);
    EXPECT_EQ(second->lastValue, 3);
    callee->gameObject()->SendMessage("Nobody");
    EXPECT_EQ(ErrorLines().size(), 1u);
    // The name matches but a string does not fit the int parameter, so Add must not run and the
    // sum stays 3.
    callee->gameObject()->SendMessage("Add", std::string("wrong type"));
    EXPECT_EQ(callee->lastValue, 3);
}

}  // namespace
