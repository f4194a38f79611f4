/*
 * Builds a Replay out of a live run. Start fills the header and installs hooks; from then on
 * clicks and walker placements are appended with the number of the frame, and controls with the
 * number of their physics step. BeforeFrame advances the frame count, and AfterFrame writes the
 * run out if a path is waiting. SoFar turns what has been gathered into a complete replay, and
 * Finish keeps that result and takes the hooks away. A non-null runtime_ is what marks a recording
 * as under way.
 */
#include "scenes/replays/RunRecorder.h"

#include "engine/log/Log.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UserInterface.h"
#include "game/core/Numbering.h"
#include "platform/daily_rewards/CalendarClock.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "scenes/play/Play.h"
#include "scenes/replays/FrameHook.h"
#include "scenes/replays/ReplayBasics.h"
#include "scenes/replays/ReplayFile.h"
#include "scenes/replays/SavedValues.h"
#include "scenes/replays/StateHash.h"

namespace scenes::replays {
namespace {

using platform::vehicle::VehicleHooks;

engine::ClassWide<RunRecorder*> current;

}  // namespace

RunRecorder::~RunRecorder() {
    // The hooks capture this, so they must be gone before the object is. The waiting file is
    // written first because SoFar still needs runtime_ for the state hash.
    if (!Recording())
        return;
    WriteKept();
    StopObserving();
}

RunRecorder* RunRecorder::Current() {
    return current;
}

std::string RunRecorder::Start(engine::Runtime& runtime, const RunStart& start, double frameSeconds) {
    // Read before anything is changed: on failure the previous replay_ stays whole and no hook is
    // installed.
    const auto levelHash = LevelFileHash(start);
    if (!levelHash)
        return "cannot record: the level file of " + LevelName(start) + " cannot be read";
    replay_ = {};
    ReplayHeader& header = replay_.header;
    header.physicsVersion = kPhysicsVersion;
    header.fixedStep = runtime.time().fixedDeltaTime;
    header.frameSeconds = frameSeconds;
    header.start = start;
    header.time = StartTime::Of(runtime.time());
    header.levelFileHash = *levelHash;
    header.seed = runtime.options().seed;
    header.save = SavedValuesOf(runtime.store());
    if (auto* calendar = platform::daily_rewards::CalendarClock::Find()) {
        header.calendarTime = calendar->Now();
        // FollowFrames gets the very value stored in the header; a second call to Now could give a
        // different one.
        calendar->FollowFrames(*header.calendarTime);
    }
    engine::Random::Seed(header.seed);
    frame_ = driveStep_ = walkStep_ = 0;
    full_.reset();
    driving_ = {};
    walking_ = {};
    runtime_ = &runtime;
    Observe();
    return {};
}

void RunRecorder::Observe() {
    current = this;
    runtime_->scenes().SetBackgroundStepsPerFrame(kLoadStepsPerFrame);
    CallBeforeEveryFrame(*runtime_);
    engine::UserInterface::SetClickObserver([this](engine::GameObject& clicked) { NoteClick(clicked); });
    VehicleHooks& hooks = VehicleHooks::Current();
    hooks.driveControls = [this](platform::vehicle::VehicleController& vehicle,
                                 platform::vehicle::DriveControls& controls) {
        // Other vehicles return before the counter moves, so driveStep_ counts the player's
        // vehicle's steps alone.
        if (&vehicle != play::PlayerVehicle())
            return;
        const DriveLevels levels = DriveLevels::Of(controls);
        controls = levels.Controls();
        // Only changes are stored. If the levels leave their defaults at step 0 and change again
        // at step 5, the list holds entries for 0 and 5, and steps 1 to 4 are implied.
        if (!(levels == driving_))
            replay_.driving.push_back({driveStep_, levels});
        driving_ = levels;
        ++driveStep_;
    };
    hooks.walkControls = [this](platform::vehicle::OnFootCharacter&,
                                platform::vehicle::WalkControls& controls) {
        const WalkLevels levels = WalkLevels::Of(controls);
        controls = levels.Controls();
        if (!(levels == walking_))
            replay_.walking.push_back({walkStep_, levels});
        walking_ = levels;
        ++walkStep_;
    };
    hooks.walkerPlaced = [this](platform::vehicle::OnFootCharacter& walker, engine::Vector3 feet,
                                float heading) {
        replay_.events.push_back({frame_, ReplayEvent::Kind::WalkerPlaced,
                                  engine::HeadlessRuntime::PathOf(*walker.gameObject()), feet, heading});
    };
}

void RunRecorder::StopObserving() {
    engine::UserInterface::SetClickObserver(nullptr);
    VehicleHooks& hooks = VehicleHooks::Current();
    hooks.driveControls = nullptr;
    hooks.walkControls = nullptr;
    hooks.walkerPlaced = nullptr;
    // Another recorder may have become current since; its pointer must survive.
    if (current == this)
        current = nullptr;
    runtime_ = nullptr;
}

void RunRecorder::NoteClick(const engine::GameObject& clicked) {
    replay_.events.push_back(
        {frame_, ReplayEvent::Kind::Click, engine::HeadlessRuntime::PathOf(clicked), {}, 0});
}

void RunRecorder::AfterFrame() {
    WriteKept();
}

void RunRecorder::BeforeFrame() {
    if (full_)
        return;
    // With a limit of N, frames 0 to N-1 have run by now. full_ is still empty here, so SoFar
    // takes the live state; later calls return this copy, whatever the hooks still append to
    // replay_.
    if (frame_ >= MostFrames(replay_.header.frameSeconds)) {
        // Kept as it stands; a longer run could not be replayed.
        full_ = SoFar();
        engine::Log::Info("The recording is full (" + std::to_string(frame_) +
                          " frames); it replays up to here");
        return;
    }
    // Stamped before the increment, so the key belongs to the frame about to run, like a click
    // made in the gap before it.
    if (runtime_->input().KeyPressQueued(engine::Key::Escape))
        replay_.events.push_back({frame_, ReplayEvent::Kind::BackKey, {}, {}, 0});
    ++frame_;
}

Replay RunRecorder::SoFar() const {
    if (full_)
        return *full_;
    Replay replay = replay_;
    if (!Recording())
        return replay;
    // After ten frames frame_ is 10 and the frames played are 0 to 9, so an event stamped 10 is
    // dropped below.
    replay.frames = frame_;
    replay.finalStateHash = StateHash(*runtime_);
    // Whatever came after the last frame has not reached the simulation yet.
    std::erase_if(replay.events, [this](const ReplayEvent& event) { return event.frame >= frame_; });
    return replay;
}

Replay RunRecorder::Finish() {
    if (Recording())
        WriteKept();
    // Must come before StopObserving, which clears runtime_. Once stopped, SoFar returns replay_
    // unchanged, so a second Finish gives the same run.
    replay_ = SoFar();
    if (Recording()) {
        runtime_->scenes().SetBackgroundStepsPerFrame(0);
        StopObserving();
    }
    return replay_;
}

bool RunRecorder::KeepAtFrameEnd(int level, std::filesystem::path path) {
    const RunStart& start = replay_.header.start;
    if (!Recording() || start.mode != RunMode::Career || start.level != level)
        return false;
    // Only the path is noted; a second call before the write replaces it.
    kept_ = std::move(path);
    return true;
}

void RunRecorder::WriteKept() {
    if (!kept_)
        return;
    if (std::string problem = WriteReplayFile(*kept_, SoFar()); !problem.empty())
        engine::Log::Error(problem);
    else
        engine::Log::Info("Best run's replay kept in " + kept_->string());
    // Cleared after a failed write too, so the error is logged once and not at every frame end.
    kept_.reset();
}

}  // namespace scenes::replays
