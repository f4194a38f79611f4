#include "app/career/RaceRun.h"

#include <algorithm>
#include <sstream>

#include "app/career/CareerRun.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/Numbering.h"
#include "game/gameplay/GameManager.h"
#include "platform/racing/RaceManager.h"
#include "scenes/play/RacePlay.h"

namespace career {
namespace {

namespace play = scenes::play;

// A player with no name of their own is already "You" on the standings.
bool MarkedAsYou(const RacerResult& racer) {
    return racer.player && racer.name != platform::racing::RaceManager::DefaultPlayerName;
}

}  // namespace

RaceRun::RaceRun(engine::HeadlessRuntime& headless, RaceRunOptions options)
    : headless_(headless), options_(options) {}

int RaceRun::Run() {
    report_.raceLevel = options_.raceLevel;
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
    if (play::PlayResult loaded = play::WaitForLevel(headless_, pace); !loaded.ok()) {
        report_.outcome = loaded.problem;
        return false;
    }
    if (play::PlayResult started = play::WaitForRaceStart(headless_, pace); !started.ok()) {
        report_.outcome = started.problem;
        return false;
    }
    if (play::PlayResult engaged = play::EngageAutopilotOnRaceCircuit(); !engaged.ok()) {
        report_.outcome = engaged.problem;
        return false;
    }
    switch (play::WaitForRaceEnd(headless_, options_.timeoutSeconds, pace)) {
        case play::RaceEnd::Finished:
            break;
        case play::RaceEnd::Failed:
            report_.outcome = "the race failed";
            return false;
        case play::RaceEnd::Unfinished:
            report_.outcome = "the race did not end within " +
                              std::to_string(static_cast<int>(options_.timeoutSeconds)) + " s";
            return false;
    }
    report_.outcome = play::WaitForEveryRacer(headless_, options_.timeoutSeconds, pace)
                          ? "every racer finished"
                          : "not every opponent finished within " +
                                std::to_string(static_cast<int>(options_.timeoutSeconds)) + " s";
    return true;
}

void RaceRun::Collect() {
    const auto* race = play::LiveRace();
    if (GameManager* manager = GameManager::instance.Value().Get()) {
        const engine::GameObject* vehicles = manager->ConfiguredVehicles.Get();
        for (size_t i = 0; vehicles != nullptr && i < vehicles->ChildCount(); ++i) {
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
    std::sort(report_.racers.begin(), report_.racers.end(),
              [](const RacerResult& a, const RacerResult& b) { return a.place < b.place; });
}

std::string RaceRun::Account() const {
    std::ostringstream out;
    out << "Race level " << report_.raceLevel << ", vehicle " << report_.vehicle << ": "
        << (report_.finished
                ? "finished " + std::to_string(report_.place) + " of " + std::to_string(report_.racers.size())
                : std::string("not finished"))
        << " - " << report_.outcome << "\n";
    if (report_.finished)
        out << "  time: " << platform::racing::RaceClock(report_.seconds) << "\n";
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
