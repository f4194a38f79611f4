#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/Object.h"

// The gameplay interface's switch: the cut-scene objects are its children, and while one of them plays
// the interface is hidden. Cut-scene starters reach it through `instance`.
class onOffcanvas : public engine::Behaviour {
  public:
    static inline engine::ClassWide<engine::Ref<onOffcanvas>> instance{};

    engine::Ref<engine::GameObject> Canveseses;  // holds the gameplay interface's canvases

    void Awake() override;
    void OnDestroy() override;
    const engine::CallTable& Calls() const override;

    // Hides the interface when one of the cut-scene children shows; a starter shows its cut-scene first.
    void CheckCutscene();
    void EnableCanvas();

    // Both through `instance`, doing nothing when the scene has no switch.
    static void CheckCutsceneOfInstance();
    static void EnableCanvasOfInstance();
};
