/*
 * Tests the daily reward panel against a seven-day calendar: what it shows, what a claim pays and
 * how the wait for the next claim counts down. BuildPanel assembles the calendar, a camera and the
 * panel, then steps a frame so the panel is ready. Claims go through Claim_Button, after which the
 * tests read the coin balance, the stored blueprint pieces, the tile states and the texts.
 * Advanced_One_Day and Reset_All_Values move the calendar, so a whole week runs without real
 * waiting.
 */
#include "game/daily/DailyRewardsInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/media/MediaLog.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Coins.h"
#include "game/rewards/BluePrintManager.h"
#include "platform/daily_rewards/CalendarClock.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using platform::daily_rewards::CalendarClock;
using platform::daily_rewards::DailyRewards;
using platform::daily_rewards::Reward;
using State = platform::daily_rewards::DayTile::State;

// Name, amount and picture of each day's prize. The panel words its message from this list, but
// what is paid belongs to the day itself, so the two have to be kept in step by hand.
std::vector<Reward> WeekOfPrizes() {
    return {{"Coins", 1000, "coin"},          {"Vehicle 6 Pieces", 2, "star"}, {"Coins", 3000, "coin"},
            {"Vehicle 7 Pieces", 5, "star"},  {"Coins", 5000, "coin"},         {"Coins", 7000, "coin"},
            {"Vehicle 10 Pieces", 10, "star"}};
}

template <class T>
T* Widget(const std::string& name, GameObject* parent) {
    // The new object hangs under parent, so hiding the parent hides the widget with it.
    return GameObject::Create(name, parent)->AddComponent<T>();
}

// The panel as the menu builds it, without the layout: a calendar tagged "Daily_Rewards", the main
// camera that plays the claim, seven tiles, and the blueprint store of vehicles 6, 7 and 10.
class DailyRewardsInterfaceTest : public GameTest {
  protected:
    DailyRewardsInterfaceTest() {
        // The hook is registered in the constructor, before BuildPanel can create a scene, so the
        // blueprint store has its vehicles when a claim pays pieces.
        runtime().scenes().AddStartupHook([] {
            BluePrintManager::OnRuntimeMethodLoad(
                {{"", "Six", 6, 0, 8}, {"", "Seven", 7, 0, 10}, {"", "Ten", 10, 0, 12}});
        });
    }

    // With withCalendar false the prizes are dropped and calendar stays null, so such a test must
    // not go through that pointer. A test that reads the panel has to call this first, since panel
    // is null until then.
    void BuildPanel(std::vector<Reward> prizes = WeekOfPrizes(), bool withCalendar = true,
                    bool debug = false) {
        Build([&] {
            if (withCalendar) {
                GameObject* holder = GameObject::Create("DailyRewards");
                holder->SetTag("Daily_Rewards");
                calendar = holder->AddComponent<DailyRewards>();
                calendar->rewards = std::move(prizes);
            }
            GameObject* camera = GameObject::Create("Main Camera");
            camera->AddComponent<engine::Camera>();
            camera->AddComponent<engine::AudioSource>();

            panelObject = GameObject::Create("daily_reward_panel");
            panel = panelObject->AddComponent<DailyRewardsInterface>();
            panel->isDebug = debug;
            panel->Claim_sound = std::make_shared<engine::AudioClip>(engine::AudioClip{"claim", 0.5});
            panel->panelDebug = GameObject::Create("Debug", panelObject);
            panel->panelReward = GameObject::Create("Reward", panelObject);
            // The reward panel starts hidden, so finding it shown after a claim proves that the
            // claim opened it.
            panel->panelReward->SetActive(false);
            panel->textReward = Widget<engine::Text>("Prize", panel->panelReward.Get());
            panel->imageReward = Widget<engine::Image>("Picture", panel->panelReward.Get());
            panel->buttonClaim = Widget<engine::Button>("Claim", panelObject);
            panel->textTimeDue = Widget<engine::Text>("TimeDue", panelObject);
            // The panel does not write this wording itself, so a test can tell whether the text
            // was touched.
            panel->textTimeDue->text = "as the scene has it";
            for (int day = 1; day <= DailyRewards::DaysInWeek; ++day) {
                GameObject* tile = GameObject::Create("Day_" + std::to_string(day), panelObject);
                tile->AddComponent<platform::daily_rewards::DayTile>();
                // Days run from 1 to 7 and slots from 0 to 6, so day 1 sits in slot 0; TileState
                // applies the same shift.
                panel->dailyRewardGo[static_cast<size_t>(day - 1)] = tile;
            }
        });
        Step();
    }

    State TileState(int day) const {
        return panel->dailyRewardGo[static_cast<size_t>(day - 1)]
            ->GetComponent<platform::daily_rewards::DayTile>()
            ->state;
    }
    bool ClaimShown() const { return panel->buttonClaim->gameObject()->activeSelf(); }
    std::string TimeDue() const { return panel->textTimeDue->text; }
    std::string PrizeLine() const { return panel->textReward->text; }
    size_t ClaimSounds() { return runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "claim"); }
    // Pieces are stored under the stem followed by BluePrint, so "Six" reads SixBluePrint; before
    // anything is earned this gives 0.
    static int Pieces(const char* stem) { return Prefs::GetInt(std::string(stem) + "BluePrint"); }

    DailyRewards* calendar = nullptr;
    GameObject* panelObject = nullptr;
    DailyRewardsInterface* panel = nullptr;
};

TEST_F(DailyRewardsInterfaceTest, DayOnePaysAThousandCoinsOnceThenTheWaitCountsDown) {
    // Starting from a balance other than zero shows that the prize is added and does not replace
    // it: 250 + 1000 = 1250.
    Prefs::SetInt("GameEconomy", 250);
    BuildPanel();
    EXPECT_TRUE(ClaimShown());
    EXPECT_EQ(TimeDue(), "You can claim your reward!");
    EXPECT_EQ(TileState(1), State::UNCLAIMED_AVAILABLE);
    EXPECT_EQ(TileState(2), State::UNCLAIMED_UNAVAILABLE);
    EXPECT_FALSE(panel->panelDebug->activeSelf());

    panel->Claim_Button();
    EXPECT_EQ(core::CoinBalance(), 1250);
    EXPECT_TRUE(panel->panelReward->activeSelf());
    EXPECT_EQ(PrizeLine(), "You got 1000 Coins!");
    EXPECT_EQ(panel->imageReward->sprite, "coin");
    EXPECT_EQ(ClaimSounds(), 1u);
    EXPECT_FALSE(ClaimShown());
    EXPECT_EQ(TileState(1), State::CLAIMED);

    Step();
    EXPECT_EQ(TimeDue(), "Come back in 24:00:00 for your next reward");
    // One second off 24:00:00 leaves 23:59:59, and the 61 seconds after that leave 23:58:58, which
    // takes the count across a minute boundary.
    RunSeconds(1);
    EXPECT_EQ(TimeDue(), "Come back in 23:59:59 for your next reward");
    RunSeconds(61);
    EXPECT_EQ(TimeDue(), "Come back in 23:58:58 for your next reward");

    // A tap that lands after the claim (a double tap): nothing more is paid.
    panel->Claim_Button();
    EXPECT_EQ(core::CoinBalance(), 1250);
    EXPECT_EQ(ClaimSounds(), 1u);
    panel->Close_Reward_Given_Panel();
    EXPECT_FALSE(panel->panelReward->activeSelf());
}

// The debug day-on opens each day in turn; coins and blueprint pieces go where each day says.
TEST_F(DailyRewardsInterfaceTest, EachDayOfTheWeekPaysItsOwnPrize) {
    struct Day {
        const char* line;
        const char* sprite;
        int coins, six, seven, ten;
    };
    // The numbers are running totals, not the day's own pay: coins go 1000, 4000, 9000, 16000, and
    // each kind of piece stays at what its single day gave.
    const Day week[] = {
        {"You got 1000 Coins!", "coin", 1000, 0, 0, 0},
        {"You got 2 Vehicle 6 Pieces!", "star", 1000, 2, 0, 0},
        {"You got 3000 Coins!", "coin", 4000, 2, 0, 0},
        {"You got 5 Vehicle 7 Pieces!", "star", 4000, 2, 5, 0},
        {"You got 5000 Coins!", "coin", 9000, 2, 5, 0},
        {"You got 7000 Coins!", "coin", 16000, 2, 5, 0},
        {"You got 10 Vehicle 10 Pieces!", "star", 16000, 2, 5, 10},
    };
    BuildPanel();
    int day = 1;
    for (const Day& expected : week) {
        SCOPED_TRACE("day " + std::to_string(day));
        // A day that has not opened ends the test here, since the checks below would then fail
        // merely as a consequence.
        ASSERT_TRUE(ClaimShown());
        EXPECT_EQ(TileState(day), State::UNCLAIMED_AVAILABLE);
        panel->Claim_Button();
        EXPECT_EQ(PrizeLine(), expected.line);
        EXPECT_EQ(panel->imageReward->sprite, expected.sprite);
        EXPECT_EQ(core::CoinBalance(), expected.coins);
        EXPECT_EQ(Pieces("Six"), expected.six);
        EXPECT_EQ(Pieces("Seven"), expected.seven);
        EXPECT_EQ(Pieces("Ten"), expected.ten);
        EXPECT_EQ(TileState(day), State::CLAIMED);
        EXPECT_FALSE(ClaimShown());
        // This has to follow the checks of the claimed state, because it opens the next day and
        // shows the claim button again.
        panel->Advanced_One_Day();
        ++day;
    }
    // The seventh call to Advanced_One_Day leads past the end of the week: day 1 opens again while
    // tile 7 still shows the claim just made.
    EXPECT_EQ(TileState(1), State::UNCLAIMED_AVAILABLE) << "the week starts again";
    EXPECT_EQ(TileState(7), State::CLAIMED);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(DailyRewardsInterfaceTest, APrizeWithoutAnAmountReadsAsUnlocked) {
    std::vector<Reward> prizes = WeekOfPrizes();
    // An amount of 0 selects the wording without a number. Only the list entry changes here, so
    // day 1 still pays its 1000 coins.
    prizes[0] = {"Golden Ramp", 0, "star"};
    BuildPanel(prizes);
    panel->Claim_Button();
    EXPECT_EQ(PrizeLine(), "You unlocked  Golden Ramp!");
    EXPECT_EQ(core::CoinBalance(), 1000) << "what a day pays is the day's, whatever the list says";
}

// Hidden, the panel leaves the calendar's events; shown again, it picks the count-down up again.
TEST_F(DailyRewardsInterfaceTest, AHiddenPanelListensToNothingAndCountsOnWhenShownAgain) {
    BuildPanel();
    // Exactly one listener each: a second subscription would handle one claim twice.
    EXPECT_EQ(calendar->onClaimPrize.ListenerCount(), 1u);
    EXPECT_EQ(calendar->onInitialize.ListenerCount(), 1u);
    panel->Claim_Button();
    Step();
    panelObject->SetActive(false);
    EXPECT_EQ(calendar->onClaimPrize.ListenerCount(), 0u);
    EXPECT_EQ(calendar->onInitialize.ListenerCount(), 0u);

    // The clock moves on an hour while the panel is hidden. With the second that follows, 3601 s
    // come off 24:00:00 and leave 22:59:59, so the panel must work out the wait afresh instead of
    // resuming its old count.
    CalendarClock::Find()->Shift(3600);
    RunSeconds(1);
    panelObject->SetActive(true);
    Step();
    EXPECT_EQ(calendar->onClaimPrize.ListenerCount(), 1u);
    EXPECT_EQ(TimeDue(), "Come back in 22:59:59 for your next reward");
    RunSeconds(1);
    EXPECT_EQ(TimeDue(), "Come back in 22:59:58 for your next reward");
}

TEST_F(DailyRewardsInterfaceTest, ResetAllValuesOpensDayOneAgain) {
    // The last argument sets isDebug, which leaves the debug panel shown; in the first test,
    // without it, that panel is hidden.
    BuildPanel(WeekOfPrizes(), true, true);
    EXPECT_TRUE(panel->panelDebug->activeSelf());
    panel->Claim_Button();
    panel->Advanced_One_Day();
    // A second claim takes the calendar into day 2, so the reset has to undo more than a single
    // claim, along with the shifted debug time.
    panel->Claim_Button();
    panel->Reset_All_Values();
    EXPECT_EQ(calendar->debugTime, 0);
    EXPECT_EQ(calendar->lastRewardTime, platform::daily_rewards::NeverClaimed);
    Step();
    EXPECT_TRUE(ClaimShown());
    EXPECT_EQ(TimeDue(), "You can claim your reward!");
    EXPECT_EQ(TileState(1), State::UNCLAIMED_AVAILABLE);
    EXPECT_EQ(TileState(2), State::UNCLAIMED_UNAVAILABLE);
    panel->Claim_Button();
    // The reset leaves earned coins alone: 1000 from the first claim and 1000 from day 1 paid
    // again make 2000. Day 2 paid pieces, not coins.
    EXPECT_EQ(core::CoinBalance(), 2000);
}

TEST_F(DailyRewardsInterfaceTest, WithoutACalendarThePanelKeepsItsSceneState) {
    BuildPanel({}, false);
    RunSeconds(1);
    // None of these calls may depend on a calendar being found: the button, the text and the
    // balance stay as built and no tiles are collected.
    panel->Claim_Button();
    panel->Advanced_One_Day();
    panel->Reset_All_Values();
    EXPECT_TRUE(ClaimShown());
    EXPECT_EQ(TimeDue(), "as the scene has it");
    EXPECT_EQ(core::CoinBalance(), 0);
    EXPECT_TRUE(panel->dailyRewardsUI.empty());
}

}  // namespace
