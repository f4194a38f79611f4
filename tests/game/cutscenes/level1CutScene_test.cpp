/*
 * Tests how the intro of level 1 and the delayed countdown take turns with the driving interface.
 * The fixture puts the intro and the CS321 stage under the switch object and gives the manager the
 * countdown object that the tests watch. Starting the intro hides hud and holds the stage back at
 * scale zero; when the intro's time runs out, hud and the stage return.
 */
#include <gtest/gtest.h>

#include "game/cutscenes/CutsceneScene.h"
#include "game/cutscenes/level1CutScene.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kIntro = 6;

class Level1CutSceneTest : public CutsceneSceneTest {
  protected:
    void BuildMore() override {
        level1 = GameObject::Create("Level1");
        intro = Hidden("IntroCutScene", switchObject);
        stage321 = GameObject::Create("CS321", switchObject);
        manager->Start321AnimationObject = countdown = Hidden("Countdown", stage321);
        cutscenes = GameObject::Create("CutSceneDirector")->AddComponent<level1CutScene>();
        cutscenes->Level1 = level1;
        cutscenes->CutScene = intro;
        cutscenes->CS321 = stage321;
        cutscenes->TimeToDisable = kIntro;
    }

    GameObject* level1 = nullptr;
    GameObject* intro = nullptr;
    GameObject* stage321 = nullptr;
    GameObject* countdown = nullptr;
    level1CutScene* cutscenes = nullptr;
};

TEST_F(Level1CutSceneTest, TheIntroHidesTheInterfaceAndHandsOverWithItBack) {
    cutscenes->Level1CutScene();
    EXPECT_TRUE(intro->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    RunSeconds(1.4);
    EXPECT_FALSE(stage321->activeSelf());
    EXPECT_EQ(stage321->transform().LocalScale(), Vector3::Zero());
    // 1.4 s and 4.7 s make 6.1 s, just past the 6 s intro.
    RunSeconds(kIntro - 1.3);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_TRUE(stage321->activeSelf());
    EXPECT_EQ(stage321->transform().LocalScale(), Vector3::One());
}

TEST_F(Level1CutSceneTest, NoIntroWhereLevel1IsHidden) {
    level1->SetActive(false);
    cutscenes->Level1CutScene();
    RunSeconds(2);
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(stage321->activeSelf());
}

TEST_F(Level1CutSceneTest, TheDelayedCountDownBelongsToCareerLevelsFromFour) {
    // Counting needs both mode 0 and a level of at least 4: {1, 4} fails on the mode, {0, 3} on
    // the level.
    struct Case {
        int mode;
        int level;
        bool counts;
    } cases[] = {{0, 3, false}, {1, 4, false}, {0, 4, true}, {0, 25, true}};
    for (const Case& c : cases) {
        manager->mode = c.mode;
        manager->rampNum = c.level;
        countdown->SetActive(false);
        cutscenes->start3210Ani();
        // The countdown is due 2 s after the call, so it is probed at 1.9 s and at 2.1 s.
        RunSeconds(1.9);
        EXPECT_FALSE(countdown->activeSelf());
        RunSeconds(0.2);
        EXPECT_EQ(countdown->activeSelf(), c.counts) << c.mode << " " << c.level;
        EXPECT_EQ(hud->activeSelf(), !c.counts) << c.mode << " " << c.level;
        // The countdown has given the interface back by 5.1 s, so the next case starts with hud
        // shown.
        RunSeconds(3);
        EXPECT_TRUE(hud->activeSelf()) << c.mode << " " << c.level;
    }
}

}  // namespace
