#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class HeadlessRuntime;
}

namespace career {

// How the player's car is driven. Autopilot: round the race line and through the finish. Stop: from
// 5 s after the start it brakes to a stand for 10 s on the line, then drives on. Coast: it lets go of
// the car at the finish.
enum class RaceDriving { Autopilot, Stop, Coast };

struct RaceRunOptions {
    int raceLevel = 1;
    double frameSeconds = 1.0 / 30.0;
    // Game seconds for the player's race, then for the others to come in.
    double timeoutSeconds = 600.0;
    RaceDriving driving = RaceDriving::Autopilot;
};

struct RacerResult {
    std::string name;
    bool player = false;
    bool finished = false;
    int place = 0;
    double seconds = 0;
    int respawns = 0;
};

struct RaceRunReport {
    int raceLevel = 0;
    int vehicle = 0;
    bool finished = false;
    int place = 0;
    double seconds = 0;
    std::vector<RacerResult> racers;  // in finishing order
    std::string outcome;              // one line: why the run ended
    // Times a faster opponent ran into the back of the player's car.
    int hitsFromBehind = 0;
};

// Plays one race level headless: starts it as the menu's race list does, waits for the lights, lets the
// autopilot drive the player's car round (as the options say) and waits for every racer to come in,
// watching all the while for opponents running into the player and for a fail after the finish.
class RaceRun {
  public:
    RaceRun(engine::HeadlessRuntime& headless, RaceRunOptions options);

    // kRunCompleted when the player finished, kRunFailed otherwise, kRunBadInput for a level that does
    // not exist.
    int Run();
    const RaceRunReport& report() const { return report_; }
    std::string Account() const;

  private:
    bool Drive();
    bool StopAndDriveOn();
    bool FinishAndWaitForEveryone();
    // Steps frames until `done` or the time runs out, watching the player's car; false on a timeout.
    bool StepWatching(const std::function<bool()>& done, double seconds);
    void WatchForHitsFromBehind();
    void Collect();

    engine::HeadlessRuntime& headless_;
    RaceRunOptions options_;
    RaceRunReport report_;
    std::vector<bool> touching_;  // by racer: an opponent already against the player's back
};

}  // namespace career
