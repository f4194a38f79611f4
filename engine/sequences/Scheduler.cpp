/*
 * Keeps a flat list of pending calls, each tied to its target by id and not by pointer. Tick drops
 * calls whose target is gone, copies those due, and runs the copies in order of due time, then of
 * scheduling. Working on copies lets a called operation schedule or cancel freely.
 */
#include "engine/sequences/Scheduler.h"

#include <algorithm>

#include "engine/objects/Behaviour.h"

namespace engine {

void Scheduler::Schedule(Behaviour& target, std::string name, double delay, double repeatInterval) {
    // A negative delay counts as 0. The order number also serves as the call's unique identity in
    // Tick.
    calls_.push_back(Call{target.Id(), std::move(name), Time::GameTime() + std::max(0.0, delay),
                          repeatInterval, nextOrder_++});
}

void Scheduler::Cancel(const Behaviour& target, std::string_view name) {
    std::erase_if(calls_, [&](const Call& call) {
        return call.target == target.Id() && (name.empty() || call.name == name);
    });
}

bool Scheduler::IsScheduled(const Behaviour& target, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return call.target == target.Id() && (name.empty() || call.name == name);
    });
}

void Scheduler::Tick(double now) {
    std::erase_if(calls_, [](const Call& call) { return ObjectTable::Find(call.target) == nullptr; });
    std::vector<Call> due;
    for (const Call& call : calls_) {
        if (call.due <= now)
            due.push_back(call);
    }
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Call& call : due) {
        auto it =
            std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == call.order; });
        if (it == calls_.end())
            continue;  // cancelled by an earlier call of this tick
        // Updated before the call, which may change the list and invalidate the iterator. A repeat
        // runs at most once per tick: due at 1.0 with interval 0.5, a tick at 2.2 runs it once and
        // leaves it due at 1.5.
        if (call.repeatInterval > 0) {
            it->due += call.repeatInterval;
        } else {
            calls_.erase(it);
        }
        // Looked up again because an earlier call of this tick may have destroyed the target.
        if (auto* target = static_cast<Behaviour*>(ObjectTable::Find(call.target))) {
            target->CallByName(call.name);
        }
    }
}

}  // namespace engine
