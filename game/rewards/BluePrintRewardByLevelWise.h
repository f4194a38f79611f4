#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"

// One row of the level reward table: completing career level LevelNumber pays
// QuantityToGiveBluePrints pieces of vehicle PlayerID's blueprint, once.
struct LevelNoAndRewardQuantity {
    std::string RewardName;  // label for whoever edits the table; never read
    int LevelNumber = 0;
    int PlayerID = 0;
    int QuantityToGiveBluePrints = 0;
    bool IsRewardGivenOnThisLevel = false;
};

// The level reward table, kept for the whole run. A reward goes unpaid -> pending (found by
// CheckForReward) -> paid (the next successful add of pieces, through RewardGivenSaveBool); the paid
// flag is saved under LevelNumber + "BluePrintBoolValue". Each level should stand in one row only.
class BluePrintRewardByLevelWise : public engine::Behaviour {
  public:
    std::vector<LevelNoAndRewardQuantity> RewardsOnLevel;
    bool LocalBoolValue = false;
    int SaveRequesterLevelNumber = 0;
    static constexpr std::string_view LocalString = "BluePrintBoolValue";

    static inline engine::ClassWide<engine::Ref<BluePrintRewardByLevelWise>> Instance{};

    // Start-up hook: adopts the table of the first scene, or creates one with `rowsForNewTable` when the
    // scene has none, keeps it across scene loads and publishes it as Instance.
    static void OnRuntimeMethodLoad(std::vector<LevelNoAndRewardQuantity> rowsForNewTable = {});

    void Awake() override;

    void SeedRewardFlags();
    void LoadRewardFlags();

    bool IsthereAnyRewardTogiveOrNot(int WhichLevelIsCompleted);
    void CheckForReward(int WhichLevelIsCompleted);
    // Replies at once with GameManager::BluePrintRewardIs on the requester: (vehicle id, pieces) of the
    // last row of that level, or (0, 0). The pair does not fit a call-by-name argument, so the reply
    // is a direct call on the requester's gameplay controller.
    void GiveRewardDetails(engine::Ref<engine::GameObject> requester, int WhichLevelIsCompleted);
    void RewardGivenSaveBool();

  private:
    LevelNoAndRewardQuantity* FindFirst(int level);
};
