/*
 * Takes a profile panel through opening, icon picks, name edits and closing, and checks what
 * reaches the preference store, the panel's own widgets and the menu header. Saved values are
 * written first, then BuildPanel makes the panel hidden, and activating it afterwards lets it open
 * on those values. A picked icon is expected in the store at once, a typed name after the panel is
 * hidden. The helpers read the pointers that BuildPanel sets, so they need it to have run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Widgets.h"
#include "game/core/PrefsKeys.h"
#include "game/menu/MainMenuController.h"
#include "game/menu/OnlyShown.h"
#include "game/menu/ProfileScreenHandler.h"
#include "platform/analytics_sdk/Analytics.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Prefs;
namespace keys = core::keys;

namespace {

class ProfileScreenHandlerTest : public GameTest {
  protected:
    // The consent scene, which comes before the menu, would have started it.
    ProfileScreenHandlerTest() { platform::analytics::Analytics::Instance().Initialize(std::nullopt); }

    // A hidden profile panel of three icons, and the menu whose header it refreshes.
    void BuildPanel() {
        Build([this] {
            menu = GameObject::Create("Menu")->AddComponent<MainMenuController>();
            menu->playerIcons = {"icon0", "icon1", "icon2", "icon3"};
            menu->PlayerName.emplace_back(GameObject::Create("HeaderName")->AddComponent<engine::Text>());
            menu->PlayerImage.emplace_back(GameObject::Create("HeaderIcon")->AddComponent<engine::Image>());
            panel = GameObject::Create("Profile");
            // Hidden before the handler is added, so the test's own SetActive(true) is the first
            // opening and comes after every field below is set.
            panel->SetActive(false);
            profile = panel->AddComponent<ProfileScreenHandler>();
            profile->MainMenuController = menu;
            profile->playerIcons = menu->playerIcons;
            profile->profileScreen = GameObject::Create("NameView", panel);
            auto* field = GameObject::Create("Field", panel)->AddComponent<engine::InputField>();
            field->characterLimit = 20;
            // The listener captures this Ref, not the fixture: a later BuildPanel overwrites
            // `profile`, and each field must keep reporting to its own handler.
            engine::Ref<ProfileScreenHandler> handler = profile;
            field->onValueChanged.AddListener([handler](const std::string&) { handler->UpdateTextLength(); });
            profile->playerNameIF = field;
            profile->IFLengthCounter = GameObject::Create("Counter", panel)->AddComponent<engine::Text>();
            // One mark for each entry of playerIcons. They share a name, so the index alone ties a
            // mark to its icon id.
            for (int id = 0; id < 4; ++id)
                profile->isSelectedPlayerIcon.emplace_back(GameObject::Create("Mark", panel));
            profile->mPlayerIcon = GameObject::Create("Large", panel)->AddComponent<engine::Image>();
            profile->PlayerSelectedIcon = GameObject::Create("Preview", panel)->AddComponent<engine::Image>();
        });
        Step();
    }
    int MarkShown() { return OnlyShown(profile->isSelectedPlayerIcon); }
    std::string HeaderName() { return menu->PlayerName[0]->text; }
    std::string HeaderIcon() { return menu->PlayerImage[0]->overrideSprite; }

    // Null until BuildPanel runs; each further call points these three at a new set of objects.
    MainMenuController* menu = nullptr;
    GameObject* panel = nullptr;
    ProfileScreenHandler* profile = nullptr;
};

TEST_F(ProfileScreenHandlerTest, ANewPlayerOpensOnAnEmptyNameAndIconZero) {
    BuildPanel();
    panel->SetActive(true);
    EXPECT_EQ(profile->playerNameIF->text(), "");
    EXPECT_EQ(MarkShown(), 0);
    EXPECT_EQ(profile->PlayerSelectedIcon->overrideSprite, "icon0");
    // Checked besides the value, to prove that opening itself writes the id.
    EXPECT_TRUE(Prefs::HasKey(keys::playerIconID));
    EXPECT_EQ(Prefs::GetInt(keys::playerIconID), 0);
}

TEST_F(ProfileScreenHandlerTest, AnIconIsStoredAtOnceAndANameWhenThePanelCloses) {
    BuildPanel();
    panel->SetActive(true);
    profile->OnBtnMainPlayerIconClick();
    EXPECT_FALSE(profile->profileScreen->activeSelf());
    profile->OnBtnPlayerIconClick(3);
    EXPECT_EQ(Prefs::GetInt(keys::playerIconID), 3);
    EXPECT_EQ(MarkShown(), 3);
    EXPECT_EQ(profile->mPlayerIcon->overrideSprite, "icon3");
    profile->OnBtnPlayerIconSureClick();
    EXPECT_TRUE(profile->profileScreen->activeSelf());

    profile->playerNameIF->SetText("Ana");
    EXPECT_EQ(profile->IFLengthCounter->text, "3/20");
    EXPECT_EQ(Prefs::GetString(keys::PlayerName), "");
    // Leaves the name view again before closing, so the last check proves that it was restored and
    // not merely still shown.
    profile->OnBtnMainPlayerIconClick();
    panel->SetActive(false);
    EXPECT_EQ(Prefs::GetString(keys::PlayerName), "Ana");
    EXPECT_EQ(HeaderName(), "Ana");
    EXPECT_EQ(HeaderIcon(), "icon3");
    // The next visit opens on the name view.
    EXPECT_TRUE(profile->profileScreen->activeSelf());
}

// Clearing the field keeps the counter's last text and stores an empty name; characters, not bytes,
// are counted.
TEST_F(ProfileScreenHandlerTest, TheCounterCountsCharactersAndKeepsItsTextWhenEmptied) {
    // In UTF-8 this name takes four bytes, so counting bytes would give "4/20" below.
    Prefs::SetString(keys::PlayerName, "Zoë");
    BuildPanel();
    panel->SetActive(true);
    EXPECT_EQ(profile->IFLengthCounter->text, "3/20");
    profile->playerNameIF->SetText("Z");
    profile->playerNameIF->SetText("");
    EXPECT_EQ(profile->IFLengthCounter->text, "1/20");
    panel->SetActive(false);
    EXPECT_TRUE(Prefs::HasKey(keys::PlayerName));
    EXPECT_EQ(Prefs::GetString(keys::PlayerName), "");
}

// Each row holds one bad id, so opening and picking together must log one line. With ids 0 to 3, a
// saved 9 is reported on opening and the pick of 2 is then stored and marked; with 2 saved,
// picking 4 is reported and leaves 2 stored and marked.
TEST_F(ProfileScreenHandlerTest, AnIconOutOfRangeIsOneErrorLine) {
    struct Case {
        const char* name;
        int saved;   // in the store before the panel opens
        int picked;  // then picked
        int stored;  // "playerIconID" afterwards
        int mark;
    };
    for (const Case& c :
         {Case{"saved icon past the list", 9, 2, 2, 2}, Case{"saved icon below 0", -1, 1, 1, 1},
          Case{"picked icon past the list", 2, 4, 2, 2}, Case{"picked icon below 0", 1, -3, 1, 1}}) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt(keys::playerIconID, c.saved);
        BuildPanel();
        // Error lines of earlier rows are still counted, so only the growth from here is compared.
        const size_t before = ErrorLines().size();
        panel->SetActive(true);
        profile->OnBtnPlayerIconClick(c.picked);
        EXPECT_EQ(ErrorLines().size() - before, 1u);
        EXPECT_EQ(Prefs::GetInt(keys::playerIconID), c.stored);
        EXPECT_EQ(MarkShown(), c.mark);
    }
}

// When the scene goes, the menu may be destroyed before the panel: the panel still stores the name.
TEST_F(ProfileScreenHandlerTest, ClosingAfterTheMenuIsGoneStillStoresTheName) {
    BuildPanel();
    panel->SetActive(true);
    profile->playerNameIF->SetText("Ana");
    GameObject::Destroy(menu->gameObject());
    // Lets the destruction finish before the panel closes. From here on `menu` must not be used,
    // nor HeaderName or HeaderIcon.
    Step();
    panel->SetActive(false);
    EXPECT_EQ(Prefs::GetString(keys::PlayerName), "Ana");
    EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
