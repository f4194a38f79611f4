#pragma once

#include <string>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// A level selection panel (career or race), rebuilt from the saved keys each time it is shown: open
// levels uncovered, locked ones covered and deaf to taps, the furthest open level shining and marked,
// and its page of ten shown first.
class level_selection_locking : public engine::Behaviour {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    bool is_multi = false;
    std::vector<ObjectRef> halfs;  // pages of ten levels: page p holds levels 10p + 1 to 10p + 10
    // Level buttons by level number; entry 0 is a placeholder. Child 0 of a button is its label, child 1
    // its lock cover, child 2 its furthest-level marker.
    std::vector<ObjectRef> unlocked_levels;
    std::vector<ObjectRef> locked_levels;  // filled from the buttons' covers
    ObjectRef next_btn;
    ObjectRef pre_btn;

    void OnEnable() override;

    void next_half();
    void previous_half();
    void off_all_paritions();

  private:
    void LabelButtonsAndCollectCovers();
    void OpenSavedLevels();
    void UnmarkAllLevels();
    void MarkFurthestLevel();
    void ShowPage(int page);

    std::string level_string;
    int total_levels = 0;
    int last_number = 0;
    int current_half_acivated = 0;
};
