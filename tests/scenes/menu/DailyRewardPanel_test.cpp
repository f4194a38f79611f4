/*
 * Plays the daily reward panel inside the real main menu by tap, keyboard and back key, and checks
 * the payout, the visible objects and the focus. Every test first goes through
 * OpenMenuAsANewPlayer, because the panel comes up once the profile is closed; from there it
 * claims, closes the prize and then the calendar. Coins and vehicle pieces are read from the saved
 * state, apart from what the labels show. The day change is made by shifting the calendar's clock,
 * not by waiting.
 */
#include "scenes/menu/DailyRewardPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UserInterface.h"
#include "game/core/Coins.h"
#include "game/core/PrefsKeys.h"
#include "platform/daily_rewards/CalendarClock.h"
#include "scenes/gameplay/RealScenes.h"

namespace {

using engine::HeadlessRuntime;
using engine::UserInterface;

constexpr const char* kPanel = "Canvas/daily_reward_panel";
constexpr const char* kClaim = "Canvas/daily_reward_panel/Box/ClaimButton";
constexpr const char* kTimeDue = "Canvas/daily_reward_panel/Box/TimeDue";
constexpr const char* kPrize = "Canvas/daily_reward_panel/RewardPanel";

// The real menu as a new player meets it, the profile already closed.
class DailyRewardPanelTest : public RealScenesTest {
  protected:
    void OpenMenuAsANewPlayer() {
        runtime().scenes().LoadScene(core::MainMenuScene);
        Step(2);
        Tap("Canvas/profileselection/Box/ProfileScreen/DoneButton");
        Step();
        ASSERT_TRUE(Shown(kPanel));
    }
    // No focus reads as an empty name, so a lost focus fails the comparison instead of
    // dereferencing null.
    static std::string Focus() {
        engine::GameObject* focus = UserInterface::NavigationFocus();
        return focus != nullptr ? focus->name() : std::string();
    }
};

TEST_F(DailyRewardPanelTest, ANewPlayerClaimsDayOneByTapAndTheHeaderShowsItOnClosing) {
    OpenMenuAsANewPlayer();
    EXPECT_EQ(HeadlessRuntime::TextAt(kTimeDue), "You can claim your reward!");
    EXPECT_EQ(HeadlessRuntime::TextAt(std::string(kPanel) + "/Box/Days/Day_2/Amount"), "2");
    EXPECT_EQ(HeadlessRuntime::TextAt(std::string(kPanel) + "/Box/Days/Day_2/Unit"), "Vehicle 6 Pieces");
    Tap(kClaim);
    Step();
    // The balance changes with the claim itself, while the label in the header still reads 0 until
    // the panel is closed.
    EXPECT_EQ(core::CoinBalance(), 1000);
    EXPECT_TRUE(Shown(kPrize));
    EXPECT_EQ(HeadlessRuntime::TextAt(std::string(kPrize) + "/Box/Prize"), "You got 1000 Coins!");
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Box/Days/Day_1/Claimed"));
    EXPECT_FALSE(Shown(kClaim));
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Box/DebugPanel"));
    EXPECT_EQ(HeadlessRuntime::TextAt("Canvas/Purse/GamePointsText"), "0") << "the header waits for closing";

    Tap(std::string(kPrize) + "/Box/OkButton");
    RunSeconds(2);
    EXPECT_FALSE(Shown(kPrize));
    // A claim starts a wait of one day: 24:00:00 less the two seconds just run is 23:59:58.
    EXPECT_EQ(HeadlessRuntime::TextAt(kTimeDue), "Come back in 23:59:58 for your next reward");
    Tap(std::string(kPanel) + "/Box/CloseButton");
    Step();
    EXPECT_EQ(HeadlessRuntime::TextAt("Canvas/Purse/GamePointsText"), "1000");
    EXPECT_TRUE(ErrorLines().empty());
}

// With keys alone: the focus starts on CLAIM, Enter claims, Enter again closes the prize, and with the
// claim button gone the focus is on CLOSE.
TEST_F(DailyRewardPanelTest, TheKeyboardClaimsAndClosesThePrize) {
    OpenMenuAsANewPlayer();
    EXPECT_EQ(Focus(), "ClaimButton");
    EXPECT_TRUE(UserInterface::Navigate(engine::Key::Enter));
    Step();
    EXPECT_EQ(core::CoinBalance(), 1000);
    EXPECT_EQ(Focus(), "OkButton");
    UserInterface::Navigate(engine::Key::Enter);
    Step();
    EXPECT_FALSE(Shown(kPrize));
    EXPECT_EQ(Focus(), "CloseButton");
}

// The back key closes the prize first, then the calendar; opened again, the calendar shows no prize.
TEST_F(DailyRewardPanelTest, TheBackKeyClosesThePrizeBeforeTheCalendar) {
    OpenMenuAsANewPlayer();
    Tap(kClaim);
    ASSERT_TRUE(Shown(kPrize));
    auto back = [&] {
        // Press and release each get a frame of their own, so the next call counts as a new press
        // and not as a key still held.
        runtime().input().PressKey(engine::Key::Escape);
        Step();
        runtime().input().ReleaseKey(engine::Key::Escape);
        Step();
    };
    back();
    EXPECT_FALSE(Shown(kPrize));
    EXPECT_TRUE(Shown(kPanel));
    back();
    EXPECT_FALSE(Shown(kPanel));
    Tap("Canvas/CanvasBackground/DailyRewardButton");
    Step();
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_FALSE(Shown(kPrize));
}

// A day later, on the calendar's clock, the panel opened from home offers day 2: pieces of vehicle 6.
TEST_F(DailyRewardPanelTest, TheNextDayOpensADayLater) {
    OpenMenuAsANewPlayer();
    Tap(kClaim);
    Tap(std::string(kPrize) + "/Box/OkButton");
    Tap(std::string(kPanel) + "/Box/CloseButton");
    Step();
    // Shifted while the panel is closed, so it is the reopening that has to work out that day 2 is
    // due.
    platform::daily_rewards::CalendarClock::Find()->Shift(platform::daily_rewards::SecondsPerDay);
    Tap("Canvas/CanvasBackground/DailyRewardButton");
    Step();
    ASSERT_TRUE(Shown(kClaim));
    // Read before the claim, so the check measures the gain alone: 2 pieces, the amount on the
    // Day_2 card.
    const int pieces = engine::Prefs::GetInt("Vehicle6BluePrint");
    Tap(kClaim);
    EXPECT_EQ(engine::Prefs::GetInt("Vehicle6BluePrint"), pieces + 2);
    // Still the 1000 from day one: day 2 pays in pieces and adds no coins.
    EXPECT_EQ(core::CoinBalance(), 1000);
}

}  // namespace
