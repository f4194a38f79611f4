/*
 * Builds the weapon upgrade dialog inside a pop-up, the button that opens it, and the table of
 * stat values and prices behind it. An index k into kStatLooks ties everything together: table
 * columns, rows on screen, the script's lists and the purchase callbacks. BuildUpgradeScreen
 * attaches a PowersUpgradeScript to the hidden dialog and stores in it the widgets it is to drive.
 * Taps go the other way, through callbacks that test a Ref and then call the script with k.
 * Creation order matters, because later siblings draw on top and the script's lists are filled by
 * appending.
 */
#include "scenes/gameplay/UpgradeScreen.h"

#include <array>
#include <memory>
#include <string>

#include "engine/ui/Navigable.h"
#include "game/ads/AdmobRewardedVideo.h"
#include "game/ads/AnalyticsHooks.h"
#include "game/core/Numbering.h"
#include "game/rewards/set_coins_.h"
#include "game/upgrades/PowersUpgradeScript.h"
#include "game/upgrades/WeaponStats.h"
#include "scenes/gameplay/AnimationEvents.h"
#include "scenes/gameplay/UiKit.h"
#include "scenes/gameplay/VideoOffers.h"

namespace scenes::gameplay_scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Screen = engine::Ref<PowersUpgradeScript>;
using ui::kBottom;
using ui::kCentre;
using ui::kTopLeft;
using ui::kTopRight;

// Wider than kPortraitDialogWidth (680), so Dialog narrows it to 680 in portrait; the 840-unit
// rows need their own 640-unit portrait layout to match.
constexpr Vector2 kScreenSize{900, 590};
// Leaves 22 units under the title rule, which ends at -90. The fourth row starts at -112 - 3 * 90
// = -382 and ends at -462, while BACK, raised to the 82-unit touch minimum, reaches up to -488.
constexpr float kFirstRowTop = -112;
// Four rows of this pitch end clear of the BACK button at the bottom.
constexpr float kRowHeight = 90;
constexpr double kCelebrationSeconds = 1.5;
constexpr Color kCoinColour{0.95f, 0.72f, 0.15f, 1};

// One stat's figures for vehicle 1; base and prices are both raised for later vehicles when the
// table is built.
struct StatLook {
    const char* title;
    float base;
    std::array<int, 4> prices;
};
// The order is a contract: WeaponUpgradeTable reads these entries by fixed index, and
// BuildStatRow's member arrays and the k passed to PurchasePower follow the same order.
constexpr std::array<StatLook, 4> kStatLooks{{
    {"ACCURACY", 0.45f, {400, 800, 1600, 3200}},
    {"DAMAGE", 0.35f, {500, 1000, 2000, 4000}},
    {"RANGE", 0.40f, {300, 600, 1200, 2400}},
    {"MAGAZINE", 0.30f, {350, 700, 1400, 2800}},
}};

std::vector<int> PricesFor(const StatLook& look, int vehicle) {
    // Later vehicles cost a tenth more per number.
    std::vector<int> prices;
    // Multiplying before dividing matters, since (vehicle - 1) / 10 alone would be 0 in integers
    // for vehicles 1 to 10. A price of 350 for vehicle 3 gives 350 + 700 / 10 = 420.
    for (int price : look.prices)
        prices.push_back(price + price * (vehicle - 1) / 10);
    return prices;
}

// Shown for a moment, then hidden again by its clip.
void Flash(GameObject* object) {
    auto* clip = object->AddComponent<AnimationEvents>();
    clip->length = kCelebrationSeconds;
    clip->hideAtEnd = true;
    // Starts hidden; the script receives a reference to each flashing object so that it can show
    // it on a level-up.
    object->SetActive(false);
}

// A button with a caption and, under it, the label the screen writes (the price or the video count).
engine::Text* CaptionedButton(std::string name, GameObject* row, const ui::Place& place, std::string caption,
                              std::function<void()> onClick, Color colour, GameObject*& button) {
    // The button's own label stays empty because the two labels below take its place. The button
    // comes back through the reference parameter, as the return value is the text to be updated.
    button = ui::ButtonWidget(std::move(name), row, place, "", std::move(onClick), colour);
    // Caption and value take 4 + 30 and 28 + 4 units, 66 of the 70 asked for, so they don't
    // overlap.
    ui::Label("Caption", button, {ui::kTop, {0, -4}, {place.size.x, 30}}, std::move(caption), 22)->bold =
        true;
    engine::Text* value = ui::Label("Value", button, {kBottom, {0, 4}, {place.size.x, 28}}, "", 22);
    value->color = {1, 1, 0.85f, 1};
    return value;
}

// Must be called once for each k in rising order from 0: levelNum, powerUpgraded, powerUpPrices
// and watchVidTimes are appended to, so a row's position in them equals k only then.
void BuildStatRow(PowersUpgradeScript& screen, GameObject* parent, int k) {
    const StatLook& look = kStatLooks[static_cast<size_t>(k)];
    const float top = kFirstRowTop - kRowHeight * static_cast<float>(k);
    GameObject* row = ui::Widget(std::string("Stat_") + look.title, parent, {{0.5f, 1}, {0, top}, {840, 80}});
    // Narrower in portrait: the bar shortens, the buttons keep their size.
    ui::InPortrait(row, {{0.5f, 1}, {0, top}, {640, 80}});
    ui::Backdrop(*row, {1, 1, 1, 0.06f}, false, ui::kPanelSprite);
    ui::Label("Name", row, {kTopLeft, {14, -6}, {200, 36}}, look.title, 26)->bold = true;
    engine::Text* level = ui::Label("Level", row, {{0, 0}, {14, 6}, {200, 32}}, "", 22);
    level->color = ui::kTitleColour;
    screen.levelNum.emplace_back(level);

    GameObject* track = ui::Widget("Bar", row, {{0, 0.5f}, {230, 0}, {250, 22}});
    // The buttons reach 334 units in from the right edge. In the 640-unit portrait row that leaves
    // 306, so the bar has to end before it: 180 + 110 = 290.
    ui::InPortrait(track, {{0, 0.5f}, {180, 0}, {110, 22}});
    ui::Backdrop(*track, {0.3f, 0.75f, 1, 0.95f}, false);
    auto* bar = track->AddComponent<engine::Slider>();
    // The bar only displays a value; the player must not be able to drag it.
    bar->interactable = false;

    GameObject* badge =
        ui::Label("Upgraded", row, {{0, 0.5f}, {230, 30}, {250, 30}}, "UPGRADED!", 24)->gameObject();
    ui::InPortrait(badge, {{0, 0.5f}, {180, 30}, {110, 30}});
    Flash(badge);
    screen.powerUpgraded.emplace_back(badge);

    // The callbacks run long after this function returns, so they hold a Ref and test it instead
    // of keeping the screen parameter.
    Screen self = &screen;
    GameObject* buy = nullptr;
    engine::Text* price = CaptionedButton(
        "BuyButton", row, {{1, 0.5f}, {-184, 0}, {150, 70}}, "BUY",
        [self, k] {
            if (self)
                self->PurchasePower(k);
        },
        ui::kButtonColour, buy);
    // Dark text, because the pale default set by CaptionedButton would be hard to read on the
    // orange button.
    price->color = {0.25f, 0.1f, 0, 1};
    price->bold = true;
    GameObject* video = nullptr;
    engine::Text* watched = CaptionedButton(
        "VideoButton", row, {{1, 0.5f}, {-14, 0}, {160, 70}}, "VIDEO",
        [self, k] {
            // The coroutine runs on the script itself. The reward callback tests self once more,
            // since the script may have gone while the video was playing.
            if (PowersUpgradeScript* live = self.Get())
                live->StartCoroutine(WatchRewardedVideo([self, k] {
                    if (self)
                        self->WatchAdRewardCalls(k);
                }));
        },
        {0.25f, 0.55f, 0.35f, 1}, video);
    screen.powerUpPrices.emplace_back(price);
    screen.watchVidTimes.emplace_back(watched);

    // These three arrays of member pointers map k to the script's separately named fields, so one
    // function can fill all four stats. Each must keep the order of kStatLooks, or a row would
    // drive another stat's widgets.
    const std::array<engine::Ref<engine::Slider> PowersUpgradeScript::*, 4> bars{
        &PowersUpgradeScript::accStat, &PowersUpgradeScript::damageStat, &PowersUpgradeScript::rangeStat,
        &PowersUpgradeScript::magzineStat};
    const std::array<PowersUpgradeScript::ObjectRef PowersUpgradeScript::*, 4> buys{
        &PowersUpgradeScript::powerUpAcc, &PowersUpgradeScript::powerUpDamage,
        &PowersUpgradeScript::powerUpRange, &PowersUpgradeScript::powerUpMagzine};
    const std::array<PowersUpgradeScript::ObjectRef PowersUpgradeScript::*, 4> videos{
        &PowersUpgradeScript::watchVidAcc, &PowersUpgradeScript::watchVidDamage,
        &PowersUpgradeScript::watchVidUpRange, &PowersUpgradeScript::watchVidUpMagzine};
    screen.*bars[static_cast<size_t>(k)] = bar;
    screen.*buys[static_cast<size_t>(k)] = buy;
    screen.*videos[static_cast<size_t>(k)] = video;
}

// Spreads five pieces evenly at x = -340, -170, 0, 170 and 340. Portrait scales that by 0.8 to 272
// at most, which keeps them inside the 680-unit dialog.
void BuildConfetti(PowersUpgradeScript& screen, GameObject* parent) {
    static constexpr Color kColours[] = {{1, 0.3f, 0.3f, 1},
                                         {1, 0.85f, 0.2f, 1},
                                         {0.3f, 0.9f, 0.4f, 1},
                                         {0.3f, 0.6f, 1, 1},
                                         {0.85f, 0.4f, 1, 1}};
    int piece = 0;
    for (const Color& colour : kColours) {
        const float x = -340 + 170 * static_cast<float>(piece);
        // x is worked out before piece is incremented, so the first piece sits at -340 and is
        // named Confetti_1.
        GameObject* bit =
            ui::Widget("Confetti_" + std::to_string(++piece), parent, {ui::kTop, {x, -40}, {26, 26}});
        ui::InPortrait(bit, {ui::kTop, {x * 0.8f, -40}, {26, 26}});
        ui::Backdrop(*bit, colour, false);
        Flash(bit);
        screen.confetti.emplace_back(bit);
    }
}

// At 600 units wide the dialog fits a portrait screen as it is, so no second layout is needed. The
// reward notice is made after it and handed to the offer button.
GameObject* BuildNotEnoughCoins(GameObject* screen) {
    GameObject* dialog = ui::Dialog("NotEnoughCoins", screen, "NOT ENOUGH COINS", {600, 330});
    ui::Label("Message", dialog, {kCentre, {0, 20}, {560, 40}}, "Watch a video for free coins", 26);
    GameObject* notice = BuildCoinRewardNotice(screen);
    notice->AddComponent<engine::Navigable>();
    CoinOfferButton("CoinOfferButton", dialog, {kBottom, {-120, 30}, {300, 70}}, notice);
    engine::Ref<GameObject> self = dialog;
    ui::ButtonWidget(
        "CloseButton", dialog, {kBottom, {170, 30}, {160, 70}}, "OK",
        [self] {
            // Closing just hides the dialog, so the script can show the same one again.
            if (self)
                self->SetActive(false);
        },
        ui::kQuietButtonColour);
    dialog->AddComponent<engine::Navigable>();
    return dialog;
}

void BuildBalance(GameObject* screen) {
    engine::Text* coins = ui::Label("Coins", screen, {kTopRight, {-24, -24}, {180, 40}}, "0", 30);
    // Right alignment keeps the last digit in place at the corner, and a longer balance grows to
    // the left.
    coins->alignment = engine::TextAlignment::Right;
    coins->color = kCoinColour;
    coins->bold = true;
    coins->gameObject()->AddComponent<set_coins_>();
}

}  // namespace

std::vector<WeaponsPowerUpgrade> WeaponUpgradeTable() {
    // One row more than there are vehicles, so a vehicle number indexes the table directly without
    // subtracting 1.
    std::vector<WeaponsPowerUpgrade> rows(core::VehicleCount + 1);
    for (int vehicle = 0; vehicle <= core::VehicleCount; ++vehicle) {
        WeaponsPowerUpgrade& row = rows[static_cast<size_t>(vehicle)];
        row.weaponIndex = vehicle;
        // Row 0 gets a name and index but keeps its default stats and prices.
        if (vehicle == 0) {
            row.weaponUname = "none";
            continue;
        }
        row.weaponUname = "Gun " + std::to_string(vehicle);
        // Each vehicle starts 0.02 above the one before in all four stats: vehicle 6 gets 0.45 +
        // 0.10 = 0.55 for ACCURACY.
        const float better = 0.02f * static_cast<float>(vehicle - 1);
        row.AccUp = kStatLooks[0].base + better;
        row.DamageUp = kStatLooks[1].base + better;
        row.RangeUp = kStatLooks[2].base + better;
        row.MagzineUp = kStatLooks[3].base + better;
        row.AccupgradePrice = PricesFor(kStatLooks[0], vehicle);
        row.DamageupgradePrice = PricesFor(kStatLooks[1], vehicle);
        row.RangeupgradePrice = PricesFor(kStatLooks[2], vehicle);
        row.MagzineupgradePrice = PricesFor(kStatLooks[3], vehicle);
    }
    return rows;
}

GameObject* BuildUpgradeScreen(GameObject* popUp) {
    // The button first, so the screen, drawn after it, covers it.
    auto opened = std::make_shared<engine::Ref<GameObject>>();
    // The screen doesn't exist yet when this callback is made, so the callback shares a slot that
    // is filled once the dialog is built. While the slot is empty a tap does nothing.
    ui::ButtonWidget(
        "UpgradeButton", popUp, {ui::kBottomRight, {-16, 120}, {220, 50}}, "UPGRADE WEAPON",
        [opened] {
            if (*opened)
                (*opened)->SetActive(true);
        },
        ui::kQuietButtonColour);
    GameObject* screen = ui::Dialog("WeaponUpgradeScreen", popUp, "WEAPON UPGRADES", kScreenSize);
    *opened = screen;
    screen->AddComponent<gaScript>()->_name = "Weapon Upgrade Open";
    auto* upgrades = screen->AddComponent<PowersUpgradeScript>();
    upgrades->weaponsPowerUpgrades = WeaponUpgradeTable();
    upgrades->watchVidMax = {3, 3, 4, 5};
    // Rising order is required here, because every call appends to the script's lists.
    for (int k = 0; k < upgrades::StatCount; ++k)
        BuildStatRow(*upgrades, screen, k);
    BuildConfetti(*upgrades, screen);
    BuildBalance(screen);
    engine::Ref<GameObject> self = screen;
    ui::ButtonWidget("BackButton", screen, {kBottom, {0, 20}, {220, 64}}, "BACK", [self] {
        if (self)
            self->SetActive(false);
    });
    // Built after the rows and BACK so that it draws over them and its shade keeps taps from them.
    upgrades->notEnoughCoins2 = BuildNotEnoughCoins(screen);
    screen->AddComponent<engine::Navigable>();

    return screen;
}

}  // namespace scenes::gameplay_scene
