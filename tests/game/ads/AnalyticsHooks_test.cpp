/*
 * Checks that two analytics components send one start event for each showing of their object, and
 * that a pause is over once they have started. The test builds both under a time scale of 0,
 * toggles one, hides the other and compares the recorded texts in the order they were sent.
 */
#include "game/ads/AnalyticsHooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"
#include "platform/analytics_sdk/Analytics.h"
#include "support/GameFixture.h"

using engine::GameObject;
using ::testing::ElementsAre;

namespace {

class AnalyticsHooksTest : public GameTest {
  protected:
    AnalyticsHooksTest() { platform::analytics::Analytics::Instance().Initialize(std::nullopt); }

    static std::vector<std::string> Sent() {
        std::vector<std::string> texts;
        for (const auto& event : platform::analytics::Analytics::Instance().Events()) {
            // EXPECT may stand in a function that returns a value; ASSERT would not compile here.
            EXPECT_EQ(event.status, platform::analytics::ProgressionStatus::Start);
            texts.push_back(event.text);
        }
        return texts;
    }
};

// Each showing counts; the first run also lifts a pause left by the scene before.
TEST_F(AnalyticsHooksTest, EveryShowingOfTheirObjectSendsOneEvent) {
    GameObject* card = nullptr;
    GameObject* hook = nullptr;
    engine::Time::SetTimeScale(0);
    Build([&] {
        card = GameObject::Create("DriveCard");
        card->AddComponent<Sendanalytics>();
        hook = GameObject::Create("Hook");
        // The name is set after AddComponent returns, yet the first event carries it, so sending
        // waits until then.
        hook->AddComponent<gaScript>()->_name = "Garage Open";
    });
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    for (int i = 0; i < 2; ++i) {
        hook->SetActive(false);
        hook->SetActive(true);
    }
    // Hiding sends nothing: the card stays at 1 event and the hook at 1 + 2 = 3.
    card->SetActive(false);
    Step();
    EXPECT_THAT(Sent(), ElementsAre("Drive Card Open", "Garage Open", "Garage Open", "Garage Open"));
}

}  // namespace
