/*
 * Rebuilds a level panel from the saved keys whenever it is enabled, then turns its pages on
 * request. OnEnable picks the key prefix and level count first, collects and shows the lock
 * covers, and only then uncovers the open levels. That pass also finds last_number, from which the
 * marker and the first page follow, so the order of the steps matters.
 */
#include "game/menu/level_selection_locking.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Widgets.h"
#include "game/core/Numbering.h"
#include "game/gameplay/SceneSteps.h"
#include "game/menu/MenuSteps.h"
#include "platform/ui_effects/ShineEffect.h"

using engine::GameObject;
using gameplay::SetShown;

namespace {

constexpr int kLevelsPerPage = 10;
// The career's last page holds levels 51 to 60; nothing opens a page past it.
constexpr int kLastPage = 5;

// Levels are counted from 1, hence the subtraction: 10 gives 9 / 10 = 0 and 11 gives 1. With no
// open level, 0 gives -1 / 10, which truncates to page 0.
int PageOfLevel(int level) {
    return std::clamp((level - 1) / kLevelsPerPage, 0, kLastPage);
}

}  // namespace

void level_selection_locking::OnEnable() {
    total_levels = is_multi ? core::RaceLevelCount : core::CareerLevelCount;
    level_string = is_multi ? "RampNumber_Multiplayer_" : "RampNumber_";
    off_all_paritions();
    LabelButtonsAndCollectCovers();
    gameplay::SetAllShown(locked_levels, true);
    OpenSavedLevels();
    UnmarkAllLevels();
    MarkFurthestLevel();
    current_half_acivated = PageOfLevel(last_number);
    ShowPage(current_half_acivated);
}

void level_selection_locking::LabelButtonsAndCollectCovers() {
    // Keeps a cover slot for each button number, so OpenSavedLevels can index both lists after
    // checking only the buttons.
    if (locked_levels.size() < unlocked_levels.size())
        locked_levels.resize(unlocked_levels.size());
    for (size_t k = 0; k < unlocked_levels.size(); ++k) {
        GameObject* button = unlocked_levels[k].Get();
        if (button == nullptr)
            continue;
        if (GameObject* label = button->Child(0)) {
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = "LEVEL " + std::to_string(k);
        }
        locked_levels[k] = button->Child(1);
    }
}

// last_number ends as the highest open level, even across gaps: with 1, 2 and 5 open it is 5.
// Entry 0 is no level, so ten levels need eleven entries; a shorter list stops the pass with an
// error. last_number is set only after that check, so it stays a valid index for
// MarkFurthestLevel.
void level_selection_locking::OpenSavedLevels() {
    last_number = 0;
    for (int i = 1; i <= total_levels; ++i) {
        if (static_cast<size_t>(i) >= unlocked_levels.size()) {
            engine::Log::Error(level_string + ": no button for level " + std::to_string(i) + " among " +
                               std::to_string(unlocked_levels.size()) + " buttons");
            return;
        }
        const bool open = engine::Prefs::GetInt(level_string + std::to_string(i)) != 0;
        if (open) {
            SetShown(locked_levels[static_cast<size_t>(i)], false);
            last_number = i;
        }
        // Both ways: a level opened while the menu was up was made deaf by an earlier visit.
        if (GameObject* button = unlocked_levels[static_cast<size_t>(i)].Get()) {
            if (auto* image = button->GetComponent<engine::Image>())
                image->raycastTarget = open;
        }
    }
}

// The furthest level of an earlier visit may no longer be the furthest.
void level_selection_locking::UnmarkAllLevels() {
    for (size_t k = 1; k < unlocked_levels.size(); ++k) {
        GameObject* button = unlocked_levels[k].Get();
        if (button == nullptr)
            continue;
        if (auto* shine = button->GetComponent<platform::ui_effects::ShineEffect>())
            shine->SetEnabled(false);
        SetShown(button->Child(2), false);
    }
}

void level_selection_locking::MarkFurthestLevel() {
    // Before the first-run set-up no level is open, and entry 0 is not a level.
    if (last_number < 1)
        return;
    GameObject* button = unlocked_levels[static_cast<size_t>(last_number)].Get();
    if (button == nullptr)
        return;
    if (auto* shine = button->GetComponent<platform::ui_effects::ShineEffect>())
        shine->SetEnabled(true);
    SetShown(button->Child(2), true);
}

void level_selection_locking::next_half() {
    menu::PlayButtonClick();
    SetShown(pre_btn, true);
    ++current_half_acivated;
    // Checked before ShowPage, so a step past the last entry leaves the present page up.
    if (current_half_acivated >= static_cast<int>(halfs.size())) {
        SetShown(next_btn, false);
        return;
    }
    ShowPage(current_half_acivated);
}

void level_selection_locking::previous_half() {
    menu::PlayButtonClick();
    SetShown(next_btn, true);
    --current_half_acivated;
    if (current_half_acivated < 0) {
        SetShown(pre_btn, false);
        return;
    }
    ShowPage(current_half_acivated);
}

void level_selection_locking::off_all_paritions() {
    gameplay::SetAllShown(halfs, false);
}

// The page is looked up before the others are hidden, so a number without an entry does not blank
// the page on show.
void level_selection_locking::ShowPage(int page) {
    GameObject* shown = gameplay::EntryOrError(halfs, page, level_string + " level page");
    if (shown == nullptr)
        return;
    off_all_paritions();
    shown->SetActive(true);
}
