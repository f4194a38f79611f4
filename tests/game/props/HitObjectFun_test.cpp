/*
 * Checks the collectable items: hitting one hides it, raises the counter on the label, shows the
 * level's icon and plays a sound. The fixture builds the shared level data, two items and a car,
 * and takes one step so the label has its starting text. Tests then place a body on an item and
 * read the label, the icon, the stored count and the media log. The icon has to close by itself
 * some time after the hit.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/media/MediaLog.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/LevelTaskData.h"
#include "game/props/HitObjectFun.h"
#include "game/props/PropScene.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Two items along x, the counter label, and the level's item icon with its animation and sound.
class HitObjectFunTest : public GameTest {
  protected:
    HitObjectFunTest() {
        Build([&] {
            GameObject* task = GameObject::Create("LevelTask");
            auto* data = task->AddComponent<LevelTaskData>();
            icon = GameObject::Create("LevelItemIcon");
            // Starts hidden, so an active icon means that a hit has opened it.
            icon->SetActive(false);
            data->LevelItemIcon = icon;
            animation = icon->AddComponent<engine::Animator>();
            data->IconAnimation = animation;
            data->_AudioSource = task->AddComponent<engine::AudioSource>();
            data->HitSound = std::make_shared<engine::AudioClip>(engine::AudioClip{"hit", 0.3});

            label = GameObject::Create("ItemCounter")->AddComponent<engine::Text>();
            for (size_t i = 0; i < 2; ++i) {
                // The boxes are 2 wide around x 10 and x 20, so 9 to 11 and 19 to 21. One drive
                // reaches just one of them.
                items[i] = props_test::TriggerBox("Item", {10.0f * (i + 1), 0, 0}, {2, 2, 2});
                auto* item = items[i]->AddComponent<HitObjectFun>();
                item->HitObjectTxt = label;
                // Five, although only two items exist: the number behind the slash comes from this
                // field and not from counting the scene.
                item->TotalItems = 5;
            }
            car = props_test::TaggedBody("Car", "Player_Vehicle", {-10, 0, 0});
        });
        Step();
    }
    // Places the object straight at x and steps once so the trigger sees it there. Nothing between
    // the old and the new place is touched.
    void DriveTo(GameObject* object, float x) {
        object->transform().SetPosition({x, 0, 0});
        Step(1, 0.02);
    }
    // Counts the log's one-shot plays of the clip by its name, over the whole test, so the
    // expected totals add up: 1 after the first hit, 2 after the second.
    size_t HitSounds() { return runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "hit"); }

    GameObject* icon = nullptr;
    engine::Animator* animation = nullptr;
    engine::Text* label = nullptr;
    GameObject* items[2] = {};
    GameObject* car = nullptr;
};

TEST_F(HitObjectFunTest, TwoHitsCountTwoItemsAndPopTheIcon) {
    EXPECT_EQ(label->text, "0/ 5");

    DriveTo(car, 10);
    EXPECT_EQ(label->text, "1/ 5");
    EXPECT_FALSE(items[0]->activeSelf());
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(animation->RebindCount(), 1);
    EXPECT_EQ(HitSounds(), 1u);
    // The item that opened the icon is inactive by now, so closing must not depend on that item
    // still running.
    RunSeconds(1.4);
    EXPECT_FALSE(icon->activeSelf()) << "the icon closes although its item is hidden";

    DriveTo(car, 20);
    // The stored count and the label must agree after the second hit; two items share one running
    // total.
    EXPECT_EQ(engine::Prefs::GetInt("ChestCollect"), 2);
    EXPECT_EQ(label->text, "2/ 5");
    EXPECT_EQ(HitSounds(), 2u);
}

TEST_F(HitObjectFunTest, OnlyThePlayersVehicleCounts) {
    // Differs from the car only in its root tag: the child collider is tagged "Player" here as
    // well.
    GameObject* walker = props_test::TaggedBody("Walker", "ThirdPersonPlayer", {-10, 0, 0});
    Step();
    DriveTo(walker, 10);
    EXPECT_EQ(label->text, "0/ 5");
    EXPECT_TRUE(items[0]->activeSelf());
}

}  // namespace
