/*
 * Tracks which level rewards have been paid, as a flag in the prefs and a copy in the row. Awake
 * keeps a single table, then seeds and loads the flags. CheckForReward remembers the level of an
 * unpaid reward, and RewardGivenSaveBool, which BluePrintManager calls when pieces are added,
 * marks the remembered level as paid. The check therefore has to come before the add.
 */
#include "game/rewards/BluePrintRewardByLevelWise.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/KeptTable.h"

namespace {

// Built from the level number alone, so rows for the same level share one stored flag.
std::string FlagKey(const LevelNoAndRewardQuantity& row) {
    return core::keys::BluePrintBoolValue(row.LevelNumber);
}

}  // namespace

void BluePrintRewardByLevelWise::OnRuntimeMethodLoad(std::vector<LevelNoAndRewardQuantity> rowsForNewTable) {
    Instance = rewards::AdoptOrCreateKept<BluePrintRewardByLevelWise>(
        "BluePrintRewardByLevelWise",
        [&](BluePrintRewardByLevelWise& table) { table.RewardsOnLevel = std::move(rowsForNewTable); });
}

void BluePrintRewardByLevelWise::Awake() {
    if (Instance.Value() && Instance.Value().Get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    // Seeding goes first, so the load finds a key for every row.
    SeedRewardFlags();
    LoadRewardFlags();
}

LevelNoAndRewardQuantity* BluePrintRewardByLevelWise::FindFirst(int level) {
    auto row = std::find_if(
        RewardsOnLevel.begin(), RewardsOnLevel.end(),
        [level](const LevelNoAndRewardQuantity& candidate) { return candidate.LevelNumber == level; });
    return row != RewardsOnLevel.end() ? &*row : nullptr;
}

void BluePrintRewardByLevelWise::SeedRewardFlags() {
    for (const LevelNoAndRewardQuantity& row : RewardsOnLevel) {
        if (!engine::Prefs::HasKey(FlagKey(row)))
            engine::Prefs::SetInt(FlagKey(row), 0);
    }
}

void BluePrintRewardByLevelWise::LoadRewardFlags() {
    for (LevelNoAndRewardQuantity& row : RewardsOnLevel)
        row.IsRewardGivenOnThisLevel = engine::Prefs::GetInt(FlagKey(row)) != 0;
}

bool BluePrintRewardByLevelWise::IsthereAnyRewardTogiveOrNot(int WhichLevelIsCompleted) {
    CheckForReward(WhichLevelIsCompleted);
    return LocalBoolValue;
}

void BluePrintRewardByLevelWise::CheckForReward(int WhichLevelIsCompleted) {
    // An unknown or already paid level leaves this false and keeps the level remembered earlier.
    LocalBoolValue = false;
    const LevelNoAndRewardQuantity* row = FindFirst(WhichLevelIsCompleted);
    if (row == nullptr || row->IsRewardGivenOnThisLevel)
        return;
    LocalBoolValue = true;
    SaveRequesterLevelNumber = WhichLevelIsCompleted;
}

void BluePrintRewardByLevelWise::GiveRewardDetails(engine::Ref<engine::GameObject> requester,
                                                   int WhichLevelIsCompleted) {
    std::pair<int, int> reward{0, 0};
    // The loop runs on past a match, so the last row for the level supplies the reward; a level
    // without a row gives {0, 0}.
    for (const LevelNoAndRewardQuantity& row : RewardsOnLevel) {
        if (row.LevelNumber == WhichLevelIsCompleted)
            reward = {row.PlayerID, row.QuantityToGiveBluePrints};
    }
    if (!requester)
        return;
    const auto receivers = requester->GetComponents<GameManager>();
    if (receivers.empty())
        engine::Log::Error("BluePrintRewardIs has no receiver on " + requester->name());
    // Every GameManager on the requester gets the pair of vehicle id and piece count; with none
    // there, only the error above is written.
    for (GameManager* receiver : receivers)
        receiver->BluePrintRewardIs(reward);
}

void BluePrintRewardByLevelWise::RewardGivenSaveBool() {
    // Without a row for the remembered level nothing is saved. The level stays remembered, so a
    // repeated call writes the same values again.
    LevelNoAndRewardQuantity* row = FindFirst(SaveRequesterLevelNumber);
    if (row == nullptr)
        return;
    // The row's copy stops further offers in this run, and the stored value does so after a
    // restart.
    row->IsRewardGivenOnThisLevel = true;
    engine::Prefs::SetInt(FlagKey(*row), 1);
}
