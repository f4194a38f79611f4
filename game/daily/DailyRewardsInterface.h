#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"
#include "platform/daily_rewards/DailyRewards.h"
#include "platform/daily_rewards/DayTile.h"

// The daily reward panel of the main menu: the seven day tiles, the claim button while a day is open,
// the count-down to the next day while none is, and the prize panel that a claim opens. The calendar
// (the object tagged "Daily_Rewards") decides which day is open; this pays the day's prize into the
// coin balance or a vehicle's blueprint.
class DailyRewardsInterface : public engine::Behaviour {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using Calendar = platform::daily_rewards::DailyRewards;
    using DayTile = platform::daily_rewards::DayTile;

    bool isDebug = false;
    ObjectRef panelDebug;  // optional: the buttons of Advanced_One_Day and Reset_All_Values
    ObjectRef panelReward;
    engine::Ref<engine::Text> textReward;
    engine::Ref<engine::Button> buttonClaim;  // its object shows only while a day is open
    engine::Ref<engine::Image> imageReward;
    engine::Ref<engine::Text> textTimeDue;
    std::vector<engine::Ref<DayTile>> dailyRewardsUI;  // tile k is day k + 1
    engine::Ref<Calendar> dailyRewards;
    std::array<ObjectRef, Calendar::DaysInWeek> dailyRewardGo;  // day d at d - 1, each with a DayTile
    std::shared_ptr<const engine::AudioClip> Claim_sound;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Claim_Button();
    void Close_Reward_Given_Panel();
    void OnClaimPrize(int day);
    void OnInitialize(bool error, const std::string& message);
    void Advanced_One_Day();
    void Reset_All_Values();

    void UpdateUI();
    void CheckTimeDifference();
    engine::Sequence TickTime();

  private:
    void BuildTiles();
    // Starts the per-frame clock, once: a second start replaces the running one.
    void StartClock();
    void PlayClaimSound() const;

    bool readyToClaim = false;
    engine::Event<int>::ListenerId claimListener_ = 0;
    engine::Event<bool, const std::string&>::ListenerId initializeListener_ = 0;
    engine::SequenceId clock_ = 0;
    bool started_ = false;
};
