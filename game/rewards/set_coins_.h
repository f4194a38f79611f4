#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"

// A coin label: shows the balance whenever it becomes active, and again when whoever changes the
// balance refreshes the labels. A negative balance (a damaged save) reads "0".
class set_coins_ : public engine::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    // Every coin label that shows now; hidden ones refresh when they show.
    static void RefreshAll();

  private:
    // The labels that show, kept as they show and hide: a pick-up refreshes them without a search.
    static inline std::vector<set_coins_*> showing_;
};
