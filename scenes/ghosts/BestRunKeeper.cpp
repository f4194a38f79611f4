#include "scenes/ghosts/BestRunKeeper.h"

#include "engine/log/Log.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/time_calculate.h"
#include "scenes/ghosts/BestRunTimes.h"

namespace scenes::ghosts {

void BestRunKeeper::LateUpdate() {
    const GameManager* manager = GameManager::instance.Value().Get();
    if (done_ || manager == nullptr || !manager->once_time_level_complete)
        return;
    done_ = true;
    Complete();
}

void BestRunKeeper::Complete() {
    PoseSampler* track = sampler.Get();
    if (track != nullptr)
        track->Stop();
    const std::string clock = time_calculate::total_time.Value();
    const std::optional<int> time = HundredthsOfClock(clock);
    if (!time || track == nullptr || track->Track().poses.empty()) {
        engine::Log::Error("This run is not kept as a best run: no time (\"" + clock + "\") or no track");
        return;
    }
    const std::optional<int> previous = best ? std::optional(best->hundredths) : std::nullopt;
    if (line)
        line->text = CompletionLine(*time, previous);
    if (!KeepsRun(*time, previous))
        return;
    BestRun run;
    run.courseHash = courseHash;
    run.vehicle = GameManager::VehicleNum.Value();
    run.hundredths = *time;
    run.track = track->Track();
    if (WriteBestRun(file, run))
        engine::Log::Info("Best run kept: " + BestTimeText(*time) + " in " + file.string());
}

}  // namespace scenes::ghosts
