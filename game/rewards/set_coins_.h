#pragma once

#include "engine/objects/Behaviour.h"

// A coin label: shows the balance whenever it becomes active, and again when whoever changes the
// balance refreshes the labels. A negative balance (a damaged save) reads "0".
class set_coins_ : public engine::Behaviour {
  public:
    void OnEnable() override;

    void Refresh();
    // Every coin label that shows now; hidden ones refresh when they show.
    static void RefreshAll();
};
