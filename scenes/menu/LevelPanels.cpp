/*
 * Builds the career and race level pickers from one recipe, with a LevelPanelKind supplying what
 * differs. Each panel gets a level_selection_locking component, and the build fills its two lists:
 * the pages in page order and the level buttons by level number. Each level button is placed
 * twice, for landscape and for portrait, by slot arithmetic that starts again on each page. Level
 * clicks reach the menu controller through OnMenu, and the paging arrows reach the component
 * through a reference tested at press time.
 */
#include "scenes/menu/LevelPanels.h"

#include "game/core/Numbering.h"
#include "game/menu/level_selection_locking.h"
#include "platform/ui_effects/ShineEffect.h"

namespace scenes::menu {

using engine::GameObject;

namespace {

constexpr int kLevelsPerPage = 10;
constexpr int kColumns = 5;
constexpr engine::Vector2 kButtonSize{190, 150};
constexpr engine::Vector2 kButtonSpacing{215, 176};

// The race flag sets the locking component's is_multi and also picks the controller method a click
// calls, so the two agree within a panel.
struct LevelPanelKind {
    const char* name;
    const char* heading;
    bool race;
    int levels;
    engine::Color colour;
};

ui::Place LevelPlace(int slot) {
    // Integer division centres the five columns on column 2: slot 7 is column 2, row 1, which
    // lands at x 0, y -88, while slot 0 lands at x -430, y 88.
    const int column = slot % kColumns;
    const int row = slot / kColumns;
    return {ui::kCentre,
            {static_cast<float>(column - kColumns / 2) * kButtonSpacing.x,
             (0.5f - static_cast<float>(row)) * kButtonSpacing.y},
            kButtonSize};
}

// Two columns of five in portrait, between the heading and the back button.
constexpr engine::Vector2 kPortraitButtonSize{190, 130};
constexpr float kPortraitRowPitch = 134;

ui::Place PortraitLevelPlace(int slot) {
    constexpr int kPortraitColumns = 2;
    // Slot 7 is column 1, row 3, so it lands at x 107.5, y -134; the five rows run from y 268 down
    // to -268.
    const int column = slot % kPortraitColumns;
    const int row = slot / kPortraitColumns;
    return {ui::kCentre,
            {(static_cast<float>(column) - 0.5f) * kButtonSpacing.x,
             (2 - static_cast<float>(row)) * kPortraitRowPitch},
            kPortraitButtonSize};
}

// Child 0 the label, child 1 the lock cover, child 2 the marker of the furthest open level.
GameObject* LevelButton(GameObject* page, int level, int slot, engine::Color colour,
                        std::function<void()> onClick) {
    GameObject* button = ui::ButtonWidget("Level_" + std::to_string(level), page, LevelPlace(slot),
                                          "LEVEL " + std::to_string(level), std::move(onClick), colour);
    ui::InPortrait(button, PortraitLevelPlace(slot));
    // The cover has to be created before the marker to keep the child order given above.
    GameObject* cover = ui::FullScreen("Lock", button);
    ui::Backdrop(*cover, kLockedColour, false, ui::kPanelSprite);
    // Under the label's line, so the level's number stays readable.
    engine::Image* lock =
        ui::Icon("LockIcon", cover, {ui::kBottom, {0, 10}, {44, 44}}, "lock", {0.85f, 0.88f, 0.95f, 1});
    ui::InPortrait(lock->gameObject(), {ui::kBottom, {0, 6}, {40, 40}});
    ui::Icon("Marker", button, {ui::kTopRight, {12, 12}, {56, 56}}, "star", ui::kTitleColour)
        ->gameObject()
        ->SetActive(false);
    button->AddComponent<platform::ui_effects::ShineEffect>()->SetEnabled(false);
    return button;
}

std::function<void()> PlayLevel(const MenuRef& menu, bool race, int level) {
    return OnMenu(menu,
                  [race, level](MainMenuController& m) { race ? m.onPlay_multi(level) : m.onPlay(level); });
}

GameObject* BuildLevelPanel(GameObject* canvas, const MenuRef& menu, const LevelPanelKind& kind) {
    GameObject* panel = MenuPanel(kind.name, canvas, kind.heading, false);
    auto* locking = panel->AddComponent<level_selection_locking>();
    locking->is_multi = kind.race;
    // The arrows hold this reference instead of the raw pointer, so a press after the component is
    // gone does nothing.
    engine::Ref<level_selection_locking> pages = locking;
    auto onPages = [pages](void (level_selection_locking::*turn)()) {
        return [pages, turn] {
            if (pages)
                (pages.Get()->*turn)();
        };
    };
    locking->unlocked_levels.emplace_back();  // entry 0 is not a level
    // Sixty levels give first = 1, 11, 21 and so on to 51, named Page_0 to Page_5. The inner loop
    // also stops at the last level, so a count that is not a multiple of ten ends in a shorter
    // page.
    for (int first = 1; first <= kind.levels; first += kLevelsPerPage) {
        GameObject* page = ui::Widget("Page_" + std::to_string(first / kLevelsPerPage), panel,
                                      {ui::kCentre, {0, -10}, {1080, 360}});
        ui::InPortrait(page, {ui::kCentre, {0, -79}, {420, 660}});
        locking->halfs.emplace_back(page);
        for (int slot = 0; slot < kLevelsPerPage && first + slot <= kind.levels; ++slot) {
            const int level = first + slot;
            // With the empty entry 0 in front, appending in level order makes the index equal the
            // level number: level 11 is entry 11, though it is slot 0 of the second page.
            locking->unlocked_levels.emplace_back(
                LevelButton(page, level, slot, kind.colour, PlayLevel(menu, kind.race, level)));
        }
    }
    // The page buttons after the levels, so the keyboard's focus starts on the page's first level.
    locking->pre_btn =
        ui::ButtonWidget("PreviousButton", panel, {{0, 0.5f}, {24, -10}, {90, 130}}, "<",
                         onPages(&level_selection_locking::previous_half), ui::kQuietButtonColour);
    locking->next_btn =
        ui::ButtonWidget("NextButton", panel, {{1, 0.5f}, {-24, -10}, {90, 130}}, ">",
                         onPages(&level_selection_locking::next_half), ui::kQuietButtonColour);
    BackButton(panel, OnMenu(menu, [](MainMenuController& m) { m.back_btn_of_level_selection_panel(); }));
    return panel;
}

}  // namespace

GameObject* BuildCareerLevelPanel(GameObject* canvas, const MenuRef& menu) {
    return BuildLevelPanel(
        canvas, menu,
        {"LevelSelectionPanel", "CAREER LEVELS", false, core::CareerLevelCount, ui::kButtonColour});
}

GameObject* BuildRaceLevelPanel(GameObject* canvas, const MenuRef& menu) {
    return BuildLevelPanel(canvas, menu,
                           {"LevelSelectionPanel_multiplayer",
                            "RACE LEVELS",
                            true,
                            core::RaceLevelCount,
                            {0.28f, 0.62f, 0.95f, 1}});
}

}  // namespace scenes::menu
