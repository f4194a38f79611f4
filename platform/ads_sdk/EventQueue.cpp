/*
 * Keeps pending events in a map sorted by due time and then by push number, so the due ones are
 * found by walking from the front. Delivery collects their keys first and looks each one up again,
 * which lets handlers push or cancel events while it runs.
 */
#include "platform/ads_sdk/EventQueue.h"

#include <utility>
#include <vector>

namespace platform::ads {

void EventQueue::Push(double due, std::uint64_t adId, EventPhase phase, Delivery deliver) {
    // The counter breaks ties: of two events due at 5.0 with orders 3 and 4, order 3 goes first.
    events_.emplace(Key{due, nextOrder_++}, Entry{adId, phase, std::move(deliver)});
}

void EventQueue::Cancel(std::uint64_t adId) {
    std::erase_if(events_, [adId](const auto& item) { return item.second.adId == adId; });
}

void EventQueue::Cancel(std::uint64_t adId, EventPhase phase) {
    std::erase_if(events_,
                  [&](const auto& item) { return item.second.adId == adId && item.second.phase == phase; });
}

void EventQueue::DeliverDue(double now) {
    std::vector<Key> due;
    for (const auto& [key, entry] : events_) {
        if (key.due > now)
            break;
        due.push_back(key);
    }
    for (const Key& key : due) {
        // An earlier handler may have cancelled this one (a destroy, a new load).
        const auto found = events_.find(key);
        if (found == events_.end())
            continue;
        // Moved out and erased before the call, so a handler that cancels its own ad's events does
        // not destroy the function that is running.
        Delivery deliver = std::move(found->second.deliver);
        events_.erase(found);
        deliver();
    }
}

}  // namespace platform::ads
