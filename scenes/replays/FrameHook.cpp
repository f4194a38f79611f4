/*
 * Hands each frame's start and end to whichever recorder and player are current.
 */
#include "scenes/replays/FrameHook.h"

#include "engine/objects/ClassWide.h"
#include "engine/runtime/Runtime.h"
#include "scenes/replays/ReplayPlayer.h"
#include "scenes/replays/RunRecorder.h"

namespace scenes::replays {
namespace {

engine::ClassWide<bool> installed;

}  // namespace

void CallBeforeEveryFrame(engine::Runtime& runtime) {
    // A second pair of hooks would record and play every frame twice.
    if (installed)
        return;
    installed = true;
    runtime.AddFrameStartHook([] {
        // Looked up afresh in each frame, so the hooks may outlive any one recorder.
        if (RunRecorder* recorder = RunRecorder::Current())
            recorder->BeforeFrame();
        if (ReplayPlayer* player = ReplayPlayer::Current())
            player->BeforeFrame();
    });
    runtime.AddFrameEndHook([] {
        if (RunRecorder* recorder = RunRecorder::Current())
            recorder->AfterFrame();
    });
}

}  // namespace scenes::replays
