/*
 * Shows a cut-scene when enabled, then has the interface switch look for an active child, and
 * schedules by name the call that undoes both.
 */
#include "game/cutscenes/oneenablecs2.h"

#include "engine/objects/GameObject.h"
#include "game/cutscenes/onOffcanvas.h"

const engine::CallTable& oneenablecs2::Calls() const {
    static const engine::CallTable table{{"cutscenex", &oneenablecs2::cutscenex}};
    return table;
}

void oneenablecs2::OnEnable() {
    if (CutScene)
        CutScene->SetActive(true);
    onOffcanvas::CheckCutsceneOfInstance();
    Invoke("cutscenex", Time);
}

void oneenablecs2::cutscenex() {
    if (CutScene)
        CutScene->SetActive(false);
    onOffcanvas::EnableCanvasOfInstance();
}
