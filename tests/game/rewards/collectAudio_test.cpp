// The one-shot pick-up sound is heard to its end although the pick-up is gone at once.
#include <gtest/gtest.h>

#include "engine/media/MediaLog.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/rewards/collectAudio.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;

class CollectAudioTest : public GameTest {};

// The walker starts at the origin, 10 away from the pick-up, so contact happens only when the test
// moves it there.
TEST_F(CollectAudioTest, SoundOutlivesThePickUpAndIsRemovedWhenItEnds) {
    GameObject* walker = nullptr;
    Build([&] {
        GameObject* pickUp = GameObject::Create("Star");
        pickUp->transform().SetPosition({0, 0, 10});
        pickUp->AddComponent<engine::SphereCollider>()->isTrigger = true;
        auto* source = pickUp->AddComponent<engine::AudioSource>();
        // Half a second long, which sets both time limits checked below.
        source->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"chime", 0.5});
        pickUp->AddComponent<collectAudio>()->collect = source;
        walker = GameObject::Create("Walker");
        walker->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        walker->AddComponent<engine::BoxCollider>();
    });
    walker->transform().SetPosition({0, 0, 10});
    // Two frames are 0.04 seconds, enough for the pick-up to go but far short of the clip's end,
    // so the sound must still be playing.
    Step(1, 0.02);
    Step(1, 0.02);
    EXPECT_EQ(GameObject::Find("Star"), nullptr);
    // The sound lives on an object of its own, named after the pick-up with " sound" added.
    GameObject* sound = GameObject::Find("Star sound");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(runtime().media().Count(engine::MediaLog::Kind::AudioPlay, "chime"), 1u);
    // Another 0.6 seconds, which outlasts the clip.
    Step(30, 0.02);
    EXPECT_EQ(GameObject::Find("Star sound"), nullptr);
}

}  // namespace
