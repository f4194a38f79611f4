#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

namespace platform::ads {

// Which part of an ad's life an event belongs to, so a new load can drop the old load's answer while
// an ad on screen still closes.
enum class EventPhase { Sdk, Load, Show };

// SDK events waiting for their real time. Nothing is delivered inside the call that caused it: events
// reach the game only from DeliverDue, which the runtime calls between frames on the main thread.
class EventQueue {
  public:
    using Delivery = std::function<void()>;

    void Push(double due, std::uint64_t adId, EventPhase phase, Delivery deliver);
    void Cancel(std::uint64_t adId);
    void Cancel(std::uint64_t adId, EventPhase phase);
    std::size_t Size() const { return events_.size(); }

    // Delivers every event due by `now` in time order, ties in the order they were pushed. Events that
    // handlers push meanwhile wait for the next call, so a handler that reloads at once cannot spin.
    void DeliverDue(double now);

  private:
    struct Key {
        double due;
        std::uint64_t order;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        std::uint64_t adId;
        EventPhase phase;
        Delivery deliver;
    };

    std::map<Key, Entry> events_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace platform::ads
