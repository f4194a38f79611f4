#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/UserInterface.h"
#include "game/core/SceneTable.h"
#include "platform/analytics_sdk/Analytics.h"
#include "scenes/BuildList.h"
#include "support/GameFixture.h"

// The game's own build list on a fresh runtime and store.
class RealScenesTest : public GameTest {
  protected:
    RealScenesTest() {
        scenes::RegisterBuildList(runtime());
        // The consent screen's job once it does more than decline; the tests start it themselves.
        platform::analytics::Analytics::Instance().Initialize(std::nullopt);
    }

    // Loads the gameplay scene now and runs its first frame.
    void LoadGameplay() {
        runtime().scenes().LoadScene(core::GamePlayScene);
        Step();
    }

    static engine::GameObject* At(std::string_view path) { return engine::HeadlessRuntime::FindPath(path); }
    static bool Shown(std::string_view path) {
        engine::GameObject* object = At(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // Taps the button at path; fails the test when it cannot be tapped.
    static void Tap(std::string_view path) {
        engine::GameObject* object = At(path);
        ASSERT_NE(object, nullptr) << path;
        engine::UserInterface::TapResult tapped = engine::UserInterface::Tap(*object);
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.error;
    }
    std::string ActiveScene() {
        engine::Scene* scene = runtime().scenes().ActiveScene();
        return scene != nullptr ? scene->name() : std::string();
    }
    bool StepUntilScene(std::string_view name, double seconds = 10) {
        return headless().StepUntil([&] { return ActiveScene() == name; }, seconds);
    }
    static bool Sent(std::string_view text) {
        for (const auto& event : platform::analytics::Analytics::Instance().Events()) {
            if (event.text == text)
                return true;
        }
        return false;
    }
};
