#include "game/input/UIDrag1.h"

#include "engine/log/Log.h"
#include "game/input/touchcontroller.h"

void UIDrag1::OnDrag(const engine::PointerEvent&) {
    isPressing = true;
    engine::Log::Info("working down");
}

// A press that never moved was no drag, so it has no end to report.
void UIDrag1::OnPointerUp(const engine::PointerEvent&) {
    if (!isPressing)
        return;
    engine::Log::Info("working up");
    isPressing = false;
}
