/*
 * Checks chains of DialogueChangeScript links, where each link shows for a time, then hides itself
 * and activates the next. Chain builds the links hidden, so nothing runs until a test activates
 * the first one. Sounds are checked through the runtime's media log, while timing is checked by
 * running the scene to moments just before or after a change is due.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "game/cutscenes/CutsceneScene.h"
#include "game/cutscenes/DialogueChangeScript.h"
#include "game/props/play_fx.h"

using engine::GameObject;

namespace {

class DialogueChangeScriptTest : public CutsceneSceneTest {
  protected:
    void BuildMore() override {
        GameObject* player = GameObject::Create("Sounds");
        player->AddComponent<engine::AudioSource>();
        sounds = player->AddComponent<play_fx>();
    }
    // A hidden chain of links named as given, each showing the next.
    std::vector<DialogueChangeScript*> Chain(std::initializer_list<const char*> names, bool counting) {
        std::vector<DialogueChangeScript*> links;
        for (const char* name : names) {
            // Created hidden so that the link stays idle until the one before it, or the test,
            // activates it.
            GameObject* object = Hidden(name);
            auto* link = object->AddComponent<DialogueChangeScript>();
            link->is_sound_depended = counting;
            link->count_sound = Clip("count");
            link->race_start = Clip("go");
            link->audio_play_go = sounds;
            link->autoSync = true;
            // A link is joined to the one before it once its own object exists, so the last link
            // keeps no next object.
            if (!links.empty())
                links.back()->NextObject = object;
            links.push_back(link);
        }
        return links;
    }
    static std::shared_ptr<const engine::AudioClip> Clip(const char* name) {
        return std::make_shared<engine::AudioClip>(engine::AudioClip{name, 0.2});
    }
    size_t Played(const char* clip) {
        // Counts the one-shot plays logged under this clip name, which is why Clip gives each
        // sound its own name.
        return runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, clip);
    }

    play_fx* sounds = nullptr;
};

TEST_F(DialogueChangeScriptTest, ASyncedCountDownShowsALinkASecondAndSoundsTheStartBeforeTheEnd) {
    const auto links = Chain({"3", "2", "1", "GO", "time_manger"}, true);
    // Only the first link is activated by hand; the chain has to bring up the rest.
    links[0]->gameObject()->SetActive(true);
    RunSeconds(0.5);  // half way through each link from here on
    EXPECT_EQ(Played("count"), 1u);
    for (size_t shown = 1; shown < links.size(); ++shown) {
        RunSeconds(1.0);
        EXPECT_FALSE(links[shown - 1]->gameObject()->activeSelf()) << shown;
        EXPECT_TRUE(links[shown]->gameObject()->activeSelf()) << shown;
    }
    // 3, 2 and 1 count; GO, whose next link is "time_manger", sounds the start; the last link's next
    // is none, which counts.
    EXPECT_EQ(Played("go"), 1u);
    EXPECT_EQ(Played("count"), 4u);
}

TEST_F(DialogueChangeScriptTest, DialogueLinksPlayNothingAndKeepTheirOwnTime) {
    const auto links = Chain({"Hello", "Bye"}, false);
    // With syncing off the link uses its own 2.5 seconds instead of one, so it still shows at 2.4
    // and has given way by 2.6.
    links[0]->autoSync = false;
    links[0]->time = 2.5f;
    links[0]->gameObject()->SetActive(true);
    RunSeconds(2.4);
    EXPECT_TRUE(links[0]->gameObject()->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(links[1]->gameObject()->activeSelf());
    EXPECT_EQ(Played("count") + Played("go"), 0u);
}

TEST_F(DialogueChangeScriptTest, ShowingALinkAgainRestartsItsAnimationButNotItsTimer) {
    const auto links = Chain({"Hello", "Bye"}, false);
    auto* animator = links[0]->gameObject()->AddComponent<engine::Animator>();
    links[0]->gameObject()->SetActive(true);
    RunSeconds(0.5);
    links[0]->gameObject()->SetActive(false);
    links[0]->gameObject()->SetActive(true);
    // One rebind for each of the two activations.
    EXPECT_EQ(animator->RebindCount(), 2);
    // The total is now 1.1 seconds. A timer restarted by the second activation would stand at 0.6,
    // and the next link would still be hidden.
    RunSeconds(0.6);  // one second since it first ran
    EXPECT_TRUE(links[1]->gameObject()->activeSelf());
}

}  // namespace
