/*
 * Runs a race from the grid to the standings. Start builds the track and the racers, then a
 * coroutine waits on the grid, counts down and gives the player control. Each fixed step advances
 * the race clock and the progress of the active cars, then sorts the places; the finish check, the
 * opponents' paths and the panels read that progress. The racers sit in one vector that grows only
 * while the race is built: drivers hold an index into it and other code holds pointers, so its
 * order must not change afterwards.
 */
#include "platform/racing/RaceManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "platform/racing/RaceHooks.h"
#include "platform/racing/RaceOpponent.h"
#include "platform/vehicle/VehicleAutopilot.h"
#include "platform/vehicle/VehicleController.h"

namespace platform::racing {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kPlacementLift = 0.6f;  // a respawned car drops onto its wheels
// In metres. With the repeats in a row capped at four, the steps back from a car's progress are 4,
// 19, 34, 49 and 64.
constexpr float kRespawnBehind = 4;
constexpr float kRespawnFurtherBehind = 15;
constexpr float kRespawnSamePlaceMetres = 20;
constexpr int kMostRespawnsInARow = 4;
// The opponents' names on the standings, by place on the grid behind the player.
constexpr const char* kOpponentNames[] = {"Vega", "Rook", "Juno"};
// A name longer than this (in bytes, cut at a character) would wrap its line of the standings.
constexpr size_t kLongestName = 14;

// The dots come on top of the limit, so a shortened name takes up to 17 bytes.
std::string StandingsName(const std::string& name) {
    const std::string printable = engine::Printable(name);
    const std::string_view cut = engine::CutAtCharacter(printable, kLongestName);
    return cut.size() < printable.size() ? std::string(cut) + "..." : printable;
}

// A parked car's side keeps this far inside the road's edge: a car that comes into its lane fast swings a
// little past it, and a wheel over the edge of a raised road tips the car off.
constexpr float kParkedFromEdge = 1.2f;
// Metres between one car and the next parked on the same side of the road.
constexpr float kParkedSpacing = 15;
constexpr float kShortestRunOut = 30;

// Null both for a missing car and for a car without a controller, so callers need a single check.
vehicle::VehicleController* ControllerOf(const Racer& racer) {
    GameObject* car = racer.vehicle.Get();
    return car != nullptr ? car->GetComponent<vehicle::VehicleController>() : nullptr;
}

void SetShown(const engine::Ref<GameObject>& object, bool shown) {
    if (GameObject* live = object.Get())
        live->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* live = text.Get())
        live->text = std::move(value);
}

}  // namespace

std::string RaceClock(double seconds) {
    // Rounding to whole hundredths before splitting lets the carry reach the minutes: 59.996 s
    // becomes 6000 hundredths and reads "1:00.00", not "0:60.00". Negative times read as zero.
    const long long hundredths = std::llround(std::max(0.0, seconds) * 100);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}

void RaceManager::Awake() {
    current = engine::Ref<RaceManager>(this);
    settings_ = LoadRaceSettings();
}

void RaceManager::OnDestroy() {
    // A manager that woke later has taken over the reference, and the end of an earlier one must
    // not clear it.
    if (current.Value().Get() == this)
        current.Value().Reset();
}

void RaceManager::Start() {
    // After a failed build the phase stays Prepared, no count-down starts and both update methods
    // do nothing.
    built_ = BuildRace();
    if (!built_)
        return;
    SetShown(panels.start, true);
    SetShown(panels.race, false);
    SetShown(panels.end, false);
    StartCoroutine(RunCountdown());
}

bool RaceManager::BuildRace() {
    auto* path = pathContainer ? pathContainer->GetComponent<RacePath>() : nullptr;
    if (path == nullptr || !spawnPointContainer) {
        engine::Log::Error("the race has no path or no spawn points");
        return false;
    }
    track_ = RaceTrack(path->points);
    const int spots = static_cast<int>(spawnPointContainer->ChildCount());
    // Grid spots are handed out by the number of racers so far, at most settings_.racers - 1, so
    // this check keeps every Child(spot) in range.
    if (!track_.Valid() || spots < settings_.racers) {
        engine::Log::Error("the race needs a closed path and " + std::to_string(settings_.racers) +
                           " spawn points; it has " + std::to_string(spots));
        return false;
    }
    // The player starts from pole: the opponents behind give way rather than run into the player.
    GameObject* player = RaceHooks::Current().playerVehicle ? RaceHooks::Current().playerVehicle() : nullptr;
    // Without a player vehicle the race still runs: the first opponent takes spot 0 and
    // PlayerRacer() returns null.
    if (player != nullptr) {
        Racer racer;
        racer.name = settings_.playerName.empty() ? DefaultPlayerName : StandingsName(settings_.playerName);
        racer.vehicle = player;
        racer.player = true;
        PlaceOnGrid(*player, racer.gridSpot);
        // Progress starts from the car's position, so the car has to stand on its spot first.
        racer.progress = LapProgress(track_, player->transform().Position());
        if (auto* controller = player->GetComponent<vehicle::VehicleController>())
            controller->SetCanControl(false);
        racers_.push_back(racer);
    }
    const auto* grid = spawnPointContainer->GetComponent<RaceGrid>();
    if (grid != nullptr)
        SpawnOpponents(grid->opponentVehicles, grid->pace);
    else
        SpawnOpponents({}, 1);
    // Gives each racer a place from 1 up before the panels or the opponents first read it.
    UpdatePlaces();
    return true;
}

void RaceManager::SpawnOpponents(const std::vector<std::string>& vehicles, float pace) {
    const int opponents = settings_.racers - 1;
    for (int index = 0; index < opponents; ++index) {
        // The list repeats when it is shorter than the field: two names for three opponents give
        // the first, the second, then the first again.
        const std::string name = vehicles.empty() ? std::string() : vehicles[index % vehicles.size()];
        auto prefab = engine::Resources::Load<engine::Prefab>(kPlayerVehiclesFolder + name);
        if (!prefab) {
            engine::Log::Error("no vehicle resource \"" + std::string(kPlayerVehiclesFolder) + name +
                               "\" for opponent " + std::to_string(index + 1));
            // A skipped opponent leaves no gap on the grid, since spots follow racers_.size();
            // names and paces follow index, so the later opponents keep theirs.
            continue;
        }
        GameObject* car = engine::Instantiate(*prefab, gameObject());
        // The car stays inactive until its driver knows its manager and index, so the driver does
        // not start half set up.
        car->SetActive(false);
        car->SetTag("AI");
        Racer racer;
        racer.name = kOpponentNames[static_cast<size_t>(index) % std::size(kOpponentNames)];
        racer.vehicle = car;
        racer.gridSpot = static_cast<int>(racers_.size());
        // At difficulty 2 the first opponent gets 1 + 0.06 + 0.06 = 1.12; on a circuit with pace
        // 0.9 it drives at 1.008.
        racer.pace = OpponentPace(settings_.difficulty, index) * pace;
        PlaceOnGrid(*car, racer.gridSpot);
        racer.progress = LapProgress(track_, car->transform().Position());
        auto* driver = car->AddComponent<RaceOpponent>();
        driver->manager = engine::Ref<RaceManager>(this);
        // Taken before the push, the size is the index this racer is about to get.
        driver->racerIndex = static_cast<int>(racers_.size());
        racers_.push_back(racer);
        car->SetActive(true);
    }
}

void RaceManager::PlaceOnGrid(GameObject& vehicle, int spot) {
    const engine::Transform& at = spawnPointContainer->Child(spot)->transform();
    vehicle.transform().SetPositionAndRotation(at.Position(), at.Rotation());
    if (auto* controller = vehicle.GetComponent<vehicle::VehicleController>())
        controller->Teleport(at.Position(), at.Rotation());
}

// With one second on the grid and a count from 3, "3" shows at 1 s, "2" at 2 s, "1" at 3 s, and
// the race starts at 4 s. A count of 0 goes straight from the hook to Go.
engine::Sequence RaceManager::RunCountdown() {
    co_await engine::WaitSeconds(gridSeconds);
    phase_ = RacePhase::Countdown;
    if (RaceHooks::Current().countdownStarted)
        RaceHooks::Current().countdownStarted();
    for (int count = countdownFrom; count > 0; --count) {
        SetText(panels.countdown, std::to_string(count));
        co_await engine::WaitSeconds(1);
    }
    Go();
}

void RaceManager::Go() {
    // Set before the hook runs, so that a game asking for the phase or the time from inside it
    // finds the race on and the clock at zero.
    phase_ = RacePhase::Racing;
    raceSteps_ = 0;
    if (RaceHooks::Current().raceStarted)
        RaceHooks::Current().raceStarted();
    if (const Racer* player = PlayerRacer()) {
        if (auto* controller = ControllerOf(*player))
            controller->SetCanControl(true);
    }
    SetShown(panels.start, false);
    SetShown(panels.race, true);
}

bool RaceManager::Running() const {
    // The game's answer holds back only those who ask here; the clock and the finish check go by
    // phase_.
    const auto& ask = RaceHooks::Current().raceIsRunning;
    return ask ? ask() : phase_ == RacePhase::Racing;
}

double RaceManager::RaceSeconds() const {
    // Counting steps avoids adding up rounding errors: 1560 steps of 0.02 s are 31.2 s. The step
    // length has to stay the same throughout a race.
    return static_cast<double>(raceSteps_) * engine::Time::FixedDeltaTime();
}

float RaceManager::FinishDistance() const {
    return track_.Length() * static_cast<float>(settings_.laps);
}

const Racer* RaceManager::PlayerRacer() const {
    for (const Racer& racer : racers_) {
        if (racer.player)
            return &racer;
    }
    return nullptr;
}

bool RaceManager::EveryoneFinished() const {
    return built_ && std::all_of(racers_.begin(), racers_.end(), [](const Racer& r) { return r.finished; });
}

Racer* RaceManager::RacerOf(const GameObject& vehicle) {
    for (Racer& racer : racers_) {
        if (racer.vehicle.Get() == &vehicle)
            return &racer;
    }
    return nullptr;
}

std::vector<vehicle::PathPoint> RaceManager::PathOnFrom(const Racer& racer, float pace) const {
    const float from = racer.progress.Covered();
    if (racer.finished)
        return track_.StoppingPath(from, std::max(from, FinishDistance()) + RunOutOf(racer), pace);
    // The path reaches at least runOutMetres past the car, even beyond the line. With the finish
    // at 3000 m and a run-out of 80, a car at 2900 gets a path to 3080, one at 3010 a path to
    // 3090.
    const float finish = FinishDistance() + runOutMetres;
    return track_.DrivingPath(from, std::max(finish, from + runOutMetres), pace);
}

float RaceManager::LaneOf(const Racer& racer) const {
    const GameObject* car = racer.vehicle.Get();
    if (car == nullptr)
        return 0;
    const float at = racer.progress.Covered();
    Vector3 along = track_.DirectionAt(at);
    // Height is dropped here and from the offset, so that a slope or a car in the air does not
    // count as distance to the side.
    along = Vector3{along.x, 0, along.z}.Normalized();
    const Vector3 offset = car->transform().Position() - track_.PositionAt(at);
    return Vector3::Dot(Vector3{offset.x, 0, offset.z}, Vector3::Cross(Vector3::Up(), along));
}

// The second car to park on a side stops short of the first.
float RaceManager::RunOutOf(const Racer& racer) const {
    // With a run-out of 80 m, places 1 and 2 stop after 80, 3 and 4 after 65, 5 and 6 after 50, 7
    // and 8 after 35; from place 9 on the floor of 30 holds.
    return std::max(kShortestRunOut,
                    runOutMetres - kParkedSpacing * static_cast<float>((racer.place - 1) / 2));
}

float RaceManager::ParkingLane(const Racer& racer) const {
    const vehicle::VehicleController* controller = ControllerOf(racer);
    const float halfWidth = controller != nullptr ? vehicle::HalfWidth(controller->tuning) : 0;
    // A road 12 m wide and a car 2 m wide leave 6 - 1 - 1.2 = 3.8 m. Where the road is too narrow
    // this is 0 and the car stops on the line.
    const float room =
        std::max(0.0f, track_.WidthAt(FinishDistance() + RunOutOf(racer)) / 2 - halfWidth - kParkedFromEdge);
    return racer.place % 2 == 1 ? -room : room;
}

void RaceManager::PutBackOnLine(size_t racerIndex) {
    Racer& racer = racers_[racerIndex];
    vehicle::VehicleController* controller = ControllerOf(racer);
    if (controller == nullptr)
        return;
    // lastRespawnAt starts at 0, so without the count a first recovery near the start would pass
    // for a repeat.
    const bool samePlace = racer.respawns > 0 &&
                           std::abs(racer.progress.Covered() - racer.lastRespawnAt) < kRespawnSamePlaceMetres;
    racer.respawnsInARow = samePlace ? std::min(racer.respawnsInARow + 1, kMostRespawnsInARow) : 0;
    // A car put back at 496 m that gets stuck at 505 is within 20 m of it: the first repeat sends
    // it to 505 - 4 - 15 = 486.
    const float at = racer.progress.Covered() - kRespawnBehind -
                     kRespawnFurtherBehind * static_cast<float>(racer.respawnsInARow);
    const Vector3 direction = track_.DirectionAt(at);
    const Vector3 position = track_.PositionAt(at) + Vector3{0, kPlacementLift + 0.7f, 0};
    const engine::Quaternion facing = engine::Quaternion::LookRotation(direction);
    controller->Teleport(position, facing);
    racer.vehicle->transform().SetPositionAndRotation(position, facing);
    // The progress goes back with the car, since places, paths and the finish check go by it and
    // not by the transform.
    racer.progress.MoveTo(track_, position, at);
    racer.lastRespawnAt = at;
    ++racer.respawns;
}

void RaceManager::FixedUpdate() {
    if (!built_)
        return;
    if (phase_ == RacePhase::Racing)
        ++raceSteps_;
    // Runs in every phase, the grid included. A missing or inactive car keeps its last progress
    // and is still given a place.
    for (Racer& racer : racers_) {
        if (const GameObject* car = racer.vehicle.Get(); car != nullptr && car->activeInHierarchy())
            racer.progress.Update(track_, car->transform().Position());
    }
    UpdatePlaces();
}

void RaceManager::OnFinishLineEntered(GameObject& vehicle) {
    Racer* racer = RacerOf(vehicle);
    // The finished check lets a car trigger the line repeatedly, with several parts or on its
    // run-out, and still finish once. Over 3000 m with a tolerance of 30, a crossing counts from
    // 2970.
    if (racer == nullptr || racer->finished || phase_ != RacePhase::Racing)
        return;
    // A crossing at the start, or backwards over the line, is not a finish.
    if (racer->progress.Covered() < FinishDistance() - finishTolerance)
        return;
    Finish(*racer);
}

void RaceManager::Finish(Racer& racer) {
    // The flag and the time both go in before the sort, which reads them; the place it gives is
    // the one logged and used to choose the parking side.
    racer.finished = true;
    racer.finishSeconds = RaceSeconds();
    UpdatePlaces();
    engine::Log::Info("racer " + racer.name + " finished " + std::to_string(racer.place) + " in " +
                      RaceClock(racer.finishSeconds));
    if (!racer.player)
        return;
    TakeOverFinishedCar(racer);
    SetShown(panels.race, false);
    SetShown(panels.end, true);
    // Has to follow the showing of the end panel, because the standings are skipped while that is
    // hidden.
    RefreshPanels();
    GameObject* car = racer.vehicle.Get();
    if (car != nullptr && car->CompareTag("Player_Vehicle") && RaceHooks::Current().playerFinished)
        RaceHooks::Current().playerFinished();
}

// The player's car is driven off the line to a stop like the opponents', so that no later finisher
// runs into it, whatever the player or an autopilot still does with the pedals.
void RaceManager::TakeOverFinishedCar(Racer& racer) {
    GameObject* car = racer.vehicle.Get();
    // A car that already has a driver must not get a second one.
    if (car == nullptr || car->GetComponent<RaceOpponent>() != nullptr)
        return;
    if (auto* pilot = car->GetComponent<vehicle::VehicleAutopilot>())
        pilot->SetDriving(false);
    auto* driver = car->AddComponent<RaceOpponent>();
    driver->manager = engine::Ref<RaceManager>(this);
    // Pointer arithmetic gives the index, so racer must be the element inside racers_, never a
    // copy.
    driver->racerIndex = static_cast<int>(&racer - racers_.data());
}

// Finished racers by their times, then the others by how far they have gone.
void RaceManager::UpdatePlaces() {
    std::vector<Racer*> order;
    for (Racer& racer : racers_)
        order.push_back(&racer);
    // Ties keep the order of racers_, which puts the player first. Later finishers have no smaller
    // times, so a finished racer's place stays as it is.
    std::stable_sort(order.begin(), order.end(), [](const Racer* a, const Racer* b) {
        if (a->finished != b->finished)
            return a->finished;
        if (a->finished)
            return a->finishSeconds < b->finishSeconds;
        return a->progress.Covered() > b->progress.Covered();
    });
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->place = static_cast<int>(i + 1);
}

void RaceManager::Update() {
    if (built_)
        RefreshPanels();
}

void RaceManager::RefreshPanels() {
    const Racer* player = PlayerRacer();
    if (player != nullptr) {
        SetText(panels.position, std::to_string(player->place) + "/" + std::to_string(racers_.size()));
        // The clamp holds 100% through the run-out. The percentage is cut, not rounded, so 99.9
        // shows as 99%.
        const float share = std::clamp(player->progress.Covered() / FinishDistance(), 0.0f, 1.0f);
        SetText(panels.progress, std::to_string(static_cast<int>(share * 100)) + "%");
        SetText(panels.time, RaceClock(player->finished ? player->finishSeconds : RaceSeconds()));
    }
    if (!panels.standings || !panels.end || !panels.end->activeInHierarchy())
        return;
    std::vector<const Racer*> order;
    for (const Racer& racer : racers_)
        order.push_back(&racer);
    // Places are unique, so a plain sort gives one definite order.
    std::sort(order.begin(), order.end(), [](const Racer* a, const Racer* b) { return a->place < b->place; });
    std::string lines;
    for (const Racer* racer : order) {
        lines += (racer->player ? "> " : "   ") + std::to_string(racer->place) + ".  " + racer->name + "   " +
                 (racer->finished ? RaceClock(racer->finishSeconds) : std::string("racing")) + "\n";
    }
    SetText(panels.standings, lines);
}

}  // namespace platform::racing
