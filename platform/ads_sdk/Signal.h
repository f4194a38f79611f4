#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::ads {

using SubscriptionId = std::uint64_t;

// The handlers of one ad event. The SDK emits from AdService::Pump on the main thread, and a handler may
// call back into the SDK or change this list while it runs: a handler removed during an emit is not
// called after that, and one added during an emit first hears the next one.
template <typename... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Add(Handler handler) {
        const SubscriptionId id = nextId_++;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    void Remove(SubscriptionId id) {
        std::erase_if(handlers_, [id](const Entry& entry) { return entry.id == id; });
    }

    void Clear() { handlers_.clear(); }
    std::size_t HandlerCount() const { return handlers_.size(); }

    void Emit(Args... args) {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& entry : snapshot) {
            if (IsAttached(entry.id))
                (*entry.handler)(args...);
        }
    }

  private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<Handler> handler;  // shared so the snapshot stays valid if the list changes
    };

    bool IsAttached(SubscriptionId id) const {
        return std::any_of(handlers_.begin(), handlers_.end(),
                           [id](const Entry& entry) { return entry.id == id; });
    }

    std::vector<Entry> handlers_;
    SubscriptionId nextId_ = 1;
};

}  // namespace platform::ads
