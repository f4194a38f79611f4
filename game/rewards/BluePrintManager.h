#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"

// One row of the blueprint table: the pieces of vehicle PlayerID are counted under
// PlayerPrefString + "BluePrint".
struct BluePrints {
    std::string PlayerName;  // label for whoever edits the table; never read
    std::string PlayerPrefString;
    int PlayerID = 0;
    int InitialValue = 0;  // stored the first time the row is seen
    int FinalValue = 0;    // pieces that complete the blueprint
    bool IsValueCompleted = false;
};

// The one store of blueprint progress, kept for the whole run. Lookups take the first matching row,
// so ids and key stems must be unique. Counters are never clamped when written (they may pass the
// target); reads for display clamp them.
//
// The lookups leave their results in shared scratch fields, as their callers read them right away.
class BluePrintManager : public engine::Behaviour {
  public:
    bool TestingMode = false;  // fills every blueprint when the store wakes
    std::vector<BluePrints> PlayerBluePrints;
    static constexpr std::string_view LocalString = "BluePrint";
    int LocalVarToReturn = -1;
    int LocalFinalValueParameter = 0;

    static inline engine::ClassWide<engine::Ref<BluePrintManager>> Instance{};

    // Start-up hook: adopts the store of the first scene, or creates one with `rowsForNewStore` when the
    // scene has none, keeps it across scene loads and publishes it as Instance.
    static void OnRuntimeMethodLoad(std::vector<BluePrints> rowsForNewStore = {});

    void Awake() override;

    void SeedCounterKeys();
    void GiveAllBluePrints();
    void SetBluePrintsBool();

    // Clamped counter of the first row with that id whose key exists; -1 when none.
    int GetBluePrintValueById(int IDToSearch);
    void LocalGetBluePrintValueById(int TempID);
    // Target of the first row with that id; 0 when none.
    int GetBluePrintFinalValueById(int IDToSearch);
    void LocalGetBluePrintFinalValueById(int TempID);

    // Adds pieces to an incomplete blueprint and marks the pending level reward as paid.
    void SetBluePrintValueByID(int IDofPlayer, int ValueToAdd);
    // Answer by sending "BluePrintStatusIs" (bool) to the target object.
    void GetBluePrintStatusById(int IDToSearch, engine::Ref<engine::GameObject> target);
    void GetBluePrintStatusByName(const std::string& StringToSearch, engine::Ref<engine::GameObject> target);

  private:
    static std::string CounterKey(const BluePrints& row);
    BluePrints* FindById(int id);
};
