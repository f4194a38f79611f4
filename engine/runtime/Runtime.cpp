#include "engine/runtime/Runtime.h"

#include <cmath>

#include "engine/objects/ClassWide.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"

namespace engine {

Runtime::Runtime(RuntimeOptions options) : options_(options) {
    ClassWideRegistry::ResetAll();
    Resources::Clear();
    Random::Seed(options_.seed);

    if (options_.clock == nullptr) {
        ownedClock_ = std::make_unique<SystemClock>();
        options_.clock = ownedClock_.get();
    }
    time_.clock = options_.clock;
    time_.realStart = options_.clock->Now();

    if (options_.store == nullptr) {
        ownedStore_ = std::make_unique<MemoryPreferenceStore>();
        options_.store = ownedStore_.get();
    }
    store_ = options_.store;
    Prefs::Use(store_);

    log_ = std::make_shared<MemoryLogSink>();
    Log::AddSink(log_);
}

Runtime::~Runtime() {
    scenes_.UnloadAll();
    // The services may hold the clock and the store; objects that held their ads are gone by now.
    services_.Release();
    // What cannot be stored even now is reported by the store itself when it closes.
    static_cast<void>(store_->CommitNow());
    Prefs::Use(nullptr);
    Log::RemoveSink(log_);
}

void Runtime::LoadFirstScene() {
    scenes_.LoadScene(0);
}

void Runtime::Frame(double frameSeconds) {
    if (!std::isfinite(frameSeconds) || frameSeconds < 0.0)
        frameSeconds = 0.0;
    frameSeconds = std::min(frameSeconds, options_.maximumDeltaTime);
    for (auto& hook : frameStart_)
        hook();
    FollowApplicationPause();
    if (device_.applicationPaused) {
        time_.deltaTime = time_.unscaledDeltaTime = 0.0;
        // What is pressed while the app is covered reaches nothing beneath it.
        input_.BeginFrameReads();
        input_.EndFrame();
    } else {
        RunGameFrame(frameSeconds);
    }
    for (auto& hook : betweenFrames_)
        hook();
    scenes_.RunRequestedLoad();
    for (auto& hook : frameEnd_)
        hook();
}

void Runtime::RunGameFrame(double frameSeconds) {
    inFrame_ = true;
    scenes_.SetInFrame(true);
    time_.unscaledDeltaTime = frameSeconds;
    time_.deltaTime = frameSeconds * time_.timeScale;
    time_.unscaledTime += frameSeconds;
    time_.gameTime += time_.deltaTime;
    ++time_.frameCount;

    input_.BeginFrameReads();
    scenes_.ActivateFinishedLoad();
    lifecycle_.WakePending();
    lifecycle_.RunStarts();
    RunFixedSteps();
    lifecycle_.RunUpdates();
    scheduler_.Tick(time_.gameTime);
    sequences_.Tick();
    lifecycle_.RunLateUpdates();
    scenes_.StepBackgroundLoad();
    lifecycle_.FlushDestroys();
    input_.EndFrame();
    // The store keeps what it could not write and tells the player once; the frame goes on either way.
    static_cast<void>(store_->CommitFrame());
    inFrame_ = false;
    scenes_.SetInFrame(false);
}

// The real time of a pause is left out of the game's real-time clock, so its waits resume where they
// stood. Read at frame starts only, so a pause lasts the same whatever moment between frames began it.
void Runtime::FollowApplicationPause() {
    const bool pausing = time_.pausedSince >= 0.0;
    if (device_.applicationPaused == pausing)
        return;
    const double now = options_.clock->Now();
    if (device_.applicationPaused) {
        time_.pausedSince = now;
    } else {
        time_.pausedSeconds += now - time_.pausedSince;
        time_.pausedSince = -1.0;
    }
}

void Runtime::RunFixedSteps() {
    // No fixed steps at time scale 0: physics and FixedUpdate stand still with the game.
    time_.fixedAccumulator += time_.deltaTime;
    while (time_.fixedAccumulator >= time_.fixedDeltaTime - 1e-9) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        time_.inFixedStep = true;
        lifecycle_.RunFixedUpdates();
        physics_.Step(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        physics_.DispatchTriggerEvents();
    }
}

}  // namespace engine
