#pragma once

#include <string>
#include <vector>

namespace engine {
class HeadlessRuntime;
}

namespace career {

struct RaceRunOptions {
    int raceLevel = 1;
    double frameSeconds = 1.0 / 30.0;
    // Game seconds for the player's race, then for the others to come in.
    double timeoutSeconds = 600.0;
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
};

// Plays one race level headless: starts it as the menu's race list does, waits for the lights, lets the
// autopilot drive the player's car round and waits for every racer to come in.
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
    void Collect();

    engine::HeadlessRuntime& headless_;
    RaceRunOptions options_;
    RaceRunReport report_;
};

}  // namespace career
