/*
 * Builds the gameplay canvas, from touch controls and HUD to dialogs, fader and loading screen,
 * and returns the widgets in an Interface for other code to wire. BuildInterface calls the helpers
 * in a fixed order, because later ones use fields that earlier ones set, and because widgets made
 * later are drawn over earlier ones. Buttons reach the manager and the shop through references
 * looked up at each press, so a press after either is gone does nothing. Timed effects such as the
 * revive count-down are lists of events that name a method on a component.
 */
#include "scenes/gameplay/Interface.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/ui/Navigable.h"
#include "game/ads/AnalyticsHooks.h"
#include "game/core/Numbering.h"
#include "game/core/SceneTable.h"
#include "game/gameplay/CompletionDialog.h"
#include "game/gameplay/FaderScript.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/Respawn.h"
#include "game/gameplay/time_calculate.h"
#include "game/rewards/BluePrintRewardUI.h"
#include "game/rewards/GetBluePrintValueUI.h"
#include "game/rewards/ScorePopUps.h"
#include "game/rewards/magnet.h"
#include "game/rewards/magnetTimer.h"
#include "game/unlock/StoreManagerScript.h"
#include "game/unlock/VehicleCheckScript.h"
#include "game/widgets/ButtonUpDownScript.h"
#include "game/widgets/HideOnceDriven.h"
#include "game/widgets/ShowSwitches.h"
#include "game/widgets/TimedSwitches.h"
#include "platform/touch_input/DragArea.h"
#include "platform/touch_input/Joystick.h"
#include "platform/vehicle/PedalControl.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/gameplay/AnimationEvents.h"
#include "scenes/gameplay/GameTables.h"
#include "scenes/gameplay/InSceneMenu.h"
#include "scenes/gameplay/UiKit.h"
#include "scenes/gameplay/UpgradeScreen.h"
#include "scenes/gameplay/Vehicles.h"
#include "scenes/gameplay/VideoOffers.h"

namespace scenes::gameplay_scene {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui::kBottom;
using ui::kBottomLeft;
using ui::kBottomRight;
using ui::kCentre;
using ui::kTop;
using ui::kTopLeft;
using ui::kTopRight;

namespace {

using Manager = engine::Ref<GameManager>;

// BuildChestPanel centres the row on its second chest, so another count needs a new position
// formula too.
constexpr int kChestCount = 3;
// The count label in BuildRevivePanel starts with the text "5"; change the two together.
constexpr int kReviveSeconds = 5;
constexpr engine::Vector2 kReviveSize{640, 520};
constexpr float kDriveHintSeconds = 4;
constexpr Color kCoinColour{0.95f, 0.72f, 0.15f, 1};

// Wraps an action on the manager as a click handler. The reference is copied into the closure and
// resolved at each press; if the manager is gone, the action is skipped.
std::function<void()> Do(Manager manager, std::function<void(GameManager&)> action) {
    return [manager, action = std::move(action)] {
        if (GameManager* live = manager.Get())
            action(*live);
    };
}

// Like Do, but it finds the shop through its static instance when pressed, so these dialogs can be
// built without a pointer to the shop.
std::function<void()> Shop(void (StoreManagerScript::*operation)()) {
    return [operation] {
        if (StoreManagerScript* store = StoreManagerScript::instance.Value().Get())
            (store->*operation)();
    };
}

// The dialog's close button appears a moment after it opens, also on screens that stop the game.
void RevealLater(GameObject* dialog, GameObject* closeButton) {
    // Hidden at once; the component goes on the dialog rather than the button, because it has to
    // run while the button is off.
    closeButton->SetActive(false);
    dialog->AddComponent<enable_close_btn>()->close_btn = closeButton;
}

std::shared_ptr<const engine::AudioClip> Clip(std::string name, double seconds) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{std::move(name), seconds});
}

// Holds plain character pointers, so the strings must outlive the look; the constants below use
// literals and shared sprite names.
struct PedalLook {
    const char* sprite;
    Color colour;
    const char* icon = nullptr;  // drawn instead of the label's text
};

// With an icon set, the "<" and ">" passed for the steering pads are not shown.
constexpr PedalLook kSteerLeftLook{ui::kRoundSprite, {0.04f, 0.06f, 0.12f, 0.55f}, "left"};
constexpr PedalLook kSteerRightLook{ui::kRoundSprite, {0.04f, 0.06f, 0.12f, 0.55f}, "right"};
// No icon here or in the looks below, so these pedals show their text.
constexpr PedalLook kGasLook{ui::kPanelSprite, {0.2f, 0.72f, 0.3f, 0.95f}};
constexpr PedalLook kBrakeLook{ui::kPanelSprite, {0.86f, 0.2f, 0.2f, 0.95f}};
constexpr PedalLook kNitroLook{ui::kRoundSprite, {0.98f, 0.5f, 0.1f, 0.95f}};
constexpr PedalLook kHandbrakeLook{ui::kRoundSprite, {0.2f, 0.42f, 0.85f, 0.95f}};

// An on-screen pedal or button that holds an input axis while pressed.
void Pedal(GameObject* parent, std::string name, const ui::Place& place, std::string text, std::string axis,
           float value, const PedalLook& look) {
    GameObject* pedal = ui::Widget(std::move(name), parent, place);
    ui::Backdrop(*pedal, look.colour, true, look.sprite);
    engine::Text* label = ui::Label("Label", pedal, {kCentre, {0, 0}, place.size}, std::move(text), 26);
    label->bold = true;
    // The label stays in place with its text emptied, and the arrow is added over it at 0.45 of
    // the pedal's size: 63 by 63 on a 140 by 140 pad.
    if (look.icon != nullptr) {
        label->text.clear();
        ui::Icon("Arrow", pedal, {kCentre, {0, 0}, place.size * 0.45f}, look.icon);
    }
    // Pressing drives the same named axis that the vehicle code reads, with heldValue as its
    // reading. Two pedals may share an axis, as the steering pair does with -1 and 1.
    auto* control = pedal->AddComponent<platform::vehicle::PedalControl>();
    control->axis = std::move(axis);
    control->heldValue = value;
}

// Points a new player at the vehicle areas until the first drive.
void BuildFirstTimeArrow(GameObject* onFoot) {
    // In portrait the hint's bottom edge is at 290, just above the stick, which ends at 60 + 220 =
    // 280.
    GameObject* arrow = ui::Widget("FirstTimeArrow", onFoot, {kCentre, {0, 90}, {620, 70}});
    // A portrait screen shows the character across its middle, so the hints go below it, above the stick.
    ui::InPortrait(arrow, {kBottom, {0, 290}, {680, 80}});
    ui::Backdrop(*arrow, ui::kShadeColour, false, ui::kPanelSprite);
    ui::Icon("Arrow", arrow, {{0, 0.5f}, {12, 0}, {56, 56}}, "arrow", ui::kTitleColour);
    ui::Label("Text", arrow, {{1, 0.5f}, {-12, 0}, {530, 60}}, "WALK INTO A GLOWING AREA TO DRIVE", 28);
    arrow->AddComponent<FirstTimeArrow>();
}

// Makes two sets of controls under the HUD: on foot, shown from the start, and driving, built
// switched off. Needs ui.hud, and sets onFootControls, which BuildReadouts uses for its start
// hint.
void BuildTouchControls(Interface& ui) {
    ui.onFootControls = ui::FullScreen("OnFootControls", ui.hud);
    BuildFirstTimeArrow(ui.onFootControls);
    // The look area first, so the stick and the buttons drawn later sit above it.
    GameObject* look = ui::Widget("LookArea", ui.onFootControls, {kBottomRight, {0, 0}, {640, 560}});
    // Fully transparent but still a touch target: the image is there to catch drags, not to be
    // seen.
    ui::Backdrop(*look, {1, 1, 1, 0.0f});
    look->AddComponent<platform::touch_input::DragArea>();
    GameObject* stick = ui::Widget("Joystick", ui.onFootControls, {kBottomLeft, {60, 60}, {220, 220}});
    ui::Backdrop(*stick, {0.04f, 0.06f, 0.12f, 0.45f}, true, ui::kRoundSprite);
    engine::Image* knob =
        ui::Icon("Knob", stick, {kCentre, {0, 0}, {96, 96}}, ui::kRoundSprite, {1, 1, 1, 0.8f});
    auto* joystick = stick->AddComponent<platform::touch_input::Joystick>();
    // Half the stick's width of 220, so the knob's centre can travel as far as the rim.
    joystick->radius = 110;
    joystick->knob = knob->GetComponent<engine::RectTransform>();

    // The last argument builds it inactive; the manager receives it as VehicleControls.
    ui.vehicleControls = ui::FullScreen("VehicleControls", ui.hud, false);
    GameObject* pads = ui.vehicleControls;
    // The names given to these pads matter: "Brake" is looked up below, and the scene's wiring
    // finds "Brake" and "Accelerator" for the lights and riders.
    Pedal(pads, "SteerLeft", {kBottomLeft, {40, 40}, {140, 140}}, "<", platform::vehicle::kSteerAxis, -1,
          kSteerLeftLook);
    Pedal(pads, "SteerRight", {kBottomLeft, {200, 40}, {140, 140}}, ">", platform::vehicle::kSteerAxis, 1,
          kSteerRightLook);
    Pedal(pads, "Accelerator", {kBottomRight, {-40, 40}, {130, 200}}, "GAS", platform::vehicle::kThrottleAxis,
          1, kGasLook);
    Pedal(pads, "Brake", {kBottomRight, {-190, 40}, {130, 150}}, "BRAKE", platform::vehicle::kBrakeAxis, 1,
          kBrakeLook);
    // Boost reads above 1 as boosting.
    Pedal(pads, "Nitro", {kBottomRight, {-55, 265}, {100, 100}}, "N2O", platform::vehicle::kBoostAxis, 2,
          kNitroLook);
    // Its bottom edge at 215 is 25 above the brake, which ends at 40 + 150 = 190; the nitro button
    // keeps the same 25 above the gas, 265 against 240.
    Pedal(pads, "Handbrake", {kBottomRight, {-205, 215}, {100, 100}}, "HAND",
          platform::vehicle::kHandbrakeAxis, 1, kHandbrakeLook);
    pads->FindChild("Brake")->AddComponent<ButtonUpDownScript>();
    engine::Text* hint =
        ui::Label("DriveHint", pads, {kCentre, {0, -150}, {900, 50}}, "HOLD GAS TO DRIVE, BRAKE TO STOP", 30);
    // This one goes by time and the component added next goes by driving, so the hint has two ways
    // to disappear.
    hint->gameObject()->AddComponent<disable_after>()->time = kDriveHintSeconds;
    hint->gameObject()->AddComponent<HideOnceDriven>();
}

// A "+amount" pop-up text; its behaviour hides it when its short animation ends.
template <class PopUp>
GameObject* PopUpText(std::string name, GameObject* parent, const ui::Place& place, std::string text,
                      double seconds) {
    // Built hidden. The name is copied here because it is needed again for the clip below; moving
    // it at this point would leave the clip without one.
    engine::Text* label = ui::Label(name, parent, place, std::move(text), 44, false);
    label->color = kCoinColour;
    label->bold = true;
    // PopUp must be a component with an `anim` member that takes a PopUpClip, which is how one
    // template serves both the coin and the points pop-up.
    label->gameObject()->AddComponent<PopUp>()->anim = PopUpClip{std::move(name), seconds};
    return label->gameObject();
}

// The magnet's icon with the time it has left, a label and a draining bar; both hide with the icon.
void BuildMagnetIndicator(Interface& ui) {
    // Sits 14 below the lap time, which ends at 76 + 40 = 116. The parent starts off while its two
    // children are on, so switching the parent shows the icon and the countdown together.
    ui.magnetParent = ui::Widget("MagnetUI", ui.hud, {kTopLeft, {16, -130}, {200, 64}}, false);
    GameObject* magnet = ui::Widget("MagnetIcon", ui.magnetParent, {{0, 0.5f}, {4, 0}, {56, 56}});
    ui::Backdrop(*magnet, {0.85f, 0.2f, 0.25f, 1}, false, ui::kRoundSprite);
    // The icon goes first and the countdown second; the manager gets both in this order as
    // magnetui.
    ui.magnetIcons.push_back(magnet);

    GameObject* countdown = ui::Widget("MagnetCountdown", ui.magnetParent, {{1, 0.5f}, {0, 0}, {132, 64}});
    ui::Backdrop(*countdown, ui::kShadeColour, false, ui::kPanelSprite);
    auto* timer = countdown->AddComponent<magnetTimer>();
    timer->gameTime = static_cast<float>(magnet::IndicatorSeconds);
    timer->timerText = ui::Label("MagnetTime", countdown, {kTop, {0, 0}, {132, 44}}, "0:10", 34);
    timer->timerText->color = kCoinColour;
    GameObject* bar = ui::Widget("MagnetBar", countdown, {kBottom, {0, 4}, {124, 12}});
    ui::Backdrop(*bar, {0.85f, 0.2f, 0.25f, 0.9f}, false);
    timer->timerSlider = bar->AddComponent<engine::Slider>();
    // A display, not a control: the player must not be able to drag the remaining time.
    timer->timerSlider->interactable = false;
    ui.magnetIcons.push_back(countdown);
}

// Fills the HUD with the timer, coins, level number, speed, pause and music buttons, notices and
// pop-ups. It needs the HUD and the on-foot controls, so BuildTouchControls has to run before it.
void BuildReadouts(Interface& ui, const Manager& manager) {
    // The top row starts at 16 and is 60 tall, so it ends at 76; the portrait position of 84
    // leaves a gap of 8.
    ui.timer = ui::Widget("Timer", ui.hud, {kTop, {0, -16}, {260, 70}});
    // A portrait screen's top row is full, so the timer goes under it there.
    ui::InPortrait(ui.timer, {kTop, {0, -84}, {260, 70}});
    ui.timerText = ui::Label("TimerText", ui.timer, {kTop, {0, 0}, {260, 46}}, "0:00", 38);
    GameObject* slider = ui::Widget("TimerSlider", ui.timer, {kBottom, {0, 0}, {240, 14}});
    ui::Backdrop(*slider, {0.3f, 0.8f, 0.4f, 0.9f}, false);
    ui.timerSlider = slider->AddComponent<engine::Slider>();
    ui.timerSlider->interactable = false;

    GameObject* coins = ui::Widget("Coins", ui.hud, {kTopRight, {-16, -16}, {230, 60}});
    ui::Backdrop(*coins, ui::kShadeColour, false, ui::kPanelSprite);
    ui::Icon("CoinIcon", coins, {{0, 0.5f}, {8, 0}, {46, 46}}, "coin");
    engine::Text* coinText = ui::Label("CoinText", coins, {{1, 0.5f}, {-12, 0}, {160, 56}}, "0", 36);
    coinText->color = {1, 0.9f, 0.45f, 1};
    coinText->bold = true;
    coinText->alignment = engine::TextAlignment::Right;
    // Stored as an object, not as a text, because the manager's GameEconomyText is given the
    // object.
    ui.coinText = coinText->gameObject();

    ui.levelNumber = ui::Widget("LevelNumber", ui.hud, {kTopLeft, {16, -16}, {220, 60}});
    ui::Backdrop(*ui.levelNumber, ui::kShadeColour, false, ui::kPanelSprite);
    ui::Label("Caption", ui.levelNumber, {{0, 0.5f}, {14, 0}, {110, 56}}, "LEVEL", 28)->bold = true;
    ui.levelText = ui::Label("LevelText", ui.levelNumber, {{1, 0.5f}, {-14, 0}, {90, 56}}, "1", 40);
    ui.levelText->bold = true;
    ui.levelText->color = ui::kTitleColour;

    // Starts at 76, right where the level number above it ends. The component sits on the label
    // and writes to that same label.
    engine::Text* lap = ui::Label("LapTime", ui.hud, {kTopLeft, {16, -76}, {240, 40}}, "00:00:00", 26);
    lap->gameObject()->AddComponent<time_calculate>()->currentLapTime_Text = lap;
    // Behind the numbers, so they read over a bright road.
    ui.speedPanel = ui::Widget("SpeedPanel", ui.hud, {kBottom, {0, 24}, {280, 64}});
    // Between the pedals in landscape; in portrait they leave no room there, so above the steering.
    const ui::Place portraitSpeed{kBottomLeft, {40, 200}, {280, 64}};
    ui::InPortrait(ui.speedPanel, portraitSpeed);
    ui::Backdrop(*ui.speedPanel, ui::kShadeColour, false, ui::kPanelSprite);
    ui.speedText = ui::Label("Speed", ui.hud, {kBottom, {0, 24}, {280, 64}}, "0 KM/H", 40);
    ui.speedText->bold = true;
    ui::InPortrait(ui.speedText->gameObject(), portraitSpeed);
    ui.speed = ui.speedText->gameObject();

    // Built with an empty label, then given a round sprite and an icon. It spans 16 to 88 from the
    // right edge, so the music button at 100 clears it by 12.
    GameObject* pause =
        ui::ButtonWidget("PauseButton", ui.hud, {kTopRight, {-16, -90}, {72, 72}}, "",
                         Do(manager, [](GameManager& m) { m.onPauseBtn(); }), ui::kShadeColour);
    pause->GetComponent<engine::Image>()->sprite = ui::kRoundSprite;
    ui::Icon("PauseIcon", pause, {kCentre, {0, 0}, {32, 32}}, "pause");
    ui::ButtonWidget("MusicButton", ui.hud, {kTopRight, {-100, -94}, {120, 64}}, "MUSIC",
                     Do(manager, [](GameManager& m) { m.BGMaudioSwitch(); }), ui::kShadeColour);

    // With the on-foot controls, so it goes when a vehicle is taken; where to walk is the first-play
    // arrow's to say.
    ui.startHint = ui::Label("StartHint", ui.onFootControls, {kCentre, {0, 170}, {960, 60}},
                             "Stick or arrows to walk, drag to look around", 34, false)
                       ->gameObject();
    ui::InPortrait(ui.startHint, {kBottom, {0, 380}, {680, 80}});
    // Starts hidden; the manager holds it as respawnTextObject.
    ui.respawnNotice =
        ui::Label("RespawnNotice", ui.hud, {kCentre, {0, 220}, {600, 60}}, "BACK ON TRACK", 40, false)
            ->gameObject();
    ui.respawnNotice->AddComponent<RespawnText>();

    // Hangs just under the pause button, which ends at 90 + 72 = 162.
    ui.coinPopUp = PopUpText<coinpopup>("CoinPopUp", ui.hud, {kTopRight, {-16, -172}, {200, 50}}, "+", 1.0);
    ui.coinPopUp->AddComponent<engine::Animator>();
    ui.pointsPopUp =
        PopUpText<points_pop_up>("PointsPopUp", ui.hud, {kCentre, {0, 120}, {320, 80}}, "+", 1.2);

    BuildMagnetIndicator(ui);

    // Starts 14 to the right of the level number, which ends at 16 + 220 = 236. It is off until a
    // level has something to collect to show.
    ui.levelTask = ui::Widget("LevelTask", ui.hud, {kTopLeft, {250, -16}, {180, 60}}, false);
    ui::Backdrop(*ui.levelTask, ui::kShadeColour, false, ui::kPanelSprite);
    ui.itemIcon = ui::Widget("ItemIcon", ui.levelTask, {{0, 0.5f}, {8, 0}, {46, 46}});
    ui::Backdrop(*ui.itemIcon, {0.4f, 0.85f, 1, 1}, false, "star");
    ui.itemAnimation = ui.itemIcon->AddComponent<engine::Animator>();
    ui.dummyIcon = ui::Widget("DummyIcon", ui.levelTask, {{0, 0.5f}, {0, 0}, {48, 48}}, false);
    ui::Backdrop(*ui.dummyIcon, {0.4f, 0.85f, 1, 0.4f}, false, "star");
    // Hidden on its own as well as through its parent, so both have to be switched on before the
    // count can be seen.
    ui.itemCount = ui::Label("ItemCount", ui.levelTask, {{1, 0.5f}, {-10, 0}, {110, 56}}, "0", 34, false);
}

// The vehicle pop-up's blueprint panel: the vehicle's picture and name, its pieces and lock state.
void BuildValuePanel(Interface& ui, GameObject* popUp) {
    // Needs ui.buyButton and ui.playButton, which are handed to the panel at the end, so the
    // pop-up makes its buttons first.
    GameObject* panel = ui::Widget("Blueprint_value_selection", popUp, {kTop, {0, -86}, {640, 250}});
    auto* values = panel->AddComponent<GetBluePrintValueUI>();
    values->is_selection = true;
    // A blank entry at index 0 lets this panel use the vehicle's number as the index: vehicle 3 is
    // entry 3 here, but entry 2 in the lists of RewardView.
    values->carnames.push_back("");
    values->carimages.push_back("");
    for (int number = 1; number <= core::VehicleCount; ++number) {
        values->carnames.push_back(VehicleTitle(number));
        values->carimages.push_back(VehicleSprite(number));
    }
    GameObject* picture = ui::Widget("CarImage", panel, {{0, 1}, {0, 0}, {220, 150}});
    values->CarImage = ui::Backdrop(*picture, Color::White(), false);
    values->CarName = ui::Label("CarName", panel, {kTopRight, {0, 0}, {400, 50}}, "", 36);
    values->lock_unlock = ui::Label("LockText", panel, {kTopRight, {0, -54}, {400, 40}}, "", 26);
    values->BluePrintvalueText = ui::Label("ValueText", panel, {kTopRight, {0, -100}, {400, 40}}, "", 28);
    values->BluePrintvalueText_ingame =
        ui::Label("ValueTextInGame", panel, {kBottomLeft, {0, 40}, {220, 36}}, "", 23);
    values->BluePrintvalueTextX = ui::Label("ValueTextX", panel, {kBottomLeft, {0, 0}, {220, 36}}, "", 26);
    values->FillingBar =
        ui::FilledBar("FillingBar", panel, {kBottomRight, {0, 10}, {400, 24}}, {0.3f, 0.7f, 1, 1});
    values->buy_btn = ui.buyButton;
    values->play_btn = ui.playButton;
}

// Builds the pop-up's buttons first, then the blueprint panel that takes them, then the close
// button and the upgrade screen inside the same dialog.
void BuildVehiclePopUp(Interface& ui, const Manager& manager, VehicleCheckScript* anyArea) {
    ui.popUp = ui::Dialog("PopUpForLockUnlockDialogue", ui.generalUI, "CHOOSE YOUR VEHICLE", {720, 560},
                          ui::Shade::None);
    ui.popUp->AddComponent<Sendanalytics>();
    ui.playButton = ui::ButtonWidget("PlayButton", ui.popUp, {kBottom, {-150, 30}, {240, 76}}, "PLAY",
                                     Do(manager, [](GameManager& m) { m.onSelectVehiclesBtn(); }));
    // Held as a checked reference, so BUY does nothing if the area is null or has been destroyed.
    engine::Ref<VehicleCheckScript> area = anyArea;
    // Its label is its first child, where the panel writes the price.
    ui.buyButton = ui::ButtonWidget("BuyButton", ui.popUp, {kBottom, {150, 30}, {240, 76}}, "BUY", [area] {
        if (area)
            area->buy_car();
    });
    BuildValuePanel(ui, ui.popUp);
    ui::ButtonWidget("UnlockRampButton", ui.popUp, {kBottomLeft, {16, 120}, {220, 50}}, "UNLOCK RAMP",
                     Do(manager, [](GameManager& m) { m.onUnlockRampBtn(); }), ui::kQuietButtonColour);
    GameObject* close = ui::ButtonWidget(
        "CloseButton", ui.popUp, {kTopRight, {-12, -12}, {60, 60}}, "X",
        Do(manager, [](GameManager& m) { m.CrossBtnPopUpForLockUnlockDg(); }), ui::kQuietButtonColour);
    RevealLater(ui.popUp, close);
    BuildUpgradeScreen(ui.popUp);
}

// Offers one more chance for a few seconds. The buttons go to the manager, while the count-down
// runs by itself from the panel's timed events and ends in a refusal.
void BuildRevivePanel(Interface& ui, const Manager& manager) {
    GameObject* panel = ui::Dialog("3rdRevivePanel", ui.generalUI, "REVIVE?", kReviveSize);
    engine::Text* count = ui::Label("Count", panel, {kCentre, {0, 40}, {200, 120}}, "5", 96);
    ui::Label("Hint", panel, {kCentre, {0, -44}, {560, 40}}, "Watch a video to drive on", 28);
    ui::ButtonWidget("ReviveButton", panel, {kBottom, {-140, 30}, {240, 76}}, "REVIVE",
                     Do(manager, [](GameManager& m) { m.PlayVideoReward(); }));
    ui::ButtonWidget("DeclineButton", panel, {kBottom, {140, 30}, {240, 76}}, "NO THANKS",
                     Do(manager, [](GameManager& m) { m.CancelVideoReward(); }), ui::kQuietButtonColour);
    // Stands 8 above the row of two, which ends at 30 + 76 = 106. It calls WatchVideoToRevive,
    // where REVIVE calls PlayVideoReward.
    ui::ButtonWidget("WatchVideoButton", panel, {kBottom, {0, 114}, {320, 60}}, "WATCH VIDEO",
                     Do(manager, [](GameManager& m) { m.WatchVideoToRevive(); }));
    // The method names in the events below are plain strings aimed at this component, so they must
    // match what it answers to; the compiler does not check them.
    auto* filler = panel->AddComponent<revivefiller>();
    filler->textReference = count;
    // The panel's count-down: one second off a second, the offer ends with the last.
    auto* animation = panel->AddComponent<AnimationEvents>();
    // Gives events at 1, 2, 3, 4 and 5 seconds, which take a count of 5 down to 0.
    for (int second = 1; second <= kReviveSeconds; ++second)
        animation->events.push_back({static_cast<double>(second), filler, "decrementTime"});
    // Shares the time of the fifth decrement but is added after it, so in list order the count
    // drops before the offer fails.
    animation->events.push_back({static_cast<double>(kReviveSeconds), filler, "RewardFail"});
}

void BuildFailDialog(Interface& ui, const Manager& manager) {
    // As large as the revive offer it opens over, so none of the offer shows around it.
    GameObject* dialog = ui::Dialog("FailDialogue", ui.generalUI, "LEVEL FAILED", kReviveSize);
    ui::Label("Message", dialog, {kCentre, {0, 20}, {560, 100}}, "Out of chances this time", 36)->color =
        ui::kTitleColour;
    ui::Label("Hint", dialog, {kCentre, {0, -60}, {560, 40}}, "Restart the level or go home", 28);
    // Restart and Home make the same calls with the same arguments in the completion and pause
    // dialogs; a change to how a level ends belongs in the manager.
    ui::ButtonWidget("RestartButton", dialog, {kBottom, {-140, 40}, {240, 76}}, "RESTART",
                     Do(manager, [](GameManager& m) { m.onRestartBtn(true); }));
    ui::ButtonWidget("HomeButton", dialog, {kBottom, {140, 40}, {240, 76}}, "HOME",
                     Do(manager, [](GameManager& m) { m.onHomeBtn(false); }), ui::kQuietButtonColour);
}

// Shows the prize, balance and time, and joins the stamp's effect: the stamp's event plays its
// sound, and the sound's component is given the glow behind NEXT. BuildReadouts has to run first,
// because the level number is used at the end.
void BuildCompleteDialog(Interface& ui, const Manager& manager) {
    GameObject* dialog = ui::Dialog("CompleteDialogue", ui.generalUI, "LEVEL COMPLETE", {760, 500});
    ui::Label("PrizeCaption", dialog, {kTop, {-160, -100}, {300, 40}}, "PRIZE", 26);
    ui.prize = ui::Label("Prize", dialog, {kTop, {-160, -140}, {300, 50}}, "0", 40);
    ui::Label("BalanceCaption", dialog, {kTop, {160, -100}, {300, 40}}, "COINS", 26);
    ui.balance = ui::Label("Balance", dialog, {kTop, {160, -140}, {300, 50}}, "0", 40);
    // Read again after the interface is built: the manager writes the run's time here and the
    // best-run parts are placed by it.
    ui.timeTaken = ui::Label("TimeTaken", dialog, {kTop, {0, -210}, {400, 50}}, "00:00:00", 36);

    // Shown by the stamp's sound; Next itself is always there, since the dialog stops game time and
    // the stamp waits for it.
    GameObject* glow = ui::Widget("NextGlow", dialog, {kBottom, {0, 24}, {270, 92}}, false);
    ui::Backdrop(*glow, {1, 0.9f, 0.4f, 0.5f}, false);
    // An interstitial between one level and the next; the next level loads whether or not it shows.
    GameObject* next = ui::ButtonWidget("NextButton", dialog, {kBottom, {0, 30}, {240, 76}}, "NEXT",
                                        Do(manager, [](GameManager& m) {
                                            // Asked for before the level change, since onNextBtn
                                            // starts to leave this scene.
                                            m.ShowInterstitialAd(0);
                                            m.onNextBtn(false);
                                        }));
    // Dark on the lit button, so NEXT reads as the way on.
    glow->AddComponent<on_enable_color_change>()->text_color_change =
        next->Child(0)->GetComponent<engine::Text>();
    ui::ButtonWidget("RestartButton", dialog, {kBottomLeft, {30, 30}, {180, 64}}, "RESTART",
                     Do(manager, [](GameManager& m) { m.onRestartBtn(true); }), ui::kQuietButtonColour);
    ui::ButtonWidget("HomeButton", dialog, {kBottomRight, {-30, 30}, {180, 64}}, "HOME",
                     Do(manager, [](GameManager& m) { m.onHomeBtn(false); }), ui::kQuietButtonColour);
    // Left of REWARDS in the narrower portrait card.
    ui::InPortrait(dialog->FindChild("Title"), {kTop, {-60, -20}, {520, 60}});
    ui::ButtonWidget("RewardsButton", dialog, {kTopRight, {-20, -20}, {160, 50}}, "REWARDS",
                     Do(manager, [](GameManager& m) { m.show_level_complete_reward_panel(); }),
                     ui::kQuietButtonColour);

    // Starts off; the component added to the dialog below is given the stamp together with the
    // level number.
    GameObject* stamp = ui::Widget("Stamp", dialog, {kTopLeft, {30, -30}, {140, 140}}, false);
    ui::Backdrop(*stamp, {0.85f, 0.15f, 0.15f, 0.9f}, false);
    stamp->AddComponent<engine::AudioSource>();
    auto* stampSound = stamp->AddComponent<Stamp>();
    // The glow is passed in the field called nextButton; the real NEXT button is not touched by
    // the stamp.
    stampSound->nextButton = glow;
    stampSound->clip = Clip("stamp_complete", 0.6);
    auto* landing = stamp->AddComponent<AnimationEvents>();
    // The sound comes 0.3 seconds into the stamp's own timeline, named by string like the revive
    // panel's events.
    landing->events.push_back({0.3, stampSound, "PlayStampSound"});

    auto* number = dialog->AddComponent<level_no_on_off>();
    number->obj = ui.levelNumber;
    number->stamp = stamp;
}

void BuildPauseDialog(Interface& ui, const Manager& manager) {
    // RESUME, RESTART and HOME call the manager directly. MENU goes through ReloadIntoInSceneMenu,
    // which ignores the press when the manager's flag says a scene load has already been taken.
    GameObject* dialog = ui::Dialog("PauseDialogue", ui.generalUI, "PAUSED");
    ui::ButtonWidget("ResumeButton", dialog, {kCentre, {0, 40}, {300, 76}}, "RESUME",
                     Do(manager, [](GameManager& m) { m.onResumeBtn(); }));
    // In the corner, so the arrows still lead from Resume down to the level-end choices.
    ui::ButtonWidget("MenuButton", dialog, {kTopRight, {-16, -16}, {130, 56}}, "MENU",
                     Do(manager, [](GameManager& m) { ReloadIntoInSceneMenu(m); }), ui::kQuietButtonColour);
    ui::ButtonWidget("RestartButton", dialog, {kBottom, {-140, 40}, {240, 70}}, "RESTART",
                     Do(manager, [](GameManager& m) { m.onRestartBtn(true); }), ui::kQuietButtonColour);
    ui::ButtonWidget("HomeButton", dialog, {kBottom, {140, 40}, {240, 70}}, "HOME",
                     Do(manager, [](GameManager& m) { m.onHomeBtn(false); }), ui::kQuietButtonColour);
}

// Both message labels start empty, because WireShop hands them to the shop, which supplies the
// text. The OK buttons call the shop, not the manager.
void BuildShopDialogs(Interface& ui) {
    ui.notEnoughCash = ui::Dialog("NotEnoughCashDialogue", ui.generalUI, "NOT ENOUGH COINS", {640, 320});
    ui.notEnoughCashText = ui::Label("Message", ui.notEnoughCash, {kCentre, {0, 10}, {580, 80}}, "", 28);
    ui::ButtonWidget("CloseButton", ui.notEnoughCash, {kBottom, {170, 30}, {200, 64}}, "OK",
                     Shop(&StoreManagerScript::CloseNotHaveEnoughCashDialogue));
    // The reward notice is built while this call's arguments are evaluated, so it exists before
    // the button that leads to it.
    CoinOfferButton("CoinOfferButton", ui.notEnoughCash, {kBottom, {-120, 30}, {300, 64}},
                    BuildCoinRewardNotice(ui.generalUI));
    ui.afterUnlock = ui::Dialog("AfterUnlockDialogue", ui.generalUI, "UNLOCKED", {640, 320});
    ui.afterUnlockText = ui::Label("Message", ui.afterUnlock, {kCentre, {0, 10}, {580, 80}}, "", 28);
    ui::ButtonWidget("OkButton", ui.afterUnlock, {kBottom, {0, 30}, {200, 64}}, "OK",
                     Shop(&StoreManagerScript::OkButtonAfterUnlockDialogue));
}

// A panel that shows a vehicle's blueprint pieces; the reward panels list vehicle 1 first.
GameObject* RewardView(std::string name, GameObject* parent, const ui::Place& place, bool levelEnd) {
    // Starts hidden, with its parts sized from `place`, so that one layout fits both a chest and
    // the wide panel under the chests.
    GameObject* view = ui::Widget(std::move(name), parent, place, false);
    ui::Backdrop(*view, {0.15f, 0.2f, 0.3f, 0.95f}, false);
    auto* reward = view->AddComponent<BluePrintRewardUI>();
    reward->is_on_level_complte = levelEnd;
    // No blank entry goes in front here, so vehicle n is at index n - 1.
    for (int number = 1; number <= core::VehicleCount; ++number) {
        reward->carnames.push_back(VehicleTitle(number));
        reward->carimages.push_back(VehicleSprite(number));
    }
    // In a chest 200 wide the picture is 100 by 80 and the bar 188 long; in the 600 by 120 panel
    // they become 300 by 48 and 588.
    const float width = place.size.x;
    reward->carimage =
        ui::Backdrop(*ui::Widget("CarImage", view, {kTop, {0, -6}, {width * 0.5f, place.size.y * 0.4f}}),
                     Color::White(), false);
    reward->carname = ui::Label("CarName", view, {kCentre, {0, 0}, {width, 30}}, "", 22);
    reward->totalvalue = ui::Label("Total", view, {kBottomLeft, {6, 26}, {width * 0.5f, 28}}, "", 20);
    reward->xcounttext = ui::Label("Count", view, {kBottomRight, {-6, 26}, {width * 0.4f, 28}}, "", 20);
    reward->FillingBar =
        ui::FilledBar("FillingBar", view, {kBottom, {0, 6}, {width - 12, 14}}, {0.3f, 0.7f, 1, 1});
    return view;
}

// Lays out the chests, a reward view inside each, one wide reward view below them and the button
// that ends the choice. The manager receives the panel, the chests and the button, and decides
// what a tap opens.
void BuildChestPanel(Interface& ui, const Manager& manager) {
    ui.chestPanel = ui::Dialog("ChestPanel", ui.canvas, "OPEN A CHEST", {960, 600});
    for (int k = 0; k < kChestCount; ++k) {
        // Chests 0, 1 and 2 get x = -260, 0 and 260. The portrait place divides by the same 260
        // and multiplies by 220, giving -220, 0 and 220.
        const float x = static_cast<float>(k - 1) * 260;
        GameObject* chest =
            ui::Widget("Chest_" + std::to_string(k + 1), ui.chestPanel, {kCentre, {x, 60}, {200, 200}});
        // Closer together in the narrower portrait card.
        ui::InPortrait(chest, {kCentre, {x / 260 * 220, 60}, {200, 200}});
        ui::Backdrop(*chest, {0.55f, 0.35f, 0.15f, 1});
        // The chest's first child is the reward shown when it opens.
        RewardView("Reward", chest, {kCentre, {0, 0}, {200, 200}}, false);
        ui::Label("Label", chest, {kCentre, {0, 0}, {200, 60}}, "?", 60);
        // Tells the manager which chest was tapped. It is captured by value, so each button keeps
        // its own chest after the loop moves on.
        engine::Ref<GameObject> self = chest;
        chest->AddComponent<engine::Button>()->onClick.AddListener(
            Do(manager, [self](GameManager& m) { m.blueprint_Ui_clicked(self.Get()); }));
        ui.chests.push_back(chest);
    }
    // Passes true for levelEnd, unlike the views inside the chests, so its component takes the
    // level-end path.
    ui.blueprintReward = RewardView("BlueprintReward", ui.chestPanel, {kBottom, {0, 110}, {600, 120}}, true);
    ui.chestCloseButton = ui::ButtonWidget("CloseButton", ui.chestPanel, {kBottom, {0, 20}, {220, 70}},
                                           "CONTINUE", Do(manager, [](GameManager& m) { m.close_final(); }));
    // Starts hidden without RevealLater: the manager has it as blueprnt_close_btn and shows it
    // when the choice is made.
    ui.chestCloseButton->SetActive(false);
}

void BuildLevelRewardPanel(Interface& ui, const Manager& manager) {
    // Hangs from the canvas rather than GeneralUI, as do the chest panel and the course error, so
    // hiding GeneralUI does not hide these.
    ui.levelRewardPanel = ui::Dialog("LevelRewardPanel", ui.canvas, "LEVEL REWARDS", {640, 360});
    ui::Label("Message", ui.levelRewardPanel, {kCentre, {0, 10}, {580, 80}},
              "Finish early levels to win blueprint pieces", 26);
    RevealLater(ui.levelRewardPanel,
                ui::ButtonWidget("CloseButton", ui.levelRewardPanel, {kBottom, {0, 30}, {200, 64}}, "OK",
                                 Do(manager, [](GameManager& m) { m.off_Reward_panel(); })));
}

// HOME loads the menu scene through the level loader instead of the manager, because
// ShowCourseError switches the manager's object off before this dialog appears. The message stays
// empty until then.
void BuildCourseError(Interface& ui) {
    ui.courseError = ui::Dialog("CourseErrorDialogue", ui.canvas, "THIS LEVEL CANNOT BE PLAYED", {960, 400});
    ui.courseErrorMessage = ui::Label("Message", ui.courseError, {kCentre, {0, 10}, {900, 120}}, "", 24);
    ui::InPortrait(ui.courseErrorMessage->gameObject(), {kCentre, {0, 10}, {640, 120}});
    ui::ButtonWidget("HomeButton", ui.courseError, {kBottom, {0, 30}, {220, 70}}, "HOME",
                     [] { LevelLoader::LoadThroughInstance(std::string(core::MainMenuScene)); });
}

}  // namespace

// Runs once per scene build. The manager is just referenced here, not wired: its fields are filled
// later from the returned struct. `anyArea` can be any vehicle area's check and may be null.
Interface BuildInterface(GameManager& manager, VehicleCheckScript* anyArea) {
    const Manager controller = &manager;
    Interface ui;
    ui.canvas = ui::Canvas("Canvas", 0);
    // The banner shows on foot, driving and paused: the HUD and the dialogs are laid out below it.
    ui::BannerStrip(ui.canvas);
    // Has to exist before the touch controls and readouts, which are all placed in it.
    ui.hud = ui::BelowBannerStrip("HUD", ui.canvas);
    BuildTouchControls(ui);
    BuildReadouts(ui, controller);

    // Created after the HUD, so its dialogs are drawn over the HUD's readouts and pads.
    ui.generalUI = ui::BelowBannerStrip("GeneralUI", ui.canvas);
    BuildVehiclePopUp(ui, controller, anyArea);
    BuildRevivePanel(ui, controller);
    BuildFailDialog(ui, controller);
    BuildCompleteDialog(ui, controller);
    BuildPauseDialog(ui, controller);
    BuildShopDialogs(ui);

    // These three come after GeneralUI on the canvas, so they cover its dialogs when both are
    // open.
    BuildLevelRewardPanel(ui, controller);
    BuildChestPanel(ui, controller);
    BuildCourseError(ui);
    // Every dialog takes the arrows and Enter while it shows; the HUD leaves them to the vehicle.
    for (size_t i = 0; i < ui.generalUI->ChildCount(); ++i)
        ui.generalUI->Child(i)->AddComponent<engine::Navigable>();
    // These hang from the canvas, so the loop over GeneralUI misses them. That loop must run
    // before the pop-up's first focus is set, since GetComponent needs the Navigable it added.
    for (GameObject* panel : {ui.levelRewardPanel, ui.chestPanel, ui.courseError})
        panel->AddComponent<engine::Navigable>();
    // The pop-up shows PLAY or BUY; its other buttons are side ways out.
    ui.popUp->GetComponent<engine::Navigable>()->firstFocus = {ui.playButton, ui.buyButton};
    // Last, so it covers everything while it fades; it lets taps through.
    ui.fader = ui::FullScreen("Fader", ui.canvas, false);
    // The final false keeps the black image from catching touches; without it a fade would block
    // the buttons underneath.
    ui::Backdrop(*ui.fader, Color::Black(), false);
    ui.fader->AddComponent<FaderScript>();
    // Takes no parent from here, so it does not depend on this canvas. Its title doubles as the
    // progress text that WireHelpers gives the loader.
    const ui::LoadingScreen loading = ui::BuildLoadingScreen();
    ui.loadingScreen = loading.screen;
    ui.loadingBar = loading.bar;
    ui.loadingText = loading.title;
    return ui;
}

}  // namespace scenes::gameplay_scene
