#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"

namespace rewards_test {

// Receives the blueprint store's status replies by name, as the vehicle areas and the controller do.
class StatusProbe : public engine::Behaviour {
  public:
    std::vector<bool> received;
    void BluePrintStatusIs(bool complete) { received.push_back(complete); }
    const engine::CallTable& Calls() const override {
        static const engine::CallTable table{{"BluePrintStatusIs", &StatusProbe::BluePrintStatusIs}};
        return table;
    }
};

}  // namespace rewards_test
