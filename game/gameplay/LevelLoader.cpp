/*
 * Loads scenes through one shared loader and fills a progress bar while it waits. Callers go
 * through LoadThroughInstance, which needs Start to have registered a loader first.
 */
#include "game/gameplay/LevelLoader.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scenes/SceneLoading.h"
#include "engine/time/Time.h"

namespace {

constexpr float ReadyProgress = 0.9f;

}  // namespace

// A load progress of 0.45 gives a half-full bar; 0.9 and above give a full one, with the clamp
// cutting off the excess.
float LevelLoader::BarFill(float loadProgress) {
    return std::clamp(loadProgress / ReadyProgress, 0.0f, 1.0f);
}

void LevelLoader::Start() {
    // A dialog may have stopped time in the scene that loaded this one.
    engine::Time::SetTimeScale(1.0);
    if (!instance.Value()) {
        instance = engine::Ref<LevelLoader>(this);
    } else if (instance.Value().Get() != this) {
        // The first loader stays registered; a later one removes its whole game object, not just
        // this component.
        engine::GameObject::Destroy(gameObject());
    }
}

void LevelLoader::LoadLevel(const std::string& sceneName) {
    StartCoroutine(LoadSceneAsynchronously(sceneName));
}

// The name is taken by value because the sequence outlives the caller's string.
engine::Sequence LevelLoader::LoadSceneAsynchronously(std::string sceneName) {
    auto operation = engine::SceneLoading::LoadSceneAsync(sceneName);
    if (loadingScreen)
        loadingScreen->SetActive(true);
    while (operation && !operation->isDone()) {
        const float progress = BarFill(operation->progress());
        if (loaderSlider)
            loaderSlider->SetValue(progress);
        if (fillerImage)
            fillerImage->SetFillAmount(progress);
        co_await engine::NextFrame();
    }
}

bool LevelLoader::LoadThroughInstance(const std::string& sceneName) {
    LevelLoader* loader = instance.Value().Get();
    if (loader == nullptr) {
        engine::Log::Error("no scene loader to load " + sceneName);
        return false;
    }
    loader->LoadLevel(sceneName);
    return true;
}
