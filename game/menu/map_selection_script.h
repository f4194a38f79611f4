#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// The two pages of map buttons; it always opens on the first.
class map_selection_script : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> halfs;

    void OnEnable() override;

    void next_half();
    void previous_half();
    void off_all_paritions();

  private:
    void ShowPage(int page);

    int current_half_acivated = 0;
};
