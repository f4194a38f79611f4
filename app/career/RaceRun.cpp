/*
 * Plays one race level headless and reports the standings, the player's time and the hits taken
 * from behind. Run starts the level, Drive waits for the lights and engages the autopilot, and
 * FinishAndWaitForEveryone steps on until the player and then the others are in. From the moment
 * the autopilot drives, frames go through StepWatching, which looks for an opponent running into
 * the player before it asks whether to stop. Collect copies the results out of the live race, and
 * Account prints from that copy alone.
 */
#include "app/career/RaceRun.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/career/CareerRun.h"
#include "engine/input/Input.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/Numbering.h"
#include "game/gameplay/GameManager.h"
#include "platform/racing/RaceManager.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/play/CourseAutopilot.h"
#include "scenes/play/RacePlay.h"

namespace career {
namespace {

namespace play = scenes::play;

// The player's stop: when, and the longest wait to come to a stand and then standing.
constexpr double kStopAfterSeconds = 5;
constexpr double kStopForSeconds = 10;
constexpr float kStoodKmh = 2;
constexpr double kRunOutSeconds = 5;
// Bodies this close beyond touching count as touching; a hit from behind closes at more than this.
constexpr float kContactSlack = 0.3f;
// The margin keeps cars that roll nose to tail at nearly the same speed from counting: with the
// player at 50 km/h, an opponent must be doing more than 58.
constexpr float kFasterKmh = 8;

// Drops the height, so that a slope or a bouncing car does not change the distances measured along
// the road.
engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0, v.z};
}

const platform::vehicle::VehicleController* ControllerOf(const engine::GameObject* car) {
    return car != nullptr ? car->GetComponent<platform::vehicle::VehicleController>() : nullptr;
}

// A player with no name of their own is already "You" on the standings.
bool MarkedAsYou(const RacerResult& racer) {
    return racer.player && racer.name != platform::racing::RaceManager::DefaultPlayerName;
}

}  // namespace

RaceRun::RaceRun(engine::HeadlessRuntime& headless, RaceRunOptions options)
    : headless_(headless), options_(options) {}

int RaceRun::Run() {
    report_.raceLevel = options_.raceLevel;
    // Checked before anything is started. From here to the end of the start, a refusal is bad
    // input; once the level runs, a failure is kRunFailed and what the race shows is still
    // collected.
    if (options_.raceLevel < 1 || options_.raceLevel > core::RaceLevelCount) {
        report_.outcome = "race level " + std::to_string(options_.raceLevel) + " does not exist (1 to " +
                          std::to_string(core::RaceLevelCount) + ")";
        return kRunBadInput;
    }
    if (play::PlayResult started = play::StartRaceLevel(headless_.runtime(), options_.raceLevel);
        !started.ok()) {
        report_.outcome = started.problem;
        return kRunBadInput;
    }
    const bool finished = Drive();
    Collect();
    return finished ? kRunCompleted : kRunFailed;
}

bool RaceRun::Drive() {
    const play::Pace pace{options_.frameSeconds};
    // Held as functions, not results, so that each step begins only after the one before it has
    // succeeded.
    const std::function<play::PlayResult()> steps[] = {
        [&] { return play::WaitForLevel(headless_, pace); },
        [&] { return play::WaitForRaceStart(headless_, pace); },
        [] { return play::EngageAutopilotOnRaceCircuit(); },
    };
    for (const auto& step : steps) {
        if (play::PlayResult done = step(); !done.ok()) {
            report_.outcome = done.problem;
            return false;
        }
    }
    if (options_.driving == RaceDriving::Stop && !StopAndDriveOn())
        return false;
    return FinishAndWaitForEveryone();
}

// Brakes to a stand on the line, as a player who stops mid-race, and drives on after a while.
bool RaceRun::StopAndDriveOn() {
    engine::InputState& input = headless_.runtime().input();
    // A condition that is never true makes StepWatching run for the full time, here the 5 s of
    // normal driving before the stop.
    StepWatching([] { return false; }, kStopAfterSeconds);
    // The autopilot has to let go first, as the braking below is done on the player's own input
    // axes.
    if (const auto* car = play::PlayerVehicle(); car != nullptr && play::ReleaseAutopilot().ok()) {
        input.SetAxis(platform::vehicle::kBrakeAxis, 1);
        // Ends as soon as the car is below 2 km/h, or after 10 s if it does not get there.
        StepWatching([car] { return car->Speed() < kStoodKmh; }, kStopForSeconds);
        // Held on the handbrake: the brake pedal would reverse once stopped.
        input.SetAxis(platform::vehicle::kBrakeAxis, 0);
        input.SetAxis(platform::vehicle::kHandbrakeAxis, 1);
        StepWatching([] { return false; }, kStopForSeconds);
        input.SetAxis(platform::vehicle::kHandbrakeAxis, 0);
        // The autopilot leaves the handbrake alone: a frame on the player's axes lets go of it.
        StepWatching([] { return false; }, options_.frameSeconds);
    }
    // Both axes are back at 0 by now, so the autopilot takes over a car that nothing holds.
    if (play::PlayResult engaged = play::EngageAutopilotOnRaceCircuit(); !engaged.ok()) {
        report_.outcome = engaged.problem;
        return false;
    }
    return true;
}

bool RaceRun::FinishAndWaitForEveryone() {
    const std::string timeout = std::to_string(static_cast<int>(options_.timeoutSeconds)) + " s";
    // The returned flag is not needed: RaceOutcome itself tells a finish, a fail and a timeout
    // apart.
    StepWatching([] { return play::RaceOutcome() != play::RaceEnd::Unfinished; }, options_.timeoutSeconds);
    switch (play::RaceOutcome()) {
        case play::RaceEnd::Finished:
            break;
        case play::RaceEnd::Failed:
            report_.outcome = "the race failed";
            return false;
        case play::RaceEnd::Unfinished:
            report_.outcome = "the race did not end within " + timeout;
            return false;
    }
    // The car is let go only after the player's finish, and rolls on without a driver while the
    // others come in.
    if (options_.driving == RaceDriving::Coast) {
        if (play::PlayResult released = play::ReleaseAutopilot(); !released.ok()) {
            report_.outcome = released.problem;
            return false;
        }
    }
    // The race is looked up anew in each frame; when there is none, the wait goes on until the
    // time runs out.
    auto everyone = [] {
        auto* race = play::LiveRace();
        return race != nullptr && race->EveryoneFinished();
    };
    // This wait has the full timeout again, so with the default of 600 s both together can take
    // 1200 s of game time. Opponents who are still out do not fail the run, they only change the
    // outcome line.
    const bool allIn = StepWatching(everyone, options_.timeoutSeconds);
    // The last finishers' run-outs too: a car still rolling can hit one parked before it.
    StepWatching([] { return false; }, kRunOutSeconds);
    // Asked after the run-out, so a fail caused by a late hit still turns a finished race into a
    // failed run.
    if (play::RaceFailed()) {
        report_.outcome = "the race failed after the finish";
        return false;
    }
    report_.outcome = allIn ? "every racer finished" : "not every opponent finished within " + timeout;
    return true;
}

bool RaceRun::StepWatching(const std::function<bool()>& done, double seconds) {
    return headless_.StepUntil(
        [&] {
            WatchForHitsFromBehind();
            return done();
        },
        seconds, options_.frameSeconds);
}

// An opponent against the back of the player's car (their bodies' boxes touch, it mostly behind) and
// faster than it: it has run into it.
void RaceRun::WatchForHitsFromBehind() {
    const auto* race = play::LiveRace();
    const platform::racing::Racer* player = race != nullptr ? race->PlayerRacer() : nullptr;
    const auto* car = player != nullptr ? ControllerOf(player->vehicle.Get()) : nullptr;
    if (car == nullptr)
        return;
    // One flag per racer, by index; resizing keeps the flags of the frames before and starts new
    // ones at false.
    touching_.resize(race->racers().size(), false);
    const engine::Vector3 forward = Flat(car->transform().Forward()).Normalized();
    // Only the size of the sideways offset is used below, so it does not matter which side this
    // points to.
    const engine::Vector3 left = engine::Vector3::Cross(engine::Vector3::Up(), forward);
    for (size_t i = 0; i < race->racers().size(); ++i) {
        const auto* other = ControllerOf(race->racers()[i].vehicle.Get());
        if (&race->racers()[i] == player || other == nullptr || !other->gameObject()->activeInHierarchy())
            continue;
        const engine::Vector3 offset = Flat(other->transform().Position() - car->transform().Position());
        // Two half extents added up give the distance between the centres at which the two boxes
        // just touch.
        const btVector3 reach = car->tuning.chassisHalfExtents + other->tuning.chassisHalfExtents;
        // The offset runs from the player to the opponent, so the minus sign makes this positive
        // for a car behind.
        const float behind = -engine::Vector3::Dot(offset, forward);
        // With half lengths of 2.0 and 2.2 and half widths of 0.9 and 1.0, the opponent counts as
        // against the back when it is 2.1 to 4.5 behind and less than 1.9 to the side. The lower
        // bound leaves out a car that is mostly alongside.
        const bool against = behind > reach.z() / 2 && behind < reach.z() + kContactSlack &&
                             std::abs(engine::Vector3::Dot(offset, left)) < reach.x();
        const bool hit = against && other->Speed() > car->Speed() + kFasterKmh;
        if (hit && !touching_[i])
            ++report_.hitsFromBehind;
        // Remembers the contact itself, fast or not, so one long push counts once at most; the
        // opponent must drop off before it can count again.
        touching_[i] = against;
    }
}

void RaceRun::Collect() {
    const auto* race = play::LiveRace();
    if (GameManager* manager = GameManager::instance.Value().Get()) {
        const engine::GameObject* vehicles = manager->ConfiguredVehicles.Get();
        for (size_t i = 0; vehicles != nullptr && i < vehicles->ChildCount(); ++i) {
            // Vehicle numbers start at 1, so the first child is vehicle 1.
            if (vehicles->Child(i) == manager->currentVehicle.Get())
                report_.vehicle = static_cast<int>(i) + 1;
        }
    }
    if (race == nullptr)
        return;
    for (const platform::racing::Racer& racer : race->racers()) {
        report_.racers.push_back(
            {racer.name, racer.player, racer.finished, racer.place, racer.finishSeconds, racer.respawns});
        if (racer.player) {
            report_.finished = racer.finished;
            report_.place = racer.place;
            report_.seconds = racer.finishSeconds;
        }
    }
    // The race keeps its racers in an order of its own; Account prints them as they stand here, so
    // they are put in order of place.
    std::sort(report_.racers.begin(), report_.racers.end(),
              [](const RacerResult& a, const RacerResult& b) { return a.place < b.place; });
}

std::string RaceRun::Account() const {
    std::ostringstream out;
    // The first line reads, for example, "Race level 3, vehicle 2: finished 1 of 6 - every racer
    // finished". Time and hits follow only when there are any to tell.
    out << "Race level " << report_.raceLevel << ", vehicle " << report_.vehicle << ": "
        << (report_.finished
                ? "finished " + std::to_string(report_.place) + " of " + std::to_string(report_.racers.size())
                : std::string("not finished"))
        << " - " << report_.outcome << "\n";
    if (report_.finished)
        out << "  time: " << platform::racing::RaceClock(report_.seconds) << "\n";
    if (report_.hitsFromBehind > 0)
        out << "  hit from behind by a faster opponent " << report_.hitsFromBehind << " time"
            << (report_.hitsFromBehind == 1 ? "" : "s") << "\n";
    for (const RacerResult& racer : report_.racers) {
        out << "  " << racer.place << ". " << racer.name << (MarkedAsYou(racer) ? " (you)" : "") << ": "
            << (racer.finished ? platform::racing::RaceClock(racer.seconds) : std::string("did not finish"));
        if (racer.respawns > 0)
            out << ", put back on the road " << racer.respawns << " time" << (racer.respawns == 1 ? "" : "s");
        out << "\n";
    }
    return out.str();
}

}  // namespace career
