/*
 * Keeps the build list and replaces the active scene, either in one go or in steps spread over
 * frames. Both ways go through RunBuildStep, which points CreationTarget at the unfinished scene,
 * and end in Swap, which tears down the old scene and wakes the new one. Objects in kept_ stay
 * through every swap until UnloadAll. Whenever active_ changes, RefreshLiveScenes must follow,
 * because the lifecycle is given plain pointers to the scenes.
 */
#include "engine/scenes/SceneManager.h"

#include <chrono>

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Lifecycle.h"
#include "engine/time/Time.h"

namespace engine {

SceneManager::SceneManager(Lifecycle& lifecycle, TimeState& time) : lifecycle_(lifecycle), time_(time) {
    kept_.SetLive(true);
    RefreshLiveScenes();
}

SceneManager::~SceneManager() = default;

int SceneManager::Register(std::string name, SceneBuilder builder) {
    definitions_.push_back(Definition{std::move(name), std::move(builder)});
    return static_cast<int>(definitions_.size()) - 1;
}

std::optional<int> SceneManager::IndexOf(std::string_view name) const {
    // With repeated names the earliest registered scene wins.
    for (size_t i = 0; i < definitions_.size(); ++i) {
        if (definitions_[i].name == name)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

const std::string& SceneManager::NameOf(int index) const {
    static const std::string none;
    return index >= 0 && index < SceneCount() ? definitions_[static_cast<size_t>(index)].name : none;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    if (inFrame_) {
        // Objects of the current scene may still be running, so the load waits for
        // RunRequestedLoad. There is one slot: a later request in the same frame replaces this
        // one.
        requested_ = buildIndex;
    } else {
        LoadNow(buildIndex);
    }
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    std::optional<int> index = IndexOf(name);
    if (!index) {
        Log::Error("no scene named " + std::string(name) + " in the build");
        return false;
    }
    return LoadScene(*index);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->name_ = std::string(name);
    std::optional<int> index = IndexOf(name);
    if (!index) {
        Log::Error("no scene named " + std::string(name) + " in the build");
        operation->failed_ = true;
        // Already done as well as failed, so code waiting for the operation to finish does not
        // wait forever.
        operation->done_ = true;
        return operation;
    }
    operation->buildIndex_ = *index;
    PendingLoad load;
    load.operation = operation;
    // The scene starts empty; its builder first runs when StepBackgroundLoad reaches it, and
    // queued loads are served in order.
    load.scene = std::make_unique<Scene>(definitions_[static_cast<size_t>(*index)].name, *index);
    pending_.push_back(std::move(load));
    return operation;
}

Scene& SceneManager::CreationTarget() {
    if (building_ != nullptr)
        return *building_;
    if (!active_) {
        // An object made with no scene loaded still needs an owner. Index -1 matches no entry of
        // the build list.
        active_ = std::make_unique<Scene>("Untitled", -1);
        active_->SetLive(true);
        RefreshLiveScenes();
    }
    return *active_;
}

void SceneManager::KeepAcrossLoads(GameObject& root) {
    Scene* from = root.scene();
    if (from == &kept_ || from == nullptr)
        return;
    // RemoveRoot finds only roots, so calling this on a child changes nothing.
    std::unique_ptr<GameObject> owned = from->RemoveRoot(root);
    if (!owned)
        return;
    kept_.AddRoot(std::move(owned));
    // Children keep pointing at the scene they live in.
    struct Rehome {
        static void Apply(GameObject& object, Scene* scene) {
            object.scene_ = scene;
            for (size_t i = 0; i < object.ChildCount(); ++i)
                Apply(*object.Child(i), scene);
        }
    };
    // AddRoot updated the root alone. Its descendants must follow, or they would point at a scene
    // that the next swap frees.
    Rehome::Apply(root, &kept_);
    lifecycle_.HierarchyChanged();
    // An object kept while its scene is still being built becomes live now; wake it with the rest.
    if (from != nullptr && !from->IsLive() && root.activeInHierarchy())
        lifecycle_.Activated(root);
}

// Does one unit of work: the builder on the first call, then one entry of steps_ per call. Wakes
// are deferred around it, and the previous target is put back so that a nested build returns to
// the outer scene.
void SceneManager::RunBuildStep(PendingLoad& load) {
    Scene* previous = building_;
    building_ = load.scene.get();
    lifecycle_.BeginDeferWakes();
    if (!load.builderRan) {
        load.builderRan = true;
        definitions_[static_cast<size_t>(load.operation->buildIndex_)].builder(load.build);
    } else if (load.nextStep < load.build.steps_.size()) {
        load.build.steps_[load.nextStep++]();
    }
    lifecycle_.EndDeferWakes();
    building_ = previous;
    // The builder counts as a step of its own. With two further steps the progress goes 0.3, 0.6,
    // 0.9; the last tenth is left for the swap in ActivateFinishedLoad.
    size_t total = load.build.steps_.size() + 1;
    size_t done = load.nextStep + 1;
    load.operation->progress_ = 0.9f * static_cast<float>(done) / static_cast<float>(total);
}

bool SceneManager::BuildFinished(const PendingLoad& load) const {
    return load.builderRan && load.nextStep >= load.build.steps_.size();
}

void SceneManager::LoadNow(int buildIndex) {
    PendingLoad load;
    load.operation = std::make_shared<SceneLoadOperation>();
    load.operation->buildIndex_ = buildIndex;
    load.scene = std::make_unique<Scene>(definitions_[static_cast<size_t>(buildIndex)].name, buildIndex);
    // The old scene stays active while the new one is built, so both are in memory until Swap.
    while (!BuildFinished(load))
        RunBuildStep(load);
    Swap(std::move(load.scene));
}

void SceneManager::StepBackgroundLoad() {
    if (pending_.empty())
        return;
    PendingLoad& load = pending_.front();
    auto start = std::chrono::steady_clock::now();
    int steps = 0;
    auto withinBudget = [&] {
        // A positive step count ignores the time taken, so a load spans the same number of frames
        // on any machine. Otherwise real elapsed time sets the limit.
        if (stepsPerFrame_ > 0)
            return steps < stepsPerFrame_;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
               budgetSeconds_;
    };
    // At least one step runs each frame, however small the budget, so a load always moves on. A
    // single long step can still overrun it.
    do {
        RunBuildStep(load);
        ++steps;
    } while (!BuildFinished(load) && withinBudget());
}

bool SceneManager::ActivateFinishedLoad() {
    if (pending_.empty() || !BuildFinished(pending_.front()))
        return false;
    // Taken off the queue before Swap, whose hooks and waking objects may queue loads of their
    // own. The operation is marked done only after the new scene has woken.
    PendingLoad load = std::move(pending_.front());
    pending_.pop_front();
    Swap(std::move(load.scene));
    load.operation->progress_ = 1.0f;
    load.operation->done_ = true;
    return true;
}

bool SceneManager::RunRequestedLoad() {
    if (!requested_)
        return false;
    int index = *requested_;
    requested_.reset();
    LoadNow(index);
    return true;
}

// The order matters: destroy callbacks run while the whole old scene still exists, then it is
// freed, and the new scene is live and listed before anything in it wakes.
void SceneManager::Swap(std::unique_ptr<Scene> scene) {
    if (active_) {
        for (const auto& root : active_->Roots())
            lifecycle_.DestroyCallbacks(*root);
        active_.reset();
    }
    time_.levelLoadTime = time_.gameTime;
    active_ = std::move(scene);
    active_->SetLive(true);
    ++loadCount_;
    RefreshLiveScenes();

    lifecycle_.BeginDeferWakes();
    // Start-up hooks run once per manager, at the first swap. The scene is already active, so
    // objects they make land in it, and their waking is held back until the hooks are through.
    if (!firstSceneLoaded_) {
        firstSceneLoaded_ = true;
        for (auto& hook : startupHooks_)
            hook();
    }
    lifecycle_.EndDeferWakes();
    // Kept objects first: a start-up hook may have moved objects of the new scene there before they woke.
    WakeRoots(kept_);
    WakeRoots(*active_);
    lifecycle_.WakePending();
}

void SceneManager::WakeRoots(const Scene& scene) {
    // A copy of the list: Awake may move a root to the kept scene or make new roots (those wake at once).
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : scene.Roots())
        roots.emplace_back(root.get());
    for (const Ref<GameObject>& root : roots) {
        // A root that has gone since the copy was made gives null here and is skipped.
        if (GameObject* object = root.Get())
            lifecycle_.WakeTree(*object);
    }
}

void SceneManager::RefreshLiveScenes() {
    // Kept objects come before those of the active scene in whatever walks this list.
    std::vector<Scene*> live{&kept_};
    if (active_)
        live.push_back(active_.get());
    lifecycle_.SetLiveScenes(std::move(live));
}

void SceneManager::UnloadAll() {
    pending_.clear();
    for (Scene* scene : {active_.get(), &kept_}) {
        if (scene == nullptr)
            continue;
        for (const auto& root : scene->Roots())
            lifecycle_.DestroyCallbacks(*root);
    }
    // Callbacks have run for both scenes before either loses an object. The pointer RemoveRoot
    // returns is dropped, which destroys each kept root, newest first.
    active_.reset();
    while (!kept_.Roots().empty())
        kept_.RemoveRoot(*kept_.Roots().back());
    RefreshLiveScenes();
}

}  // namespace engine
