/*
 * Puts a recorder on the headless runtime with the mode, level and frame length of the run to
 * come, and later writes the finished recording to a file.
 */
#include "app/career/RunRecording.h"

#include "app/career/CareerChoice.h"
#include "app/career/CareerRun.h"
#include "app/career/RaceRun.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "scenes/replays/ReplayFile.h"

namespace career {

using scenes::replays::RunMode;

std::string RunRecording::StartCareer(engine::HeadlessRuntime& headless, const CareerRunOptions& options) {
    // The recorder needs a definite level, so the choice is settled here first. A problem with it
    // is returned and recording does not start.
    CareerChoice choice = ChooseLevelAndVehicle(options.level, options.vehicle);
    if (choice.problem)
        return *choice.problem;
    return recorder_.Start(headless.runtime(), {RunMode::Career, choice.level, 0}, options.frameSeconds);
}

std::string RunRecording::StartRace(engine::HeadlessRuntime& headless, const RaceRunOptions& options) {
    return recorder_.Start(headless.runtime(), {RunMode::Race, options.raceLevel, 0}, options.frameSeconds);
}

std::string RunRecording::Save(const std::filesystem::path& path) {
    return scenes::replays::WriteReplayFile(path, recorder_.Finish());
}

}  // namespace career
