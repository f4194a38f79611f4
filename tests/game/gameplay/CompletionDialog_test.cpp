/*
 * Tests small components used around the end of a level: one swaps the level number for a delayed
 * stamp, one plays the stamp's sound and shows a button, and one places the finish object under
 * its holder. The tests share no state; each builds just the objects its component needs and reads
 * them back after a call or some steps.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/media/MediaLog.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"
#include "game/gameplay/CompletionDialog.h"
#include "game/gameplay/insert_finishpoint.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

class CompletionDialogTest : public GameTest {};

TEST_F(CompletionDialogTest, TheStampWaitsForGameTimeAndTheLevelNumberReturnsWhenClosed) {
    level_no_on_off* levelNumber = nullptr;
    Build([&] {
        GameObject* dialog = GameObject::Create("Dialog");
        // The dialog is inactive while it is built, so showing it later is what starts the
        // component.
        dialog->SetActive(false);
        levelNumber = dialog->AddComponent<level_no_on_off>();
        levelNumber->obj = GameObject::Create("LevelNumber");
        levelNumber->stamp = GameObject::Create("Stamp");
        levelNumber->stamp->SetActive(false);
    });
    GameObject* dialog = levelNumber->gameObject();
    engine::Time::SetTimeScale(0);
    dialog->SetActive(true);
    EXPECT_FALSE(levelNumber->obj->activeSelf());
    // Game time stands still at scale 0, so even 300 frames use up none of the stamp's wait.
    Step(300);
    EXPECT_FALSE(levelNumber->stamp->activeSelf());

    engine::Time::SetTimeScale(1);
    // The wait starts to run only now and ends between 1.4 s and 1.6 s of game time.
    RunSeconds(1.4);
    EXPECT_FALSE(levelNumber->stamp->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(levelNumber->stamp->activeSelf());

    dialog->SetActive(false);
    EXPECT_TRUE(levelNumber->obj->activeSelf());
}

TEST_F(CompletionDialogTest, TheStampSoundShowsTheNextButton) {
    Stamp* stamp = nullptr;
    Build([&] {
        GameObject* object = GameObject::Create("Stamp");
        object->AddComponent<engine::AudioSource>();
        stamp = object->AddComponent<Stamp>();
        stamp->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"stamp", 0.5});
        stamp->nextButton = GameObject::Create("Next");
        stamp->nextButton->SetActive(false);
    });
    // The method is looked up by its string, so it has to stay callable under exactly this name.
    stamp->CallByName("PlayStampSound");
    EXPECT_EQ(runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "stamp"), 1u);
    EXPECT_TRUE(stamp->nextButton->activeSelf());
}

TEST_F(CompletionDialogTest, TheEndPointIsPlacedUnderItsHolder) {
    GameObject* holder = nullptr;
    Build([&] {
        holder = GameObject::Create("Level");
        holder->transform().SetPosition({1000, 0, 0});
        auto* placer = holder->AddComponent<insert_finishpoint>();
        placer->finish_point = {"Finish", [](GameObject* parent) {
                                    GameObject* copy = GameObject::Create("Finish", parent);
                                    // The copy arrives with a scale of 3, so the scale of 1
                                    // checked below must have been set by the placer.
                                    copy->transform().SetLocalScale({3, 3, 3});
                                    return copy;
                                }};
    });
    Step();
    GameObject* finish = holder->FindChild("Finish");
    ASSERT_NE(finish, nullptr);
    // The offset is relative to the holder: with the holder at x = 1000, the finish stands at x =
    // 1100.57 in the world.
    EXPECT_EQ(finish->transform().LocalPosition(), engine::Vector3(100.57f, -25.63f, -1.84f));
    EXPECT_EQ(finish->transform().LocalScale(), engine::Vector3::One());
}

}  // namespace
