#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Object.h"

namespace engine {

class Behaviour;

// Calls by name scheduled in scaled game time. They keep running while their object is hidden and end
// when the behaviour is destroyed.
class Scheduler {
  public:
    void Schedule(Behaviour& target, std::string name, double delay, double repeatInterval);
    // Empty name cancels every scheduled call of the target.
    void Cancel(const Behaviour& target, std::string_view name);
    bool IsScheduled(const Behaviour& target, std::string_view name) const;
    size_t Count() const { return calls_.size(); }

    // The frame's scheduled-call phase: runs what is due, earliest first.
    void Tick(double now);

  private:
    struct Call {
        ObjectId target;
        std::string name;
        double due;
        double repeatInterval;  // <= 0: once
        uint64_t order;
    };
    std::vector<Call> calls_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
