#pragma once

#include <string>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"
#include "platform/racing/RaceSettings.h"
#include "platform/racing/RaceTrack.h"

namespace platform::racing {

// The race line of a circuit, carried by the object handed to the manager as its path container.
class RacePath : public engine::Behaviour {
  public:
    std::vector<TrackPoint> points;  // world positions, the first on the finish line
};

// On the spawn-point container, whose children are the grid spots from the front: the named vehicle
// resources ("PlayerVehicles/" + name) the opponents take, front first, and how fast they drive there.
class RaceGrid : public engine::Behaviour {
  public:
    std::vector<std::string> opponentVehicles;
    float pace = 1;  // times every opponent's pace at the set difficulty: a circuit can be gentler
};

// The widgets the kit keeps up to date; any may be missing.
struct RacePanels {
    engine::Ref<engine::GameObject> start;  // before the start: the count-down
    engine::Ref<engine::GameObject> race;   // during the race
    engine::Ref<engine::GameObject> end;    // the standings, once the player has finished
    engine::Ref<engine::Text> countdown;    // "3", "2", "1"
    engine::Ref<engine::Text> position;     // "2/4"
    engine::Ref<engine::Text> progress;     // "47%"
    engine::Ref<engine::Text> time;         // "0:31.20"
    engine::Ref<engine::Text> standings;    // one line per racer, in finishing order
};

struct Racer {
    std::string name;
    engine::Ref<engine::GameObject> vehicle;
    bool player = false;
    int gridSpot = 0;
    float pace = 1;  // opponents: share of the line's speeds they drive at
    LapProgress progress;
    bool finished = false;
    double finishSeconds = 0;
    int place = 0;  // live; fixed once finished
    int respawns = 0;
    // Where it was last put back and how many times in a row near there: a car that cannot get going
    // from one place (on a kicker's slope, say) is put back further behind each time.
    float lastRespawnAt = 0;
    int respawnsInARow = 0;
};

enum class RacePhase { Prepared, Countdown, Racing };

// Runs one circuit race: the grid, the count-down, every racer's progress and place, the finish and
// the standings. Wake it after the game has written the set-up keys and handed it its containers; it
// reports through RaceHooks.
class RaceManager : public engine::Behaviour {
  public:
    static inline engine::ClassWide<engine::Ref<RaceManager>> current{};
    // The player's name on the standings when "PlayerName" is empty.
    static constexpr const char* DefaultPlayerName = "You";

    engine::Ref<engine::GameObject> pathContainer;        // carries a RacePath
    engine::Ref<engine::GameObject> spawnPointContainer;  // grid spots from the front, maybe a RaceGrid
    RacePanels panels;
    double gridSeconds = 1;  // on the grid before the count-down
    int countdownFrom = 3;
    float runOutMetres = 80;  // driven past the line after the finish
    // A crossing counts once the racer is this close to a full race: it catches the line's own depth
    // and the car's length, never a lap cut short.
    float finishTolerance = 30;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    // From the finish line's trigger: a solid part of this vehicle entered it.
    void OnFinishLineEntered(engine::GameObject& vehicle);

    const RaceSettings& settings() const { return settings_; }
    const RaceTrack& track() const { return track_; }
    const std::vector<Racer>& racers() const { return racers_; }
    RacePhase phase() const { return phase_; }
    // The game's start when it has a say (RaceHooks::raceIsRunning), else the kit's own.
    bool Running() const;
    double RaceSeconds() const;
    float FinishDistance() const;
    const Racer* PlayerRacer() const;
    bool EveryoneFinished() const;
    // The way on for a racer, from where it is now to past the finish; once it has finished, the run-out
    // to a stop.
    std::vector<vehicle::PathPoint> PathOnFrom(const Racer& racer, float pace) const;
    // Metres left of the line (negative: right) where a finished racer pulls in to stop: by the road's
    // edge, out of the way of those still coming, on alternate sides by place.
    float ParkingLane(const Racer& racer) const;
    // How far left of the line (negative: right) a racer drives, where its progress has it.
    float LaneOf(const Racer& racer) const;
    // Puts a racer back on the line at its progress, facing on; the way opponents recover.
    void PutBackOnLine(size_t racerIndex);
    Racer* RacerOf(const engine::GameObject& vehicle);

  private:
    bool BuildRace();
    void PlaceOnGrid(engine::GameObject& vehicle, int spot);
    void SpawnOpponents(const std::vector<std::string>& vehicles, float pace);
    engine::Sequence RunCountdown();
    void Go();
    void Finish(Racer& racer);
    void TakeOverFinishedCar(Racer& racer);
    float RunOutOf(const Racer& racer) const;
    void UpdatePlaces();
    void RefreshPanels();

    RaceSettings settings_;
    RaceTrack track_;
    std::vector<Racer> racers_;
    RacePhase phase_ = RacePhase::Prepared;
    long long raceSteps_ = 0;
    bool built_ = false;
};

// Race time as the panels show it: "1:02.35".
std::string RaceClock(double seconds);

}  // namespace platform::racing
