/*
 * Plays a recorded run back in a runtime and tells whether it ended in the recorded state. Open
 * reads the file, OutOfDate compares the recording with this game's physics and level file, and
 * Start restores the save, the seed and the clocks, starts the level and installs the hooks. From
 * then on BeforeFrame feeds in the events frame by frame, while the two hooks replace the controls
 * whenever they are asked for. Verdict belongs after the last frame and before StopObserving, as
 * it hashes the live runtime. The current player and the vehicle hooks are shared, so one replay
 * runs at a time.
 */
#include "scenes/replays/ReplayPlayer.h"

#include <cstdio>

#include "engine/objects/ClassWide.h"
#include "engine/objects/GameObject.h"
#include "engine/random/Random.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Widgets.h"
#include "platform/daily_rewards/CalendarClock.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "scenes/play/Play.h"
#include "scenes/play/RacePlay.h"
#include "scenes/replays/FrameHook.h"
#include "scenes/replays/ReplayBasics.h"
#include "scenes/replays/ReplayFile.h"
#include "scenes/replays/SavedValues.h"
#include "scenes/replays/StateHash.h"

namespace scenes::replays {
namespace {

using platform::vehicle::VehicleHooks;

engine::ClassWide<ReplayPlayer*> current;

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The levels in force at this step: the last change at or before it.
template <class Levels>
Levels LevelsAt(const std::vector<ControlChange<Levels>>& changes, size_t& next, uint32_t step,
                Levels levels) {
    // `next` is the caller's and moves only forward, so steps must be asked for in rising order.
    // With changes at steps 0 and 5, steps 0 to 4 return the first and step 5 the second; before
    // the first change `levels` comes back as given.
    while (next < changes.size() && changes[next].step <= step)
        levels = changes[next++].levels;
    return levels;
}

play::PlayResult StartLevel(engine::Runtime& runtime, const RunStart& start) {
    if (start.mode == RunMode::FirstScene) {
        runtime.LoadFirstScene();
        return {};
    }
    if (start.mode == RunMode::Race)
        return play::StartRaceLevel(runtime, start.level);
    play::CareerStart career{start.level, std::nullopt};
    if (start.vehicleAtRampStart != 0)
        career.vehicleAtRampStart = start.vehicleAtRampStart;
    return play::StartCareerLevel(runtime, career);
}

}  // namespace

ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

ReplayPlayer::~ReplayPlayer() {
    // The hooks capture `this` and would outlive the player; runtime_ is set only while they are
    // installed.
    if (runtime_ != nullptr)
        StopObserving();
}

ReplayPlayer* ReplayPlayer::Current() {
    return current;
}

ReplayOpenResult ReplayPlayer::Open(const std::filesystem::path& path) {
    ReplayReadResult read = ReadReplayFile(path);
    if (!read.ok())
        return {nullptr, read.problem};
    return {std::make_unique<ReplayPlayer>(std::move(read.replay)), {}};
}

std::optional<std::string> ReplayPlayer::OutOfDate() const {
    const ReplayHeader& header = replay_.header;
    const std::string level = LevelName(header.start);
    if (header.physicsVersion != kPhysicsVersion) {
        return "out of date: recorded with physics version " + std::to_string(header.physicsVersion) +
               ", this game has physics version " + std::to_string(kPhysicsVersion);
    }
    // Compared exactly, which works because the file stores a double's bits unchanged.
    if (header.fixedStep != engine::TimeState{}.fixedDeltaTime) {
        return "out of date: recorded with a physics step of " + std::to_string(header.fixedStep) +
               " s, this game steps " + std::to_string(engine::TimeState{}.fixedDeltaTime) + " s";
    }
    const auto levelHash = LevelFileHash(header.start);
    // An unreadable level file is not reported as out of date; Start refuses it with its own
    // message.
    if (levelHash && *levelHash != header.levelFileHash)
        return "out of date: the level file of " + level + " has changed since the recording";
    return std::nullopt;
}

std::string ReplayPlayer::Start(engine::Runtime& runtime) {
    const ReplayHeader& header = replay_.header;
    if (!LevelFileHash(header.start))
        return "the level file of " + LevelName(header.start) + " cannot be read";
    // All of this comes before the level starts, so that what is read, drawn or scheduled during
    // the start already uses the recorded values.
    RestoreSavedValues(runtime.store(), header.save);
    engine::Random::Seed(header.seed);
    runtime.time().fixedDeltaTime = header.fixedStep;
    header.time.ApplyTo(runtime.time());
    // A version 1 file's calendar starts at today's time, as it always did.
    if (auto* calendar = platform::daily_rewards::CalendarClock::Find())
        calendar->FollowFrames(header.calendarTime.value_or(calendar->Now()));
    if (play::PlayResult started = StartLevel(runtime, header.start); !started.ok())
        return started.problem;
    // Set only after a successful start, so a failed one leaves no hooks for the destructor to
    // remove.
    runtime_ = &runtime;
    Observe();
    return {};
}

void ReplayPlayer::Observe() {
    current = this;
    runtime_->scenes().SetBackgroundStepsPerFrame(kLoadStepsPerFrame);
    CallBeforeEveryFrame(*runtime_);
    VehicleHooks& hooks = VehicleHooks::Current();
    hooks.driveControls = [this](platform::vehicle::VehicleController& vehicle,
                                 platform::vehicle::DriveControls& controls) {
        // Another vehicle must not use up a step, or the player's controls would come too early.
        if (&vehicle != play::PlayerVehicle())
            return;
        // driveStep_ counts calls for the player's vehicle, the first being step 0; driving_ keeps
        // the levels until the next change.
        driving_ = LevelsAt(replay_.driving, nextDrive_, driveStep_++, driving_);
        controls = driving_.Controls();
    };
    hooks.walkControls = [this](platform::vehicle::OnFootCharacter&,
                                platform::vehicle::WalkControls& controls) {
        walking_ = LevelsAt(replay_.walking, nextWalk_, walkStep_++, walking_);
        controls = walking_.Controls();
    };
}

void ReplayPlayer::StopObserving() {
    VehicleHooks& hooks = VehicleHooks::Current();
    hooks.driveControls = nullptr;
    hooks.walkControls = nullptr;
    if (current == this)
        current = nullptr;
    runtime_ = nullptr;
}

void ReplayPlayer::BeforeFrame() {
    if (Done())
        return;
    // An event with frame 0 is applied before the first frame, and several with the same frame go
    // in recorded order.
    while (nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame == frame_)
        Apply(replay_.events[nextEvent_++]);
    ++frame_;
}

void ReplayPlayer::Apply(const ReplayEvent& event) {
    if (event.kind == ReplayEvent::Kind::BackKey) {
        // Pressed and released at once, so the key is not left held in later frames.
        runtime_->input().PressKey(engine::Key::Escape);
        runtime_->input().ReleaseKey(engine::Key::Escape);
        return;
    }
    engine::GameObject* object = engine::HeadlessRuntime::FindPath(event.path);
    if (event.kind == ReplayEvent::Kind::Click) {
        engine::Button* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
        // Counted instead of ending the replay, so the run goes on to its end and the verdict can
        // mention it.
        if (button == nullptr || !button->Click())
            ++missedEvents_;
        return;
    }
    auto* walker = object != nullptr ? object->GetComponent<platform::vehicle::OnFootCharacter>() : nullptr;
    if (walker == nullptr) {
        ++missedEvents_;
        return;
    }
    walker->Teleport(event.feet, event.headingDegrees);
}

bool ReplayPlayer::Done() const {
    return frame_ >= replay_.frames;
}

ReplayVerdict ReplayPlayer::Verdict() const {
    ReplayVerdict verdict;
    verdict.recordedHash = replay_.finalStateHash;
    verdict.replayedHash = runtime_ != nullptr ? StateHash(*runtime_) : 0;
    // Equal hashes before the last frame do not count, as the recorded one is of the end.
    verdict.matched = Done() && verdict.recordedHash == verdict.replayedHash;
    const std::string frames = std::to_string(frame_) + " of " + std::to_string(replay_.frames) + " frames";
    const std::string level = LevelName(replay_.header.start);
    if (verdict.matched) {
        verdict.line = "replay matches: " + level + ", " + frames + ", state " + Hex(verdict.replayedHash);
        return verdict;
    }
    verdict.line = "replay does not match: " + level + ", " + frames + ", state " +
                   Hex(verdict.replayedHash) + ", recorded " + Hex(verdict.recordedHash);
    if (missedEvents_ > 0)
        verdict.line += "; " + std::to_string(missedEvents_) + " recorded inputs found nothing to act on";
    return verdict;
}

}  // namespace scenes::replays
