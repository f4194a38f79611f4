/*
 * Tests the staging pieces from the bottom up: easing curves, paths sampled between keyframes, and
 * a Timeline that moves objects and fires signals by name. The timeline sits on a stage object
 * that is hidden while it is set up; showing the stage starts playback from zero, and showing it
 * again restarts it. It advances in game time, so frame counts times 1/30 s give the moment being
 * checked.
 */
#include <gtest/gtest.h>

#include "engine/staging/KeyframePath.h"
#include "engine/staging/Timeline.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using engine::Easing;
using engine::GameObject;
using engine::Keyframe;
using engine::KeyframePath;
using engine::Quaternion;
using engine::Timeline;
using engine::Vector3;

namespace {

// One point on a curve: share is the part of the time gone, expected the part of the way covered.
struct EaseCase {
    Easing easing;
    float share;
    float expected;
};

TEST(Easing, EachCurveMeetsItsEndsAndBendsItsOwnWay) {
    // Ease-in squares the share (0.5 gives 0.25) and ease-out mirrors it (1 - 0.5 * 0.5 = 0.75).
    // Ease-in-out is 3s^2 - 2s^3, so 0.25 gives 0.1875 - 0.03125 = 0.15625. Shares outside 0 to 1
    // are clamped first: ease-out at 2 would otherwise fall back to 0.
    const EaseCase cases[] = {
        {Easing::Linear, 0.5f, 0.5f},         {Easing::EaseIn, 0.5f, 0.25f},   {Easing::EaseOut, 0.5f, 0.75f},
        {Easing::EaseInOut, 0.25f, 0.15625f}, {Easing::EaseInOut, 1.0f, 1.0f}, {Easing::EaseIn, -1.0f, 0.0f},
        {Easing::EaseOut, 2.0f, 1.0f},
    };
    for (const EaseCase& c : cases)
        EXPECT_FLOAT_EQ(engine::Ease(c.easing, c.share), c.expected)
            << static_cast<int>(c.easing) << " " << c.share;
}

// The first key is at 1 s, not 0, which leaves a stretch before it where the path has to hold its
// start.
KeyframePath TwoKeys(Easing easing) {
    return {{Keyframe{1, {0, 0, 0}, Quaternion::Identity(), easing},
             Keyframe{3, {10, 0, 0}, Quaternion::Euler(0, 90, 0), easing}}};
}

TEST(KeyframePath, HoldsItsEndsAndEasesBetweenKeys) {
    const KeyframePath path = TwoKeys(Easing::EaseIn);
    EXPECT_EQ(path.Sample(0)->position, Vector3(0, 0, 0));
    EXPECT_EQ(path.Sample(9)->position, Vector3(10, 0, 0));
    // Half way in time, a quarter of the way with an ease-in.
    EXPECT_FLOAT_EQ(path.Sample(2)->position.x, 2.5f);
    EXPECT_NEAR(path.Sample(3)->rotation.EulerAngles().y, 90, 1e-3);
    // A path without keys has no pose to give, so callers must check the optional before using it.
    EXPECT_FALSE(KeyframePath{}.Sample(1).has_value());
}

class TimelineTest : public EngineTest {
  protected:
    TimelineTest() {
        Build([&] {
            stage = GameObject::Create("Stage");
            // Hidden before the Timeline is added, so nothing plays until a test has set its
            // tracks and signals and shows the stage.
            stage->SetActive(false);
            mover = GameObject::Create("Mover");
            timeline = stage->AddComponent<Timeline>();
            timeline->tracks.push_back({mover, TwoKeys(Easing::Linear)});
        });
    }

    GameObject* stage = nullptr;
    GameObject* mover = nullptr;
    Timeline* timeline = nullptr;
};

TEST_F(TimelineTest, MovesInGameTimeStandsStillWhilePausedAndRestartsWhenShownAgain) {
    stage->SetActive(true);
    // The start pose is applied as soon as the stage is shown, before any frame runs.
    EXPECT_EQ(mover->transform().Position(), Vector3(0, 0, 0));
    Step(60, 1.0 / 30);  // two seconds: half way from the key at 1 s to the one at 3 s
    EXPECT_NEAR(mover->transform().Position().x, 5, 1e-3);

    engine::Time::SetTimeScale(0);
    Step(60, 1.0 / 30);
    EXPECT_NEAR(mover->transform().Position().x, 5, 1e-3);
    engine::Time::SetTimeScale(1);

    // Four more seconds bring the clock to 6 s, well past the last key at 3 s: playback ends and
    // the mover stays on that key.
    Step(120, 1.0 / 30);
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_EQ(mover->transform().Position(), Vector3(10, 0, 0));

    stage->SetActive(false);
    stage->SetActive(true);
    EXPECT_TRUE(timeline->IsPlaying());
    EXPECT_EQ(mover->transform().Position(), Vector3(0, 0, 0));
}

// Counts the calls a signal makes.
class Cue : public engine::Behaviour {
  public:
    int calls = 0;
    void Hit() { ++calls; }
    const engine::CallTable& Calls() const override {
        static const engine::CallTable table{{"Hit", &Cue::Hit}};
        return table;
    }
};

TEST_F(TimelineTest, SignalsFireOnceAtTheirMoment) {
    Cue* cue = GameObject::Create("Cue")->AddComponent<Cue>();
    // The signal at 0 fires on showing the stage. The one at 1.5 s lies between frame 44 (1.467 s)
    // and frame 46 (1.533 s), which the steps below straddle.
    timeline->signals = {{0, cue, "Hit"}, {1.5, cue, "Hit"}};
    stage->SetActive(true);
    EXPECT_EQ(cue->calls, 1);
    Step(44, 1.0 / 30);
    EXPECT_EQ(cue->calls, 1);
    Step(2, 1.0 / 30);
    EXPECT_EQ(cue->calls, 2);
    Step(200, 1.0 / 30);
    EXPECT_EQ(cue->calls, 2);
}

TEST_F(TimelineTest, AnEmptyPathOrALostObjectIsOneLineAndTheOtherTracksPlayOn) {
    GameObject* doomed = GameObject::Create("Doomed");
    // Tracks are numbered from 1 in messages, and the fixture has added the first, so this is
    // track 2 and the next is track 3. It shares the mover with track 1, which must still move it.
    timeline->tracks.push_back({mover, KeyframePath{}});
    timeline->tracks.push_back({doomed, TwoKeys(Easing::Linear)});
    stage->SetActive(true);
    // Destroyed after playback has begun, so the loss has to be noticed while playing.
    GameObject::Destroy(doomed);
    Step(90, 1.0 / 30);
    EXPECT_NEAR(mover->transform().Position().x, 10, 1e-3);
    const auto errors = ErrorLines();
    // Ninety frames went by, yet each faulty track is reported once and not in each frame.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "timeline Stage: track 2 has no keys; skipped");
    EXPECT_EQ(errors[1], "timeline Stage: track 3 has lost its object; skipped");
}

}  // namespace
