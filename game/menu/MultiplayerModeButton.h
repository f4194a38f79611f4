#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"

// The race-mode button: covered and closed until the career has opened its eleventh level.
class MultiplayerModeButton : public engine::Behaviour {
  public:
    // The furthest career level ("RampsUnlocked") must pass this for races to open.
    static constexpr int CareerLevelsBeforeRaces = 10;

    engine::Ref<engine::GameObject> blackPanel;

    void OnEnable() override;

  private:
    engine::Ref<engine::Button> button;
};
