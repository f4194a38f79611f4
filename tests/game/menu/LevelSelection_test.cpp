/*
 * Checks the menu panels for choosing a career level, a map or the race mode against the progress
 * and mode held in the preferences. OpenLevels writes the saved levels, BuildPanel makes a hidden
 * career panel, and showing that panel is what makes it read the save. Button, Covered, Shines and
 * PageShown then read the outcome from the objects themselves. The later tests build small scenes
 * of their own for the race button, the objects hidden in race mode and the map panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Widgets.h"
#include "game/core/PrefsKeys.h"
#include "game/menu/MultiplayerModeButton.h"
#include "game/menu/OnlyShown.h"
#include "game/menu/level_selection_locking.h"
#include "game/menu/map_selection_script.h"
#include "game/menu/multiplyer_mode_childs_off.h"
#include "platform/ui_effects/ShineEffect.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Prefs;
namespace keys = core::keys;

namespace {

class LevelSelectionTest : public GameTest {
  protected:
    // A hidden career panel of `levels` buttons in pages of ten, as the menu scene builds it.
    void BuildPanel(int levels = 60) {
        Build([this, levels] {
            panel = GameObject::Create("Panel");
            // Hidden before the component is added, so the panel's first showing is left to the
            // test.
            panel->SetActive(false);
            locking = panel->AddComponent<level_selection_locking>();
            // An empty entry at index 0 lets a level number serve directly as the index, so 60
            // levels make 61 entries.
            locking->unlocked_levels.emplace_back();
            for (int level = 1; level <= levels; ++level) {
                // Starts a page at levels 1, 11, 21 and so on. 60 levels give six pages; 12 give
                // two, the second with only two buttons.
                if ((level - 1) % 10 == 0)
                    locking->halfs.emplace_back(GameObject::Create("Page", panel));
                GameObject* button = GameObject::Create("Level", locking->halfs.back().Get());
                button->AddComponent<engine::Image>();
                button->AddComponent<platform::ui_effects::ShineEffect>()->SetEnabled(false);
                // The order of the three children matters: the label is child 0, the lock child 1
                // and the marker child 2, and Covered and Shines fetch them by index.
                GameObject::Create("Label", button)->AddComponent<engine::Text>();
                GameObject::Create("Lock", button);
                GameObject::Create("Marker", button)->SetActive(false);
                locking->unlocked_levels.emplace_back(button);
            }
            locking->next_btn = GameObject::Create("Next", panel);
            locking->pre_btn = GameObject::Create("Previous", panel);
        });
        Step();
    }
    // Only opens levels and never closes one, so a test that needs fewer open levels must clear
    // the store first.
    static void OpenLevels(std::vector<int> levels) {
        for (int level : levels)
            Prefs::SetInt(keys::RampNumber(level), 1);
    }
    GameObject* Button(int level) { return locking->unlocked_levels[static_cast<size_t>(level)].Get(); }
    bool Covered(int level) { return Button(level)->Child(1)->activeSelf(); }
    // True only when both the effect and the marker are on, so a false result may still leave one
    // of them on.
    bool Shines(int level) {
        return Button(level)->GetComponent<platform::ui_effects::ShineEffect>()->enabled() &&
               Button(level)->Child(2)->activeSelf();
    }
    int PageShown() { return OnlyShown(locking->halfs); }

    GameObject* panel = nullptr;
    level_selection_locking* locking = nullptr;
};

std::vector<int> UpTo(int last) {
    std::vector<int> levels;
    for (int level = 1; level <= last; ++level)
        levels.push_back(level);
    return levels;
}

TEST_F(LevelSelectionTest, ThePanelOpensOnThePageOfTheFurthestOpenLevelWhichShines) {
    struct Case {
        const char* name;
        std::vector<int> open;
        int furthest;
        int page;
    };
    // The expected page is (furthest - 1) / 10: level 10 gives 0, level 11 gives 1 and level 23
    // gives 2. In the case with a gap the furthest level is the highest open one, 6, while level 5
    // before it stays covered.
    const Case cases[] = {
        {"a new player", {1}, 1, 0},
        {"levels 1 to 10", UpTo(10), 10, 0},
        {"levels 1 to 11", UpTo(11), 11, 1},
        {"levels 1 to 23", UpTo(23), 23, 2},
        {"level 5 locked, 6 open", {1, 2, 3, 4, 6}, 6, 0},
        {"every level", UpTo(60), 60, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so levels opened by the case before would otherwise still be
        // open.
        Prefs::Store()->DeleteAll();
        OpenLevels(c.open);
        BuildPanel();
        panel->SetActive(true);
        EXPECT_EQ(PageShown(), c.page);
        EXPECT_TRUE(Shines(c.furthest));
        for (int level = 1; level <= 60; ++level) {
            const bool open = std::find(c.open.begin(), c.open.end(), level) != c.open.end();
            EXPECT_EQ(Covered(level), !open) << level;
            EXPECT_EQ(Button(level)->GetComponent<engine::Image>()->raycastTarget, open) << level;
            EXPECT_EQ(Shines(level), level == c.furthest) << level;
        }
        // The path counts from zero: page 2 and button 3 make level 2 * 10 + 3 + 1 = 24.
        EXPECT_EQ(engine::HeadlessRuntime::TextAt("Panel/Page#2/Level#3/Label"), "LEVEL 24");
    }
}

// The panel is shown again and again while the menu lives; the save may change in between (a level won
// in the in-scene menu's level, a prize, a fresh save).
TEST_F(LevelSelectionTest, EachShowingUndoesWhatTheLastOneSet) {
    struct Case {
        const char* name;
        int before, after;  // levels 1 to this open at the first and the second showing
    };
    // The first case has to move the shine from level 22 to 23; the second has to lock levels 2 to
    // 23 again.
    const Case cases[] = {{"a level opened meanwhile", 22, 23}, {"a save started afresh", 23, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::Store()->DeleteAll();
        OpenLevels(UpTo(c.before));
        BuildPanel();
        panel->SetActive(true);
        panel->SetActive(false);
        // The save changes while the panel is hidden, so only the next showing can pick it up.
        Prefs::Store()->DeleteAll();
        OpenLevels(UpTo(c.after));
        panel->SetActive(true);
        for (int level = 1; level <= 60; ++level) {
            const bool open = level <= c.after;
            EXPECT_EQ(Covered(level), !open) << level;
            EXPECT_EQ(Button(level)->GetComponent<engine::Image>()->raycastTarget, open) << level;
            EXPECT_EQ(Shines(level), level == c.after) << level;
            // Checked apart from Shines, which would also be false if the marker were left on with
            // the effect off.
            EXPECT_EQ(Button(level)->Child(2)->activeSelf(), level == c.after) << level;
        }
    }
}

TEST_F(LevelSelectionTest, PagingPastTheLastPageOnlyHidesNextAndPreviousComesBack) {
    OpenLevels(UpTo(60));
    BuildPanel();
    panel->SetActive(true);
    ASSERT_EQ(PageShown(), 5);
    // Going past the end counts as a step of its own: page 5 stays up and Next hides. The first
    // step back only brings Next back, and the second one reaches page 4.
    locking->next_half();
    EXPECT_EQ(PageShown(), 5);
    EXPECT_FALSE(locking->next_btn->activeSelf());
    locking->previous_half();
    EXPECT_EQ(PageShown(), 5);
    EXPECT_TRUE(locking->next_btn->activeSelf());
    locking->previous_half();
    EXPECT_EQ(PageShown(), 4);
    // Four of these steps lead from page 4 to page 0, and the fifth goes past the start and hides
    // Previous.
    for (int i = 0; i < 5; ++i)
        locking->previous_half();
    EXPECT_EQ(PageShown(), 0);
    EXPECT_FALSE(locking->pre_btn->activeSelf());
    EXPECT_TRUE(ErrorLines().empty());
}

// A panel with fewer buttons than levels shows what it has and says so once.
TEST_F(LevelSelectionTest, MissingLevelButtonsAreOneErrorLine) {
    OpenLevels(UpTo(30));
    // 30 levels are open but only 12 have buttons. The shine falls on the last button there is,
    // 12, which is on page (12 - 1) / 10 = 1, and the missing ones share a single error line.
    BuildPanel(12);
    panel->SetActive(true);
    EXPECT_EQ(ErrorLines().size(), 1u);
    EXPECT_TRUE(Shines(12));
    EXPECT_EQ(PageShown(), 1);
}

TEST_F(LevelSelectionTest, TheRaceButtonOpensWithTheEleventhCareerLevel) {
    // 10 and 11 are the two sides of the limit, and 0 is a save without progress. This button goes
    // by the RampsUnlocked number, not by the keys of single levels.
    for (int furthest : {0, 10, 11}) {
        SCOPED_TRACE(furthest);
        Prefs::SetInt(keys::RampsUnlocked, furthest);
        engine::Button* button = nullptr;
        GameObject* cover = nullptr;
        Build([&] {
            GameObject* race = GameObject::Create("Race");
            button = race->AddComponent<engine::Button>();
            cover = GameObject::Create("Cover", race);
            race->AddComponent<MultiplayerModeButton>()->blackPanel = cover;
        });
        EXPECT_EQ(button->interactable, furthest > 10);
        EXPECT_EQ(cover->activeSelf(), furthest <= 10);
    }
}

TEST_F(LevelSelectionTest, AnObjectOffInRaceModeStaysHiddenWhenShownAgain) {
    for (int mode : {0, 1}) {
        Prefs::SetInt(keys::mode_is, mode);
        GameObject* object = nullptr;
        Build([&] {
            object = GameObject::Create("CareerOnly");
            object->AddComponent<multiplyer_mode_childs_off>();
        });
        Step();
        // Showing the object again must not bring it back in race mode: it is inactive straight
        // after this call, with no frame in between.
        object->SetActive(true);
        EXPECT_EQ(object->activeSelf(), mode == 0) << mode;
    }
}

// Race, back, career in one visit: the career's hint that the race hid is back.
TEST_F(LevelSelectionTest, TheMapPanelShowsItsCareerHintAgainInCareerMode) {
    GameObject* mapPanel = nullptr;
    GameObject* hint = nullptr;
    Build([&] {
        mapPanel = GameObject::Create("Maps");
        mapPanel->SetActive(false);
        auto* maps = mapPanel->AddComponent<map_selection_script>();
        maps->halfs = {GameObject::Create("Page0", mapPanel), GameObject::Create("Page1", mapPanel)};
        hint = GameObject::Create("CareerHint", mapPanel);
        hint->AddComponent<multiplyer_mode_childs_off>();
        // The panel shows the hint on each opening, and the hint's own script hides it again in
        // race mode. Without this list a hint once hidden by a race would stay hidden.
        maps->shownOnOpen = {hint};
    });
    // The career comes after a race to see the hint return, and the second race checks that it can
    // be hidden again.
    for (int mode : {1, 0, 1}) {
        Prefs::SetInt(keys::mode_is, mode);
        mapPanel->SetActive(true);
        Step();
        EXPECT_EQ(hint->activeInHierarchy(), mode == 0) << mode;
        mapPanel->SetActive(false);
    }
}

TEST_F(LevelSelectionTest, TheMapPanelAlwaysOpensOnItsFirstPage) {
    map_selection_script* maps = nullptr;
    GameObject* mapPanel = nullptr;
    Build([&] {
        mapPanel = GameObject::Create("Maps");
        maps = mapPanel->AddComponent<map_selection_script>();
        maps->halfs = {GameObject::Create("Page0", mapPanel), GameObject::Create("Page1", mapPanel)};
    });
    // Reads both pages at once, so a check also fails when both are shown or neither is.
    auto shown = [&] { return std::make_pair(maps->halfs[0]->activeSelf(), maps->halfs[1]->activeSelf()); };
    EXPECT_EQ(shown(), std::make_pair(true, false));
    maps->next_half();
    // With two pages, the second call has nowhere to go and must leave the last page up.
    maps->next_half();
    EXPECT_EQ(shown(), std::make_pair(false, true));
    mapPanel->SetActive(false);
    mapPanel->SetActive(true);
    EXPECT_EQ(shown(), std::make_pair(true, false));
    maps->previous_half();
    EXPECT_EQ(shown(), std::make_pair(true, false));
}

}  // namespace
