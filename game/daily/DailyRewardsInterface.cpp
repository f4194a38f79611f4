/*
 * Drives the daily reward panel from a calendar component found by tag. Start builds the day
 * tiles, UpdateUI copies the calendar's state into them, and a per-frame coroutine keeps the
 * waiting text current. Claim_Button asks the calendar to claim; the calendar's claim event is
 * handled by OnClaimPrize, which shows the prize and pays it from a table kept here. While
 * `readyToClaim` is set, the time check does nothing.
 */
#include "game/daily/DailyRewardsInterface.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Rendering.h"
#include "game/core/Coins.h"
#include "game/rewards/BluePrintManager.h"

using platform::daily_rewards::Reward;
using platform::daily_rewards::SecondsPerDay;

namespace {

// What each day pays, whatever the calendar's prize list says of it: coins, or pieces of a vehicle's
// blueprint.
struct DayPrize {
    int coins = 0;
    int vehicle = 0;
    int pieces = 0;
};

// Entry 0 is day 1, so day 2 pays two pieces of vehicle 6. A missing row would still compile and
// leave zeros, which Pay treats as a blueprint prize.
constexpr std::array<DayPrize, DailyRewardsInterface::Calendar::DaysInWeek> PrizeOfDay{{
    {1000, 0, 0},
    {0, 6, 2},
    {3000, 0, 0},
    {0, 7, 5},
    {5000, 0, 0},
    {7000, 0, 0},
    {0, 10, 10},
}};

void Pay(const DayPrize& prize) {
    // Non-zero coins decide the kind of prize, so a row naming both coins and pieces would pay
    // only the coins.
    if (prize.coins != 0) {
        core::AddCoins(prize.coins);
        return;
    }
    BluePrintManager* store = BluePrintManager::Instance.Value().Get();
    if (store == nullptr) {
        engine::Log::Error("Daily rewards: no blueprint store to add " + std::to_string(prize.pieces) +
                           " pieces of vehicle " + std::to_string(prize.vehicle) + " to");
        return;
    }
    store->SetBluePrintValueByID(prize.vehicle, prize.pieces);
}

// The wording comes from the calendar's reward while the payment comes from PrizeOfDay, so a
// changed prize has to be changed in both. An amount below 1 is announced as an unlocked item.
std::string PrizeLine(const Reward& prize) {
    if (prize.amount >= 1)
        return "You got " + std::to_string(prize.amount) + " " + prize.unit + "!";
    return "You unlocked  " + prize.unit + "!";
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

void DailyRewardsInterface::Awake() {
    if (engine::GameObject* holder = engine::GameObject::FindWithTag("Daily_Rewards"))
        dailyRewards = holder->GetComponent<Calendar>();
}

void DailyRewardsInterface::OnEnable() {
    if (!dailyRewards)
        return;
    // The handles are kept so that OnDisable can remove these listeners. Without the removal, each
    // showing of the panel would add another one, and a single claim would be paid several times.
    claimListener_ = dailyRewards->onClaimPrize.AddListener([this](int day) { OnClaimPrize(day); });
    initializeListener_ = dailyRewards->onInitialize.AddListener(
        [this](bool error, const std::string& message) { OnInitialize(error, message); });
    // Shown again after the first run: the count-down ended when the panel was hidden.
    if (started_) {
        UpdateUI();
        CheckTimeDifference();
        StartClock();
    }
}

void DailyRewardsInterface::OnDisable() {
    if (!dailyRewards)
        return;
    dailyRewards->onClaimPrize.RemoveListener(claimListener_);
    dailyRewards->onInitialize.RemoveListener(initializeListener_);
}

void DailyRewardsInterface::Start() {
    BuildTiles();
    if (panelDebug)
        panelDebug->SetActive(isDebug);
    UpdateUI();
    CheckTimeDifference();
    StartClock();
    // Set last, so that an OnEnable running before Start skips the refresh while there are no
    // tiles yet.
    started_ = true;
}

void DailyRewardsInterface::BuildTiles() {
    if (!dailyRewards)
        return;
    const int days = static_cast<int>(dailyRewards->rewards.size());
    for (int day = 1; day <= days; ++day) {
        // The first day beyond the list ends the loop, since later days have no tile either; an
        // empty or unsuitable entry further down skips just its own day.
        if (day > static_cast<int>(dailyRewardGo.size())) {
            engine::Log::Error("Daily rewards: no tile for day " + std::to_string(day));
            return;
        }
        const ObjectRef& object = dailyRewardGo[static_cast<size_t>(day - 1)];
        DayTile* tile = object ? object->GetComponent<DayTile>() : nullptr;
        if (tile == nullptr) {
            engine::Log::Error("Daily rewards: the tile of day " + std::to_string(day) + " is missing");
            continue;
        }
        tile->day = day;
        tile->reward = dailyRewards->GetReward(day);
        tile->Initialize();
        dailyRewardsUI.emplace_back(tile);
    }
}

void DailyRewardsInterface::UpdateUI() {
    if (!dailyRewards)
        return;
    dailyRewards->CheckRewards();
    const int available = dailyRewards->AvailableReward();
    const int last = dailyRewards->LastReward();
    bool isAvailable = false;
    for (const engine::Ref<DayTile>& tile : dailyRewardsUI) {
        if (!tile)
            continue;
        // With `last` 3 and `available` 4, tiles 1 to 3 become claimed, 4 available and the later
        // ones unavailable. Availability is tested first, so with `available` 1 and `last` 7, day
        // 1 still shows as available.
        if (tile->day == available) {
            tile->state = DayTile::State::UNCLAIMED_AVAILABLE;
            isAvailable = true;
        } else {
            tile->state = tile->day <= last ? DayTile::State::CLAIMED : DayTile::State::UNCLAIMED_UNAVAILABLE;
        }
        tile->Refresh();
    }
    if (buttonClaim)
        buttonClaim->gameObject()->SetActive(isAvailable);
    if (isAvailable && textTimeDue)
        textTimeDue->text = "You can claim your reward!";
    readyToClaim = isAvailable;
}

void DailyRewardsInterface::CheckTimeDifference() {
    if (readyToClaim || !dailyRewards)
        return;
    const platform::daily_rewards::UnixSeconds left = dailyRewards->TimeLeft();
    // The wait ran out while the panel was open, so the tiles and the button are refreshed without
    // reopening it.
    if (left <= 0) {
        readyToClaim = true;
        UpdateUI();
        return;
    }
    if (textTimeDue)
        textTimeDue->text = "Come back in " + Calendar::FormatTime(left) + " for your next reward";
}

// The loop has no exit of its own: it runs until StartClock replaces it or the panel is hidden.
engine::Sequence DailyRewardsInterface::TickTime() {
    while (true) {
        if (dailyRewards)
            dailyRewards->StepClock();
        CheckTimeDifference();
        co_await engine::NextFrame();
    }
}

void DailyRewardsInterface::StartClock() {
    // Start, OnEnable and OnInitialize all come here; stopping the old coroutine first prevents
    // two loops from stepping the calendar's clock in the same frame.
    StopCoroutine(clock_);
    clock_ = StartCoroutine(TickTime());
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string& /*message*/) {
    if (error)
        return;
    UpdateUI();
    CheckTimeDifference();
    StartClock();
}

void DailyRewardsInterface::Claim_Button() {
    if (dailyRewards)
        dailyRewards->ClaimPrize();
    readyToClaim = false;
    UpdateUI();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    PlayClaimSound();
    SetShown(panelReward, true);
    const Reward prize = dailyRewards ? dailyRewards->GetReward(day) : Reward{};
    if (textReward)
        textReward->text = PrizeLine(prize);
    // A day outside the table stops here, before the picture and the payment; the sound, panel and
    // text have already been handled.
    if (day < 1 || day > static_cast<int>(PrizeOfDay.size()))
        return;
    if (imageReward)
        imageReward->sprite = prize.sprite;
    Pay(PrizeOfDay[static_cast<size_t>(day - 1)]);
}

void DailyRewardsInterface::PlayClaimSound() const {
    engine::Camera* camera = engine::Camera::Main();
    engine::AudioSource* source =
        camera ? camera->gameObject()->GetComponent<engine::AudioSource>() : nullptr;
    if (source != nullptr && Claim_sound)
        source->PlayOneShot(Claim_sound);
}

void DailyRewardsInterface::Close_Reward_Given_Panel() {
    SetShown(panelReward, false);
}

void DailyRewardsInterface::Advanced_One_Day() {
    if (!dailyRewards)
        return;
    dailyRewards->debugTime = platform::daily_rewards::AddSeconds(dailyRewards->debugTime, SecondsPerDay);
    UpdateUI();
}

void DailyRewardsInterface::Reset_All_Values() {
    if (!dailyRewards)
        return;
    dailyRewards->Reset();
    dailyRewards->debugTime = 0;
    dailyRewards->lastRewardTime = platform::daily_rewards::NeverClaimed;
    // With the flag cleared, a running clock reaches the time check again, which refreshes the
    // tiles if no wait is left.
    readyToClaim = false;
}
