/*
 * Builds the daily reward panel as a tree of widgets and wires it to the code that runs it. The
 * calendar object gets the week's prizes first; then come the overlay, a tile per day, the
 * count-down label, the buttons and the prize overlay. Widgets that change later are handed over
 * as pointers, on DayTile for a tile's parts and on DailyRewardsInterface for the rest, so a
 * widget left unassigned here is one those components lack. Most positions are given twice, for
 * landscape and for portrait.
 */
#include "scenes/menu/DailyRewardPanel.h"

#include <memory>
#include <string>
#include <vector>

#include "game/daily/DailyRewardsInterface.h"
#include "platform/daily_rewards/DailyRewards.h"
#include "platform/daily_rewards/DayTile.h"

namespace scenes::menu {

using engine::GameObject;
using platform::daily_rewards::DailyRewards;
using platform::daily_rewards::DayTile;
using platform::daily_rewards::Reward;

namespace {

// Seven tiles and six gaps take 7 * 156 + 6 * 8 = 1140 of the landscape row's 1148. Four abreast
// in portrait take 648 of 660, so a wider tile or gap needs wider rows too.
constexpr float kTileWidth = 156;
constexpr float kTileGap = 8;
constexpr const char* kCoinSprite = "coin";
// The window draws a star for it: pieces of a blueprint.
constexpr const char* kPiecesSprite = "blueprint_star";

using PanelRef = engine::Ref<DailyRewardsInterface>;

// The reference is tested at each click rather than when the button is built, so a click that
// finds no panel does nothing.
std::function<void()> OnPanel(PanelRef panel, void (DailyRewardsInterface::*handler)()) {
    return [panel, handler] {
        if (panel)
            ((*panel).*handler)();
    };
}

// The week's prizes; what each day pays is the panel's own table, and these agree with it.
std::vector<Reward> WeekOfPrizes() {
    return {
        {"Coins", 1000, kCoinSprite},
        {"Vehicle 6 Pieces", 2, kPiecesSprite},
        {"Coins", 3000, kCoinSprite},
        {"Vehicle 7 Pieces", 5, kPiecesSprite},
        {"Coins", 5000, kCoinSprite},
        {"Coins", 7000, kCoinSprite},
        {"Vehicle 10 Pieces", 10, kPiecesSprite},
    };
}

// The holder is created without a parent, so hiding the panel's tree leaves the calendar alone.
void BuildCalendar() {
    GameObject* holder = GameObject::Create("DailyRewards");
    holder->SetTag("Daily_Rewards");
    holder->AddComponent<DailyRewards>()->rewards = WeekOfPrizes();
}

GameObject* BuildTile(GameObject* row, int day) {
    // Days count from 1 and day 4 sits in the middle: day 1 lands at -3 * 164 = -492, day 7 at
    // 492. The 4 holds only for a seven-day week.
    const float x = (static_cast<float>(day) - 4) * (kTileWidth + kTileGap);
    GameObject* object =
        ui::Widget("Day_" + std::to_string(day), row, {ui::kCentre, {x, 0}, {kTileWidth, 200}});
    // Four over three in portrait.
    const int slot = day - 1, rowOf = slot / 4, inRow = rowOf == 0 ? 4 : 3;
    // Each portrait row is centred on its own count. Day 1 (slot 0) goes to (0 - 1.5) * 164 = -246
    // in the upper row; day 5 (slot 4, column 0) goes to (0 - 1) * 164 = -164 in the lower one.
    ui::InPortrait(object, {ui::kCentre,
                            {(static_cast<float>(slot % 4) - static_cast<float>(inRow - 1) / 2) *
                                 (kTileWidth + kTileGap),
                             rowOf == 0 ? 108.0f : -108.0f},
                            {kTileWidth, 200}});
    // Added before the background, which takes its first colour from the tile's unavailableColor.
    auto* tile = object->AddComponent<DayTile>();
    tile->background = ui::Backdrop(*object, tile->unavailableColor, false, ui::kPanelSprite);
    tile->textDay = ui::Label("Day", object, {ui::kTop, {0, -8}, {kTileWidth, 34}}, {}, 24);
    tile->textDay->bold = true;
    tile->imageReward = ui::Icon("Picture", object, {ui::kCentre, {0, 28}, {60, 60}}, {}, ui::kTitleColour);
    tile->textReward = ui::Label("Amount", object, {ui::kBottom, {0, 54}, {kTileWidth, 32}}, {}, 28);
    tile->textReward->bold = true;
    // Two lines' room, so a long unit ("Vehicle 10 Pieces") wraps instead of shrinking below reading size.
    tile->textUnit = ui::Label("Unit", object, {ui::kBottom, {0, 4}, {kTileWidth - 6, 50}}, {}, 23);
    tile->textUnit->color = kCaptionColour;
    tile->claimedMark =
        ui::Icon("Claimed", object, {ui::kTopRight, {8, 8}, {44, 44}}, "check", {0.55f, 1, 0.6f, 1})
            ->gameObject();
    return object;
}

// The prize given: its picture and line over the whole panel, until OK.
void BuildPrizePanel(GameObject* panel, DailyRewardsInterface& rewards) {
    // Overlay gives back the inner box; its parent is the whole overlay, and that is what
    // panelReward must hold.
    GameObject* box = Overlay("RewardPanel", panel, "DAILY PRIZE", {600, 400});
    rewards.panelReward = box->Parent();
    rewards.imageReward = ui::Icon("Picture", box, {ui::kCentre, {0, 30}, {120, 120}}, {}, ui::kTitleColour);
    rewards.textReward = ui::Label("Prize", box, {ui::kCentre, {0, -70}, {560, 50}}, {}, 32);
    ui::ButtonWidget("OkButton", box, {ui::kBottom, {0, 26}, {220, 72}}, "OK",
                     OnPanel(&rewards, &DailyRewardsInterface::Close_Reward_Given_Panel));
}

// The two test buttons; shown only on a build that sets isDebug.
void BuildDebugPanel(GameObject* box, DailyRewardsInterface& rewards) {
    GameObject* debug = ui::Widget("DebugPanel", box, {ui::kBottomLeft, {24, 30}, {330, 76}});
    ui::ButtonWidget("AdvanceButton", debug, {{0, 0.5f}, {0, 0}, {160, 70}}, "+1 DAY",
                     OnPanel(&rewards, &DailyRewardsInterface::Advanced_One_Day), ui::kQuietButtonColour);
    ui::ButtonWidget("ResetButton", debug, {{1, 0.5f}, {0, 0}, {160, 70}}, "RESET",
                     OnPanel(&rewards, &DailyRewardsInterface::Reset_All_Values), ui::kQuietButtonColour);
    rewards.panelDebug = debug;
}

}  // namespace

GameObject* BuildDailyRewardPanel(GameObject* canvas, const MenuRef& menu) {
    BuildCalendar();
    GameObject* box = Overlay("daily_reward_panel", canvas, "DAILY REWARD", {1180, 520}, true);
    GameObject* panel = box->Parent();
    // The component sits on the outer panel, the object returned to the caller, not on the box
    // inside it.
    auto* rewards = panel->AddComponent<DailyRewardsInterface>();
    rewards->Claim_sound = std::make_shared<engine::AudioClip>(engine::AudioClip{"reward_claim", 0.8});

    ui::DialogInPortrait(box, {680, 900});
    GameObject* row = ui::Widget("Days", box, {ui::kCentre, {0, 54}, {1148, 200}});
    ui::InPortrait(row, {ui::kCentre, {0, 110}, {660, 420}});
    for (int day = 1; day <= DailyRewards::DaysInWeek; ++day)
        rewards->dailyRewardGo[static_cast<size_t>(day - 1)] = BuildTile(row, day);
    rewards->textTimeDue = ui::Label("TimeDue", box, {ui::kCentre, {0, -96}, {1000, 44}}, {}, 30);
    ui::InPortrait(rewards->textTimeDue->gameObject(), {ui::kCentre, {0, -160}, {640, 44}});
    // The claim button before the close button, so the keyboard's focus starts on it while it shows.
    rewards->buttonClaim = ui::ButtonWidget("ClaimButton", box, {ui::kBottom, {0, 30}, {280, 84}}, "CLAIM",
                                            OnPanel(rewards, &DailyRewardsInterface::Claim_Button))
                               ->GetComponent<engine::Button>();
    ui::InPortrait(rewards->buttonClaim->gameObject(), {ui::kBottom, {0, 130}, {280, 84}});
    // Closing goes through the menu's controller, unlike the other buttons here, which call the
    // panel's own handlers.
    GameObject* close = ui::ButtonWidget(
        "CloseButton", box, {ui::kBottomRight, {-24, 30}, {220, 76}}, "CLOSE",
        OnMenu(menu, [](MainMenuController& m) { m.close_reward_panel(); }), ui::kQuietButtonColour);
    ui::InPortrait(close, {ui::kBottomRight, {-24, 30}, {220, 82}});
    BuildDebugPanel(box, *rewards);
    // Parented to the panel rather than the box, so it is not confined to the calendar's dialog.
    BuildPrizePanel(panel, *rewards);
    return panel;
}

}  // namespace scenes::menu
