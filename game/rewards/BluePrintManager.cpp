/*
 * Keeps the piece counters in the prefs and a completed flag per row in memory. Awake settles
 * which store survives, seeds missing counters, fills them all in testing mode and only then
 * derives the flags, because each step reads what the earlier ones wrote. Later pieces come in
 * through SetBluePrintValueByID, which updates counter and flag together. Lookups by id or key
 * answer from the counter, the flag or the table.
 */
#include "game/rewards/BluePrintManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "game/rewards/BluePrintRewardByLevelWise.h"
#include "game/rewards/KeptTable.h"

namespace {

// Counters have no upper bound, but an add must not overflow the stored 32-bit value.
int SaturatedSum(int counter, int added) {
    // Added in 64 bits, where two ints cannot overflow, then clamped: 2147483647 + 5 stays
    // 2147483647.
    const std::int64_t sum = std::int64_t{counter} + added;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void BluePrintManager::OnRuntimeMethodLoad(std::vector<BluePrints> rowsForNewStore) {
    Instance = rewards::AdoptOrCreateKept<BluePrintManager>("BluePrintManager", [&](BluePrintManager& store) {
        store.PlayerBluePrints = std::move(rowsForNewStore);
    });
}

void BluePrintManager::Awake() {
    // A store that finds another one published removes its whole object and returns before
    // seeding, so its Awake writes no counters.
    if (Instance.Value() && Instance.Value().Get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    SeedCounterKeys();
    if (TestingMode)
        GiveAllBluePrints();
    SetBluePrintsBool();
}

std::string BluePrintManager::CounterKey(const BluePrints& row) {
    return core::keys::BluePrint(row.PlayerPrefString);
}

BluePrints* BluePrintManager::FindById(int id) {
    auto row = std::find_if(PlayerBluePrints.begin(), PlayerBluePrints.end(),
                            [id](const BluePrints& candidate) { return candidate.PlayerID == id; });
    // Points into PlayerBluePrints, so the result is good only until that vector is resized or
    // replaced.
    return row != PlayerBluePrints.end() ? &*row : nullptr;
}

void BluePrintManager::SeedCounterKeys() {
    for (const BluePrints& row : PlayerBluePrints) {
        // Only a missing key gets InitialValue; progress from earlier runs stays.
        if (!engine::Prefs::HasKey(CounterKey(row)))
            engine::Prefs::SetInt(CounterKey(row), row.InitialValue);
    }
}

void BluePrintManager::GiveAllBluePrints() {
    // Overwrites rather than raises, so a counter already past the target drops back to it.
    for (const BluePrints& row : PlayerBluePrints)
        engine::Prefs::SetInt(CounterKey(row), row.FinalValue);
}

void BluePrintManager::SetBluePrintsBool() {
    for (BluePrints& row : PlayerBluePrints) {
        // A row without a stored counter keeps the flag it has.
        if (engine::Prefs::HasKey(CounterKey(row)))
            row.IsValueCompleted = engine::Prefs::GetInt(CounterKey(row)) >= row.FinalValue;
    }
}

int BluePrintManager::GetBluePrintValueById(int IDToSearch) {
    LocalGetBluePrintValueById(IDToSearch);
    return LocalVarToReturn;
}

void BluePrintManager::LocalGetBluePrintValueById(int TempID) {
    // Set before the search so that an earlier result cannot linger; -1 also tells "nothing found"
    // apart from a counter of 0.
    LocalVarToReturn = -1;
    for (const BluePrints& row : PlayerBluePrints) {
        if (row.PlayerID != TempID || !engine::Prefs::HasKey(CounterKey(row)))
            continue;
        // With 57 pieces stored and a target of 50 this returns 50, and the store keeps 57.
        LocalVarToReturn = std::min(engine::Prefs::GetInt(CounterKey(row)), row.FinalValue);
        return;
    }
}

int BluePrintManager::GetBluePrintFinalValueById(int IDToSearch) {
    LocalGetBluePrintFinalValueById(IDToSearch);
    return LocalFinalValueParameter;
}

void BluePrintManager::LocalGetBluePrintFinalValueById(int TempID) {
    // Needs no stored counter, unlike the value lookup: the target comes from the table alone.
    const BluePrints* row = FindById(TempID);
    LocalFinalValueParameter = row != nullptr ? row->FinalValue : 0;
}

void BluePrintManager::SetBluePrintValueByID(int IDofPlayer, int ValueToAdd) {
    auto row =
        std::find_if(PlayerBluePrints.begin(), PlayerBluePrints.end(), [&](const BluePrints& candidate) {
            // A completed row does not match, so once the blueprint is full the call returns
            // without adding pieces or marking a reward as paid.
            return candidate.PlayerID == IDofPlayer && !candidate.IsValueCompleted &&
                   engine::Prefs::HasKey(CounterKey(candidate));
        });
    if (row == PlayerBluePrints.end())
        return;
    const std::string key = CounterKey(*row);
    engine::Prefs::SetInt(key, SaturatedSum(engine::Prefs::GetInt(key), ValueToAdd));
    // Whoever added the pieces, a level reward waiting for payment counts as paid now.
    if (BluePrintRewardByLevelWise* rewards = BluePrintRewardByLevelWise::Instance.Value().Get())
        rewards->RewardGivenSaveBool();
    // Read back after the add: 48 stored plus 5 makes 53, which completes a target of 50.
    if (engine::Prefs::GetInt(key) >= row->FinalValue)
        row->IsValueCompleted = true;
}

void BluePrintManager::GetBluePrintStatusById(int IDToSearch, engine::Ref<engine::GameObject> target) {
    // Answers from the flag in memory without reading the prefs; an unknown id or an empty target
    // gets no message.
    const BluePrints* row = FindById(IDToSearch);
    if (row == nullptr || !target)
        return;
    target->SendMessage("BluePrintStatusIs", row->IsValueCompleted);
}

void BluePrintManager::GetBluePrintStatusByName(const std::string& StringToSearch,
                                                engine::Ref<engine::GameObject> target) {
    // The string must be the whole key as CounterKey builds it, not the bare PlayerPrefString. A
    // key absent from the prefs is logged, while a stored key that belongs to no row ends quietly
    // below.
    if (!engine::Prefs::HasKey(StringToSearch)) {
        engine::Log::Error("Wrong String given to Check = " + StringToSearch);
        return;
    }
    auto row =
        std::find_if(PlayerBluePrints.begin(), PlayerBluePrints.end(),
                     [&](const BluePrints& candidate) { return CounterKey(candidate) == StringToSearch; });
    if (row == PlayerBluePrints.end() || !target)
        return;
    // Judged from the store, which may be ahead of the flag kept since wake.
    target->SendMessage("BluePrintStatusIs", engine::Prefs::GetInt(StringToSearch) >= row->FinalValue);
}
