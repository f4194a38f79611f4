/*
 * Checks that vehicle_audio_off takes no more than 25 registered objects, deactivates them
 * together and reactivates them together, also after one of them has been destroyed.
 */
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "game/props/vehicle_audio_off.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

class VehicleAudioOffTest : public GameTest {};

TEST_F(VehicleAudioOffTest, SilencesAndRestoresItsTwentyFiveSlots) {
    vehicle_audio_off* sounds = nullptr;
    Build([&] { sounds = GameObject::Create("Vehicle")->AddComponent<vehicle_audio_off>(); });
    Step();
    std::vector<GameObject*> objects;
    // Registers one object more than there are slots: indices 0 to 24 fill them, so index 25 must
    // still be active after the switch-off.
    for (int i = 0; i < 26; ++i) {
        objects.push_back(GameObject::Create("Sound" + std::to_string(i)));
        sounds->get_all_audiosources(objects.back());
    }
    sounds->off_all_audio_sources();
    for (int i = 0; i < 25; ++i)
        EXPECT_FALSE(objects[static_cast<size_t>(i)]->activeSelf()) << i;
    EXPECT_TRUE(objects[25]->activeSelf()) << "a 26th object is not taken";

    GameObject::Destroy(objects[3]);  // an emptied slot is skipped
    Step();
    sounds->on_all_audio_sources();
    EXPECT_TRUE(objects[0]->activeSelf());
    EXPECT_TRUE(objects[24]->activeSelf());
}

}  // namespace
