#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/media/MediaLog.h"
#include "engine/objects/Lifecycle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Rendering.h"
#include "engine/runtime/RuntimeServices.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sequences/Scheduler.h"
#include "engine/sequences/SequenceRunner.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {

class PreferenceStore;

struct RuntimeOptions {
    // Real time; null: the system clock.
    const Clock* clock = nullptr;
    // The save; null: an in-memory store owned by the runtime.
    PreferenceStore* store = nullptr;
    uint32_t seed = 0;
    bool headless = true;
    // Where the save and the SDKs' files live; empty: nothing is written to disk.
    std::filesystem::path dataDirectory;
    // Longest frame the game simulates; a longer pause (a debugger, a slow load) is not caught up.
    double maximumDeltaTime = 1.0 / 3.0;
};

// One running game: builds and owns the time, the scenes and their objects, the physics world, the input
// state and the log of what played and showed, and hands each subsystem the others it needs. Exactly one
// runtime exists at a time; it binds its subsystems for the facades and components for its lifetime,
// and making one resets every class-wide member of the game, so no run sees another's state.
class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // One frame whose unscaled length is frameSeconds (the real time comes from the clock). While the
    // application is paused (Device::SetApplicationPaused) only the frame-start and between-frames
    // hooks and a requested load run; the game's time, updates, fixed steps and sequences stand still.
    void Frame(double frameSeconds);

    TimeState& time() { return time_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    SceneManager& scenes() { return scenes_; }
    SequenceRunner& sequences() { return sequences_; }
    Scheduler& scheduler() { return scheduler_; }
    PhysicsWorld& physics() { return physics_; }
    InputState& input() { return input_; }
    MediaLog& media() { return media_; }
    RenderSettings& renderSettings() { return renderSettings_; }
    PreferenceStore& store() { return *store_; }
    MemoryLogSink& log() { return *log_; }
    // Services of the layers above, made fresh for this runtime and released before its clock and store.
    RuntimeServices& services() { return services_; }
    const RuntimeOptions& options() const { return options_; }
    bool IsHeadless() const { return options_.headless; }

    // Loads build index 0 now (first scene hooks run before its objects wake).
    void LoadFirstScene();

    // Runs between frames, after the end-of-frame commit (SDK event pumps, say).
    void AddBetweenFramesHook(std::function<void()> hook) { betweenFrames_.push_back(std::move(hook)); }
    // Runs at the start of every frame, before its input is read (a replay feeds the frame's input).
    void AddFrameStartHook(std::function<void()> hook) { frameStart_.push_back(std::move(hook)); }
    // Runs last in every frame, after a requested scene load: the state as the frame left it, before
    // anything between frames (a click, say) acts on it.
    void AddFrameEndHook(std::function<void()> hook) { frameEnd_.push_back(std::move(hook)); }

    void RequestQuit() { device_.quitRequested = true; }
    bool QuitRequested() const { return device_.quitRequested; }
    bool InFrame() const { return inFrame_; }

  private:
    void RunGameFrame(double frameSeconds);
    void FollowApplicationPause();
    void RunFixedSteps();

    RuntimeOptions options_;
    std::unique_ptr<Clock> ownedClock_;
    std::unique_ptr<PreferenceStore> ownedStore_;
    PreferenceStore* store_ = nullptr;
    std::shared_ptr<MemoryLogSink> log_;
    RuntimeServices services_;
    TimeState time_;
    SequenceRunner sequences_;
    Scheduler scheduler_;
    Lifecycle lifecycle_{sequences_};
    PhysicsWorld physics_;
    InputState input_;
    MediaLog media_;
    RenderSettings renderSettings_;
    DeviceHost device_{options_.headless};
    SceneManager scenes_{lifecycle_, time_};
    std::vector<std::function<void()>> betweenFrames_;
    std::vector<std::function<void()>> frameStart_;
    std::vector<std::function<void()>> frameEnd_;
    bool inFrame_ = false;

    // Last, so they are released first, after the destructor has unloaded the scenes.
    Binding<const RuntimeOptions> optionsBinding_{options_};
    Binding<TimeState> timeBinding_{time_};
    Binding<SequenceRunner> sequencesBinding_{sequences_};
    Binding<Scheduler> schedulerBinding_{scheduler_};
    Binding<Lifecycle> lifecycleBinding_{lifecycle_};
    Binding<PhysicsWorld> physicsBinding_{physics_};
    Binding<InputState> inputBinding_{input_};
    Binding<MediaLog> mediaBinding_{media_};
    Binding<RenderSettings> renderSettingsBinding_{renderSettings_};
    Binding<DeviceHost> deviceBinding_{device_};
    Binding<SceneManager> scenesBinding_{scenes_};
};

}  // namespace engine
