/*
 * Switches between two map pages by hiding every entry of `halfs` and then showing one; stepping
 * past either end does nothing.
 */
#include "game/menu/map_selection_script.h"

#include "game/gameplay/SceneSteps.h"

void map_selection_script::OnEnable() {
    gameplay::SetAllShown(shownOnOpen, true);
    ShowPage(0);
}

void map_selection_script::next_half() {
    if (current_half_acivated == 0)
        ShowPage(1);
}

void map_selection_script::previous_half() {
    if (current_half_acivated == 1)
        ShowPage(0);
}

void map_selection_script::off_all_paritions() {
    gameplay::SetAllShown(halfs, false);
}

void map_selection_script::ShowPage(int page) {
    // Comes first, or it would hide the new page too.
    off_all_paritions();
    current_half_acivated = page;
    gameplay::SetShown(gameplay::EntryOrError(halfs, page, "map page"), true);
}
