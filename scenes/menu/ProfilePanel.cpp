/*
 * Builds the profile overlay, where the player picks an icon and types a name. Two views share one
 * dialog box: the icon chooser, and over it an opaque name view whose large icon leads to the
 * chooser. A ProfileScreenHandler on the overlay's shade holds references to the widgets, and
 * button actions call back into it. Its icon list has to be filled before the views are built,
 * since the chooser makes a button for each entry.
 */
#include "scenes/menu/ProfilePanel.h"

#include "game/menu/MenuSteps.h"
#include "game/menu/ProfileScreenHandler.h"

namespace scenes::menu {

using engine::GameObject;

namespace {

constexpr int kNameLength = 20;
constexpr engine::Color kIconBackground{0.18f, 0.24f, 0.36f, 1};
constexpr engine::Color kIconColour{1, 0.82f, 0.3f, 1};

using HandlerRef = engine::Ref<ProfileScreenHandler>;

// The counterpart of OnMenu for the profile handler: the reference is tested at press time, so an
// action that outlives the handler does nothing.
std::function<void()> OnProfile(HandlerRef profile, std::function<void(ProfileScreenHandler&)> handler) {
    return [profile, handler = std::move(handler)] {
        if (profile)
            handler(*profile);
    };
}

// The icons to pick from, each with its selection mark, and the confirm button.
void BuildIconChooser(GameObject* box, ProfileScreenHandler& profile) {
    GameObject* chooser = ui::FullScreen("IconChooser", box);
    ui::Label("Hint", chooser, {ui::kTop, {0, -100}, {600, 40}}, "CHOOSE YOUR ICON", 28)->color =
        kCaptionColour;
    HandlerRef handler = &profile;
    const int count = static_cast<int>(profile.playerIcons.size());
    for (int id = 0; id < count; ++id) {
        // Centres the row whatever the count: six icons run from x -295 to 295 in steps of 118.
        // The portrait place divides the 118 out again and uses steps of 110, from -275 to 275.
        const float x = (static_cast<float>(id) - static_cast<float>(count - 1) / 2) * 118;
        GameObject* icon = ui::ButtonWidget(
            "Icon_" + std::to_string(id), chooser, {ui::kCentre, {x, 10}, {104, 104}}, {},
            OnProfile(handler, [id](ProfileScreenHandler& p) { p.OnBtnPlayerIconClick(id); }),
            kIconBackground);
        // Inside the narrower card, under the name view, in portrait.
        ui::InPortrait(icon, {ui::kCentre, {x / 118 * 110, 10}, {104, 104}});
        ui::Icon("Picture", icon, {ui::kCentre, {0, 0}, {80, 80}},
                 profile.playerIcons[static_cast<size_t>(id)], kIconColour);
        engine::Image* mark =
            ui::Icon("Selected", icon, {ui::kTopRight, {10, 10}, {40, 40}}, "check", ui::kTitleColour);
        mark->gameObject()->SetActive(false);
        // Appended in the order of the ids, so the mark at index id belongs to icon id.
        profile.isSelectedPlayerIcon.emplace_back(mark->gameObject());
    }
    profile.PlayerSelectedIcon =
        ui::Icon("Preview", chooser, {ui::kBottomLeft, {40, 30}, {90, 90}}, {}, kIconColour);
    ui::ButtonWidget("SureButton", chooser, {ui::kBottom, {0, 36}, {240, 76}}, "OK",
                     OnProfile(handler, [](ProfileScreenHandler& p) { p.OnBtnPlayerIconSureClick(); }));
}

// The name view, drawn over the chooser until the large icon is pressed.
void BuildNameView(GameObject* box, GameObject* panel, ProfileScreenHandler& profile) {
    GameObject* view = ui::Widget("ProfileScreen", box, {ui::kBottom, {0, 0}, {760, 420}});
    ui::InPortrait(view, {ui::kBottom, {0, 0}, {ui::kPortraitDialogWidth, 420}});
    // Opaque, so the chooser under it does not show through.
    ui::Backdrop(*view, {0.08f, 0.1f, 0.16f, 1}, true, ui::kPanelSprite);
    profile.profileScreen = view;
    HandlerRef handler = &profile;
    GameObject* iconButton = ui::ButtonWidget(
        "PlayerIconButton", view, {ui::kTopLeft, {50, -30}, {170, 170}}, {},
        OnProfile(handler, [](ProfileScreenHandler& p) { p.OnBtnMainPlayerIconClick(); }), kIconBackground);
    profile.mPlayerIcon =
        ui::Icon("Picture", iconButton, {ui::kCentre, {0, 12}, {120, 120}}, {}, kIconColour);
    ui::Label("Change", iconButton, {ui::kBottom, {0, 4}, {170, 30}}, "CHANGE", 23)->color = kCaptionColour;

    engine::Text* caption =
        ui::Label("NameCaption", view, {ui::kTopLeft, {260, -40}, {300, 40}}, "YOUR NAME", 26);
    caption->alignment = engine::TextAlignment::Left;
    caption->color = kCaptionColour;
    GameObject* fieldObject = ui::Widget("NameField", view, {ui::kTopLeft, {260, -90}, {440, 70}});
    ui::InPortrait(fieldObject, {ui::kTopLeft, {250, -90}, {400, 70}});
    ui::Backdrop(*fieldObject, {0.95f, 0.96f, 1, 1}, true, ui::kPanelSprite);
    auto* field = fieldObject->AddComponent<engine::InputField>();
    field->characterLimit = kNameLength;
    // The text passed in is ignored, as UpdateTextLength takes no argument. The handler's
    // playerNameIF and IFLengthCounter are set just below, before the player can type.
    field->onValueChanged.AddListener([handler](const std::string&) {
        if (handler)
            handler->UpdateTextLength();
    });
    profile.playerNameIF = field;
    profile.IFLengthCounter = ui::Label("LengthCounter", view, {ui::kTopLeft, {600, -170}, {100, 36}},
                                        "0/" + std::to_string(kNameLength), 23);
    ui::InPortrait(profile.IFLengthCounter->gameObject(), {ui::kTopLeft, {550, -170}, {100, 36}});

    // Here panel is the shade and not the box, so DONE hides the whole overlay, dimming included.
    engine::Ref<GameObject> close = panel;
    ui::ButtonWidget("DoneButton", view, {ui::kBottom, {0, 36}, {260, 80}}, "DONE", [close] {
        ::menu::PlayButtonClick();
        if (close)
            close->SetActive(false);
    });
}

}  // namespace

// An icon's id is its index in this list, for the chooser and the controller alike, so reordering
// the names changes which picture an id shows.
std::vector<std::string> PlayerIconSprites() {
    // Shapes the window draws: a star, a coin, a disc, a tick, an arrow and a plain badge.
    return {"avatar_star", "avatar_coin", "avatar_round", "avatar_check", "avatar_arrow", "avatar_badge"};
}

GameObject* BuildProfilePanel(GameObject* canvas, const MenuRef& menu) {
    GameObject* box = Overlay("profileselection", canvas, "PROFILE", {760, 520}, true);
    // Overlay returns the box; its parent is the shade, the object that is shown and hidden, so
    // the handler goes there.
    GameObject* panel = box->Parent();
    auto* profile = panel->AddComponent<ProfileScreenHandler>();
    profile->playerIcons = PlayerIconSprites();
    profile->MainMenuController = menu;
    BuildIconChooser(box, *profile);
    BuildNameView(box, panel, *profile);
    return panel;
}

}  // namespace scenes::menu
