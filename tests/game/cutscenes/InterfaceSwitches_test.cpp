/*
 * Tests the scripts that hide the driving interface while a cut-scene shows, and the one that
 * plays a card sound on early levels. The fixture adds two hidden children, intro and ending,
 * under the switch object of the base scene, and the interface switch decides from such children
 * whether hud may show. The tests call the switch directly or show a starter object, then read
 * hud's active flag.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "game/cutscenes/CutsceneScene.h"
#include "game/cutscenes/forfirst3levels.h"
#include "game/cutscenes/oneenablecs2.h"

using engine::GameObject;

namespace {

class InterfaceSwitchTest : public CutsceneSceneTest {
  protected:
    void BuildMore() override {
        intro = Hidden("Intro", switchObject);
        ending = Hidden("Ending", switchObject);
    }
    GameObject* intro = nullptr;
    GameObject* ending = nullptr;
};

TEST_F(InterfaceSwitchTest, TheInterfaceHidesOnlyWhileACutSceneChildShowsAndComesBack) {
    EXPECT_EQ(onOffcanvas::instance.Value().Get(), interfaceSwitch);
    interfaceSwitch->CheckCutscene();
    EXPECT_TRUE(hud->activeSelf());

    ending->SetActive(true);
    interfaceSwitch->CheckCutscene();
    EXPECT_FALSE(hud->activeSelf());
    // EnableCanvas brings hud back without regard to ending, which is still active here.
    interfaceSwitch->EnableCanvas();
    EXPECT_TRUE(hud->activeSelf());

    // A child shown under a hidden switch plays nothing.
    switchObject->SetActive(false);
    interfaceSwitch->CheckCutscene();
    EXPECT_TRUE(hud->activeSelf());
}

// Each showing of the starter plays the cut-scene for its time with the interface hidden.
TEST_F(InterfaceSwitchTest, AShortCutSceneHidesTheInterfaceForItsTimeEachTimeItsStarterShows) {
    GameObject* starter = Hidden("Starter");
    auto* play = starter->AddComponent<oneenablecs2>();
    play->CutScene = ending;
    play->Time = 2.0f;
    for (int showing = 0; showing < 2; ++showing) {
        starter->SetActive(true);
        EXPECT_TRUE(ending->activeSelf());
        EXPECT_FALSE(hud->activeSelf());
        // 1.9 s lies inside the 2 s play time and 0.2 s more makes 2.1 s, so the end is bracketed
        // without relying on an exact frame.
        RunSeconds(1.9);
        EXPECT_FALSE(hud->activeSelf());
        RunSeconds(0.2);
        EXPECT_FALSE(ending->activeSelf());
        EXPECT_TRUE(hud->activeSelf());
        // Hiding the starter lets the next pass show it again, which has to replay the cut-scene.
        starter->SetActive(false);
    }
}

TEST_F(InterfaceSwitchTest, TheCardSoundPlaysOnTheFirstThreeLevelsOnly) {
    auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"card", 1});
    for (int level : {1, 3, 4, 12}) {
        manager->rampNum = level;
        GameObject* object = GameObject::Create("Card" + std::to_string(level));
        object->AddComponent<engine::AudioSource>();
        object->AddComponent<forfirst3levels>()->cardSound = clip;
        // The log keeps counting across the loop, so a level is judged by the increase: 1 and 3
        // add one play, 4 and 12 add none.
        const size_t before = runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "card");
        Step(1);
        EXPECT_EQ(runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "card") - before,
                  level <= 3 ? 1u : 0u)
            << level;
    }
}

}  // namespace
