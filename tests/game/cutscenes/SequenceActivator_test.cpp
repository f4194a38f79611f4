/*
 * Tests a component that shows a list of objects one after another, each after its own wait, with
 * an optional sound in between. The fixture builds it on an inactive stage, so a test can fill in
 * the entries first and start the sequence by activating the stage. RevealTimes then steps frames
 * and notes on the real-time clock when each object becomes active.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/time/Time.h"
#include "game/cutscenes/SequenceActivator.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

constexpr double kFrame = 0.01;
// Each wait resumes at the first frame after it is due, so every wait may add up to a frame.
constexpr double kSlack = 0.05;

class SequenceActivatorTest : public GameTest {
  protected:
    void SetUp() override {
        Build([&] {
            stage = GameObject::Create("Stage");
            stage->SetActive(false);
            stage->AddComponent<engine::AudioSource>();
            activator = stage->AddComponent<SequenceActivator>();
            for (const char* name : {"A", "B", "C"})
                shown.push_back(GameObject::Create(name));
        });
    }
    // Times are paired with A, B and C in order, so at most three may be given.
    void Entries(std::initializer_list<float> times) {
        size_t i = 0;
        for (float time : times)
            activator->_sequence.push_back({shown[i++], time, nullptr, 0});
    }
    // Real seconds from now until each object shows.
    std::vector<double> RevealTimes(double limit) {
        // -1 marks an object not yet seen active; one that stays hidden up to the limit keeps it.
        std::vector<double> at(shown.size(), -1);
        const double start = engine::Time::RealtimeSinceStartup();
        headless().StepUntil(
            [&] {
                for (size_t i = 0; i < shown.size(); ++i) {
                    if (at[i] < 0 && shown[i]->activeSelf())
                        at[i] = engine::Time::RealtimeSinceStartup() - start;
                }
                // Only the last object ends the stepping, so the entries must be revealed in list
                // order.
                return at.back() >= 0;
            },
            limit, kFrame);
        return at;
    }
    size_t Chimes() { return runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "chime"); }

    GameObject* stage = nullptr;
    SequenceActivator* activator = nullptr;
    std::vector<GameObject*> shown;
};

TEST_F(SequenceActivatorTest, RevealsInRealTimeEvenWhilePaused) {
    Entries({0.5f, 0.5f, 1});
    engine::Time::SetTimeScale(0);
    stage->SetActive(true);
    // The objects are created active, so finding them hidden shows that starting the sequence
    // hides its entries.
    for (GameObject* object : shown)
        EXPECT_FALSE(object->activeSelf());
    const std::vector<double> at = RevealTimes(5);
    // The waits add up: 0.5, then 0.5 + 0.5 = 1.0, then 1.0 + 1 = 2.0.
    EXPECT_NEAR(at[0], 0.5, kSlack);
    EXPECT_NEAR(at[1], 1.0, kSlack);
    EXPECT_NEAR(at[2], 2.0, kSlack);
}

TEST_F(SequenceActivatorTest, ASoundAndItsDelayComeBeforeTheNextWait) {
    Entries({0.5f, 0.5f, 0.5f});
    activator->_sequence[0]._audio = std::make_shared<engine::AudioClip>(engine::AudioClip{"chime", 0.3});
    activator->_sequence[0].time_delay_to_play = 2;
    stage->SetActive(true);
    const std::vector<double> at = RevealTimes(5);
    // B comes after A's wait of 0.5, the sound's delay of 2 and its own wait of 0.5, so at 3.0;
    // the clip's length of 0.3 is not added.
    EXPECT_NEAR(at[1], 3.0, kSlack);
    EXPECT_NEAR(at[2], 3.5, kSlack);
    EXPECT_EQ(Chimes(), 1u);
}

TEST_F(SequenceActivatorTest, HidingCutsItShortAndShowingAgainDoesNotReplay) {
    Entries({0.5f, 0.5f, 0.5f});
    stage->SetActive(true);
    // 0.75 s falls between A at 0.5 and B at 1.0, so only A has been shown when the stage is
    // hidden.
    RunSeconds(0.75);
    stage->SetActive(false);
    stage->SetActive(true);
    RunSeconds(3);
    EXPECT_TRUE(shown[0]->activeSelf());
    EXPECT_FALSE(shown[1]->activeSelf());
    EXPECT_FALSE(shown[2]->activeSelf());
}

}  // namespace
