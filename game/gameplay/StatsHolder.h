#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/Object.h"

// Swaps the gameplay scene's objects for a restart or a next level, each time it is shown and when it
// first runs. The first holder stays; a later copy removes itself.
class StatsHolder : public engine::Behaviour {
  public:
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    static inline engine::ClassWide<engine::Ref<StatsHolder>> instance{};

    bool isRestart = false;
    bool isNext = false;
    ObjectList objectToDisable;
    ObjectList objectToEnable;
    ObjectList objToEnableOnNext;   // the children of entry 3 are shown on next
    ObjectList objToDisableOnNext;  // the children of entry 10 are hidden on next

    void Awake() override;
    void OnEnable() override;
    void Start() override;

  private:
    void Apply(bool logPress);
    bool IsInstance() const { return instance.Value().Get() == this; }
};
