/*
 * Checks the look of the game's dialogs by measuring them: widget rectangles are worked out for
 * given screen sizes and compared for covering or overlap. Dialogs are found by walking the object
 * tree of the loaded scene, and each is held against its own card and shade, with nested dialogs
 * judged separately. Further tests compare particular widgets found by path, such as a padlock and
 * the label beside it. A test therefore has to load its scene and run a frame before it looks
 * anything up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "game/core/SceneTable.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/gameplay/UiKit.h"
#include "scenes/gameplay/WidgetGeometry.h"

namespace paths = scenes::gameplay_scene::paths;

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using widget_geometry::Covers;
using widget_geometry::IsDialog;
using widget_geometry::LettersOf;
using widget_geometry::Overlap;
using widget_geometry::RectOf;

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")-(" + std::to_string(r.max.x) +
           ", " + std::to_string(r.max.y) + ")";
}

// Finding a dialog does not end the walk, so one nested in another gets its own entry.
// CollectCardWidgets relies on that when it leaves nested dialogs out.
void CollectDialogs(GameObject& object, std::vector<GameObject*>& out) {
    if (IsDialog(object))
        out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectDialogs(*object.Child(i), out);
}

// Every widget under a dialog, except its shade and the dialogs nested in it, which are checked alone.
void CollectCardWidgets(GameObject& object, std::vector<GameObject*>& out) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        // Skipping the child skips its whole subtree, so nothing inside a shade or a nested dialog
        // is held against this card.
        if (child->name() == "Shade" || IsDialog(*child))
            continue;
        out.push_back(child);
        CollectCardWidgets(*child, out);
    }
}

// The dialog's card is opaque and holds every widget of the dialog; its shade, when it has one, is
// drawn first, dims the whole canvas below the banner strip and keeps taps from what lies beneath.
void ExpectOpaqueCardOverShade(GameObject& dialog, Vector2 screen) {
    const std::string name =
        dialog.name() + " at " + std::to_string(screen.x) + "x" + std::to_string(screen.y);
    GameObject* card = dialog.FindChild("Card");
    const auto* image = card->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr) << name;
    EXPECT_FLOAT_EQ(image->color.a, 1) << name;
    // A card that took no taps would let one that lands between its buttons through to whatever
    // lies beneath.
    EXPECT_TRUE(image->raycastTarget) << name;
    const Rect cardRect = RectOf(*card, screen);
    std::vector<GameObject*> widgets;
    CollectCardWidgets(dialog, widgets);
    // Widgets of every depth are measured, hidden ones included, since nothing here asks whether
    // they are active.
    for (GameObject* widget : widgets)
        EXPECT_TRUE(Covers(cardRect, RectOf(*widget, screen)))
            << name << ": " << widget->name() << " " << Describe(RectOf(*widget, screen)) << " sticks out of "
            << Describe(cardRect);
    GameObject* shade = dialog.FindChild("Shade");
    // A missing shade is no failure here; the tests name the dialogs that must or must not have
    // one.
    if (shade == nullptr)
        return;
    EXPECT_EQ(dialog.Child(0), shade) << name;
    const Vector2 canvas = dialog.GetComponentInParent<engine::Canvas>()->Size(screen);
    // y grows upwards, so the strip is taken off the top. On a canvas 720 high with a strip of
    // 100, the shade would have to cover y from 0 to 620.
    const Rect below{{0, 0}, {canvas.x, canvas.y - scenes::ui::kBannerStripHeight}};
    EXPECT_TRUE(Covers(RectOf(*shade, screen), below)) << name << ": " << Describe(RectOf(*shade, screen));
    const auto* dim = shade->GetComponent<engine::Image>();
    ASSERT_NE(dim, nullptr) << name;
    // Both alpha limits are exclusive: at 1 the shade would hide the scene instead of dimming it.
    EXPECT_TRUE(dim->raycastTarget && dim->color.a > 0.5f && dim->color.a < 1) << name;
}

// Landscape and portrait shapes; the last two are one long screen held both ways.
const Vector2 kScreens[] = {{1280, 720}, {800, 1280}, {1170, 2532}, {2532, 1170}};

class DialogLookTest : public RealScenesTest {
  protected:
    // The minimum count keeps the check from passing on an empty or shrunken list, for instance
    // when dialogs are no longer recognised by IsDialog. It is a lower bound, so added dialogs do
    // not break it.
    void ExpectEveryDialogOpaque(std::initializer_list<const char*> roots, size_t atLeast) {
        std::vector<GameObject*> dialogs;
        for (const char* root : roots)
            CollectDialogs(*At(root), dialogs);
        EXPECT_GE(dialogs.size(), atLeast);
        for (Vector2 screen : kScreens)
            for (GameObject* dialog : dialogs)
                ExpectOpaqueCardOverShade(*dialog, screen);
    }
};

TEST_F(DialogLookTest, EveryDialogOfPlayIsAnOpaqueCardOverADimmingShade) {
    LoadGameplay();
    ExpectEveryDialogOpaque({"Canvas", "MainMenuCanvas"}, 14);
    // Only the pop-up the player walks under leaves the world and its controls in reach.
    EXPECT_EQ(At(paths::VehiclePopUp)->FindChild("Shade"), nullptr);
    // The counterpart to the line above: a dialog that does have a shade shows that the lookup
    // finds one by this name.
    EXPECT_NE(At(paths::PauseDialogue)->FindChild("Shade"), nullptr);
}

TEST_F(DialogLookTest, EveryDialogOfTheMenuIsAnOpaqueCard) {
    runtime().scenes().LoadScene(core::MainMenuScene);
    Step();
    ExpectEveryDialogOpaque({"Canvas"}, 4);
}

TEST_F(DialogLookTest, LevelFailedOverTheReviveOfferHidesAllOfIt) {
    LoadGameplay();
    GameObject* revive = At(paths::RevivePanel);
    GameObject* fail = At(paths::FailDialogue);
    // Drawn later, so on top.
    EXPECT_GT(fail->SiblingIndex(), revive->SiblingIndex());
    // The offer's own rectangle is checked along with its widgets. Its shade is not, because
    // CollectCardWidgets leaves it out.
    std::vector<GameObject*> offer{revive};
    CollectCardWidgets(*revive, offer);
    for (Vector2 screen : kScreens)
        for (GameObject* widget : offer)
            EXPECT_TRUE(Covers(RectOf(*fail, screen), RectOf(*widget, screen)))
                << widget->name() << " shows beside LEVEL FAILED at " << screen.x << "x" << screen.y;
}

TEST_F(DialogLookTest, TheWeaponUpgradesBackButtonIsClearOfEveryRow) {
    LoadGameplay();
    GameObject* screen = At(std::string(paths::VehiclePopUp) + "/WeaponUpgradeScreen");
    ASSERT_NE(screen, nullptr);
    const Rect back = RectOf(*screen->FindChild("BackButton"), {1280, 720});
    int rows = 0;
    for (size_t i = 0; i < screen->ChildCount(); ++i) {
        GameObject* row = screen->Child(i);
        // rfind with position 0 matches only at the start of the name, so this picks the children
        // whose names begin with Stat_.
        if (row->name().rfind("Stat_", 0) != 0)
            continue;
        ++rows;
        EXPECT_FALSE(Overlap(back, RectOf(*row, {1280, 720}))) << row->name();
    }
    // Rows that went missing or were renamed would otherwise leave the loop with nothing to
    // compare.
    EXPECT_EQ(rows, 4);
}

// A padlock sits apart from the letters of the label it locks, and a hint over a locked card does not
// land on the card's own caption.
TEST_F(DialogLookTest, PadlocksAndLockHintsLeaveTheLabelsReadable) {
    runtime().scenes().LoadScene(core::MainMenuScene);
    Step();
    struct Case {
        std::string lock, label;
    };
    std::vector<Case> cases{
        {"Canvas/ModeSelection/RaceButton/BlackPanel/LockIcon", "Canvas/ModeSelection/RaceButton/Label"},
        {"Canvas/ModeSelection/RaceButton/BlackPanel/Hint", "Canvas/ModeSelection/RaceButton/About"},
        {"Canvas/ModeSelection/RaceButton/BlackPanel/Hint", "Canvas/ModeSelection/RaceButton/Label"},
    };
    // Adds two levels on each of two panels, four cases in all, such as
    // Canvas/LevelSelectionPanel/Page_0/Level_2/Lock/LockIcon against the Label of the same
    // button.
    for (const char* panel : {"LevelSelectionPanel", "LevelSelectionPanel_multiplayer"})
        for (const char* level : {"Level_2", "Level_10"}) {
            const std::string button = std::string("Canvas/") + panel + "/Page_0/" + level;
            cases.push_back({button + "/Lock/LockIcon", button + "/Label"});
        }
    for (Vector2 screen : kScreens)
        for (const Case& c : cases) {
            GameObject* lock = At(c.lock);
            GameObject* label = At(c.label);
            ASSERT_TRUE(lock != nullptr && label != nullptr) << c.lock << " / " << c.label;
            // Text is measured by its letters, because its rectangle may be larger than what can
            // be read. A lock without a Text component is measured by its whole rectangle.
            const auto* text = lock->GetComponent<engine::Text>();
            const Rect lockRect = text != nullptr ? LettersOf(*text, screen) : RectOf(*lock, screen);
            EXPECT_FALSE(Overlap(lockRect, LettersOf(*label->GetComponent<engine::Text>(), screen)))
                << c.lock << " over " << c.label;
        }
}

}  // namespace
