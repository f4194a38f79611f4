/*
 * Checks how LevelLoader moves from one scene to another and how the timed consent bar leads to
 * the menu. Target scenes are registered under a name with the runtime, a load is started by that
 * name, and the tests step the engine until the new scene is active. Objects of the old scene go
 * away at that moment, so they have to be read before the switch or held through a Ref.
 */
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/ads/ConsentScript.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/fake_loading.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

class LevelLoaderTest : public GameTest {
  protected:
    // Fills in the loader's screen, slider and image while the scene is being built, then runs one
    // step so that the loader has started when it is returned. The loading screen begins hidden,
    // so a test can see LoadLevel show it.
    LevelLoader* BuildLoader() {
        LevelLoader* loader = nullptr;
        Build([&] {
            GameObject* object = GameObject::Create("Loader");
            loader = object->AddComponent<LevelLoader>();
            loader->loadingScreen = GameObject::Create("LoadingScreen");
            loader->loadingScreen->SetActive(false);
            loader->loaderSlider = GameObject::Create("Slider")->AddComponent<engine::Slider>();
            loader->fillerImage = GameObject::Create("Filler")->AddComponent<engine::Image>();
        });
        Step();
        return loader;
    }
};

TEST(LevelLoaderBar, ReadyReadsFull) {
    // The fill is progress / 0.9, limited to 0 to 1: 0.45 gives 0.5, 0.9 is already full, 1.0
    // would give 1.11 and is cut to 1, and -1 is raised to 0.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {0.45f, 0.5f}, {0.9f, 1.0f}, {1.0f, 1.0f}, {-1.0f, 0.0f}};
    for (const auto& [progress, fill] : cases)
        EXPECT_FLOAT_EQ(LevelLoader::BarFill(progress), fill) << progress;
}

// The builder and its one step are the two halves of this load: the engine reports 0.45 after the first.
TEST_F(LevelLoaderTest, TheBarFollowsTheLoadEvenWhileTimeStands) {
    runtime().scenes().Register(
        "Level", [](engine::SceneBuild& build) { build.AddStep([] { GameObject::Create("Second"); }); });
    // The test needs the load spread over several frames, otherwise the halfway state could not be
    // observed.
    runtime().scenes().SetBackgroundBudget(0);
    LevelLoader* loader = BuildLoader();
    // A Ref turns false once its object is destroyed with the old scene, which is what ends the
    // loop below. A plain pointer would dangle.
    engine::Ref<engine::Slider> slider = loader->loaderSlider;
    engine::Ref<engine::Image> filler = loader->fillerImage;
    // A leftover value: the first recorded entry is 0, so LoadLevel must reset the bar at once.
    slider->SetValue(0.7f);
    engine::Time::SetTimeScale(0);  // loads from a dialog that stopped time

    loader->LoadLevel("Level");
    EXPECT_TRUE(loader->loadingScreen->activeSelf());
    std::vector<float> bar{slider->value()};
    while (slider) {
        EXPECT_EQ(filler->fillAmount, slider->value());
        Step();
        // The step may have replaced the scene, so the slider is tested again before it is read.
        // Only changes are recorded, which keeps the result independent of the number of frames.
        if (slider && slider->value() != bar.back())
            bar.push_back(slider->value());
    }
    // 0.45 / 0.9 gives the 0.5. A full bar is not seen, because the slider is gone by the time the
    // load finishes.
    EXPECT_EQ(bar, (std::vector<float>{0.0f, 0.5f}));
    EXPECT_EQ(runtime().scenes().ActiveScene()->name(), "Level");
}

TEST_F(LevelLoaderTest, TheFirstLoaderOfASceneStaysAndRestartsTime) {
    engine::Time::SetTimeScale(0);
    LevelLoader* first = BuildLoader();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    EXPECT_EQ(LevelLoader::instance.Value().Get(), first);

    // Added to the running scene, so the first loader already holds the instance when this one
    // arrives.
    GameObject::Create("Second")->AddComponent<LevelLoader>();
    Step(2);
    EXPECT_EQ(engine::HeadlessRuntime::FindPath("Second"), nullptr);
    EXPECT_EQ(LevelLoader::instance.Value().Get(), first);
}

TEST_F(LevelLoaderTest, WithoutALoaderALoadIsOneErrorLine) {
    EXPECT_FALSE(LevelLoader::LoadThroughInstance("MainMenu__"));
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(LevelLoaderTest, TheConsentBarFillsInTwoSecondsAndHandsOverOnce) {
    int menuLoads = 0;
    runtime().scenes().Register("Consent", [](engine::SceneBuild&) {});
    runtime().scenes().Register("MainMenu__", [&](engine::SceneBuild&) { ++menuLoads; });
    engine::Image* bar = nullptr;
    GameObject* dialog = nullptr;
    Build([&] {
        GameObject* consent = GameObject::Create("Consent");
        dialog = GameObject::Create("Dialog", consent);
        consent->AddComponent<ConsentScript>()->dialog = dialog;
        GameObject* loading = GameObject::Create("Loading");
        bar = loading->AddComponent<engine::Image>();
        auto* timed = loading->AddComponent<fake_loading>();
        timed->loading_bar = loading;
        // At 50 the bar is half full after one second and full after two. The tolerance of 0.02
        // allows for whole frames.
        timed->speed = 50;
        timed->consent_go = consent;
    });
    RunSeconds(1);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f);
    RunSeconds(0.9);
    EXPECT_EQ(menuLoads, 0);
    // Read before the menu loads, while the dialog's scene still exists. At 1.9 seconds neither
    // the load nor the dialog's closing may have happened.
    EXPECT_TRUE(dialog->activeSelf());
    RunSeconds(0.2);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(runtime().scenes().ActiveScene()->name(), "MainMenu__");
    // Runs on well past the handover to show that the menu is not loaded a second time.
    RunSeconds(1);
    EXPECT_EQ(menuLoads, 1);
}

}  // namespace
