#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenes/Scene.h"

namespace engine {

class Lifecycle;
struct TimeState;

// What a scene builder is handed: builders may create objects directly, or split heavy work into steps
// so that a background load spreads it over frames and reports real progress.
class SceneBuild {
  public:
    void AddStep(std::function<void()> step) { steps_.push_back(std::move(step)); }

  private:
    friend class SceneManager;
    std::vector<std::function<void()>> steps_;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

// A background load. Progress follows the builder's steps up to 0.9 and holds there until the new
// scene replaces the current one at the start of a frame; then it is done (progress 1).
class SceneLoadOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return name_; }

  private:
    friend class SceneManager;
    std::string name_;
    int buildIndex_ = -1;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
  public:
    // A load wakes the new scene through the lifecycle and restarts the time since level load.
    SceneManager(Lifecycle& lifecycle, TimeState& time);
    ~SceneManager();

    // The build list: index = order of registration.
    int Register(std::string name, SceneBuilder builder);
    int SceneCount() const { return static_cast<int>(definitions_.size()); }
    std::optional<int> IndexOf(std::string_view name) const;
    const std::string& NameOf(int index) const;

    // Immediate load: the current scene is replaced at the end of the frame (or at once outside frames).
    // Unknown index or name: one error-log line, the current scene stays.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

    Scene* ActiveScene() const { return active_.get(); }
    // Scenes swapped in since start-up, immediate and background loads alike: a reload of the same
    // scene shows as a new count.
    long long LoadCount() const { return loadCount_; }
    Scene& KeptScene() { return kept_; }
    // New root objects go here: the scene being built, else the active scene.
    Scene& CreationTarget();
    void KeepAcrossLoads(GameObject& root);
    bool IsBuilding() const { return building_ != nullptr; }

    // Real seconds of builder work per frame for background loads (at least one step always runs).
    void SetBackgroundBudget(double seconds) { budgetSeconds_ = seconds; }
    // Instead, exactly this many builder steps per frame (0: back to the real-time budget), so a
    // background load takes the same frames however fast the machine is: for recorded runs.
    void SetBackgroundStepsPerFrame(int steps) { stepsPerFrame_ = steps; }
    // Start-up hooks: run once after the first scene's objects exist, before any of them wakes.
    void AddStartupHook(std::function<void()> hook) { startupHooks_.push_back(std::move(hook)); }

    // Frame phases, called by the runtime.
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
    bool ActivateFinishedLoad();  // start of frame; true when a scene was swapped in
    void StepBackgroundLoad();    // after LateUpdate
    bool RunRequestedLoad();      // end of frame
    // Deletes every scene's objects (runtime shutdown).
    void UnloadAll();

  private:
    struct Definition {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        std::shared_ptr<SceneLoadOperation> operation;
        std::unique_ptr<Scene> scene;
        SceneBuild build;
        size_t nextStep = 0;
        bool builderRan = false;
    };

    void LoadNow(int buildIndex);
    void RunBuildStep(PendingLoad& load);
    bool BuildFinished(const PendingLoad& load) const;
    void Swap(std::unique_ptr<Scene> scene);
    void RefreshLiveScenes();
    void WakeRoots(const Scene& scene);

    Lifecycle& lifecycle_;
    TimeState& time_;
    std::vector<Definition> definitions_;
    std::unique_ptr<Scene> active_;
    Scene kept_{"KeptAcrossLoads", -1};
    Scene* building_ = nullptr;
    std::optional<int> requested_;
    std::deque<PendingLoad> pending_;
    double budgetSeconds_ = 0.004;
    int stepsPerFrame_ = 0;
    bool inFrame_ = false;
    bool firstSceneLoaded_ = false;
    long long loadCount_ = 0;
    std::vector<std::function<void()>> startupHooks_;
};

}  // namespace engine
