#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// The two pages of map buttons; it always opens on the first.
class map_selection_script : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> halfs;
    // Shown each time the panel opens: the career's hint hides itself again in race mode, but nothing
    // else would bring it back once the player has switched from race to career.
    std::vector<engine::Ref<engine::GameObject>> shownOnOpen;

    void OnEnable() override;

    void next_half();
    void previous_half();
    void off_all_paritions();

  private:
    void ShowPage(int page);

    int current_half_acivated = 0;
};
