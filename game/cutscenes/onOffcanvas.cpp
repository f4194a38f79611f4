/*
 * Registers the live switch in a class-wide reference, through which the static methods reach it,
 * and turns the interface object off or on.
 */
#include "game/cutscenes/onOffcanvas.h"

const engine::CallTable& onOffcanvas::Calls() const {
    static const engine::CallTable table{
        {"CheckCutscene", &onOffcanvas::CheckCutscene},
        {"EnableCanvas", &onOffcanvas::EnableCanvas},
    };
    return table;
}

void onOffcanvas::Awake() {
    instance = engine::Ref<onOffcanvas>(this);
}

void onOffcanvas::OnDestroy() {
    // Clears only its own registration, so a switch that has registered since stays reachable.
    if (instance.Value().Get() == this)
        instance.Value().Reset();
}

void onOffcanvas::CheckCutscene() {
    const engine::GameObject& self = *gameObject();
    // One active child is enough. With none, the interface keeps its current state; only
    // EnableCanvas turns it back on.
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        if (!self.Child(i)->activeInHierarchy())
            continue;
        if (Canveseses)
            Canveseses->SetActive(false);
        return;
    }
}

void onOffcanvas::EnableCanvas() {
    if (Canveseses)
        Canveseses->SetActive(true);
}

void onOffcanvas::CheckCutsceneOfInstance() {
    if (onOffcanvas* live = instance.Value().Get())
        live->CheckCutscene();
}

void onOffcanvas::EnableCanvasOfInstance() {
    if (onOffcanvas* live = instance.Value().Get())
        live->EnableCanvas();
}
