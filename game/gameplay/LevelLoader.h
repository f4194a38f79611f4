#pragma once

#include <string>

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"

// Loads a scene in the background behind a loading screen whose bar follows the real progress.
class LevelLoader : public engine::Behaviour {
  public:
    static inline engine::ClassWide<engine::Ref<LevelLoader>> instance{};

    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::Image> fillerImage;    // optional bar, by fill amount
    engine::Ref<engine::Slider> loaderSlider;  // optional bar
    engine::Ref<engine::Text> ProgressText;    // not written

    void Start() override;

    void LoadLevel(const std::string& sceneName);
    // Runs on the loader; the bar is updated once a frame until the new scene replaces this one.
    engine::Sequence LoadSceneAsynchronously(std::string sceneName);

    // The bar for a load's progress: the engine holds a load at 0.9 until it replaces the scene, so
    // 0.9 already reads full.
    static float BarFill(float loadProgress);

    // Starts LoadSceneAsynchronously on the live loader; false (with one error-log line) without one.
    static bool LoadThroughInstance(const std::string& sceneName);
};
