#include "scenes/ghosts/BestRunKeeper.h"

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "scenes/ghosts/BestRunTimes.h"
#include "scenes/replays/RunRecorder.h"

namespace scenes::ghosts {

void BestRunKeeper::LateUpdate() {
    const GameManager* manager = GameManager::instance.Value().Get();
    if (done_ || manager == nullptr || !manager->once_time_level_complete)
        return;
    // Set before the work, so a run that can't be kept is not tried and logged again in each later
    // frame.
    done_ = true;
    Complete();
}

void BestRunKeeper::Complete() {
    PoseSampler* track = sampler.Get();
    if (track != nullptr)
        track->Stop();
    if (track == nullptr || track->Track().poses.empty()) {
        engine::Log::Error("This run is not kept as a best run: the vehicle's drive was not tracked");
        return;
    }
    // The drive alone, as its ghost will: the level clock also runs on foot, through the shop and videos.
    const int time = track->Hundredths();
    const std::optional<int> previous = best ? std::optional(best->hundredths) : std::nullopt;
    line_ = CompletionLine(time, previous);
    if (line)
        line->text = line_;
    if (!KeepsRun(time, previous))
        return;
    BestRun run;
    run.courseHash = courseHash;
    run.vehicle = GameManager::VehicleNum.Value();
    run.hundredths = time;
    run.track = track->Track();
    if (!WriteBestRun(file, run))
        return;
    engine::Log::Info("Best run kept: " + BestTimeText(time) + " in " + file.string());
    // The run itself too, to replay bit for bit, when it is being recorded from the level's start.
    if (replays::RunRecorder* recorder = replays::RunRecorder::Current())
        recorder->KeepAtFrameEnd(engine::Prefs::GetInt(core::keys::selected_level_is),
                                 std::filesystem::path(file).replace_extension(".replay"));
}

}  // namespace scenes::ghosts
