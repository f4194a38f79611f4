#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Listeners bound to a widget or a game event (a button's click, a slider's change, a calendar's
// claim). Listeners added while the event runs are called from the next time on; one removed while it
// runs is not called again. AddListener returns the id that removes that listener alone, so an owner
// can take back what it added and leave the others' listeners in place.
template <class... Args>
class Event {
  public:
    using ListenerId = std::uint64_t;

    ListenerId AddListener(std::function<void(Args...)> listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    // False when no listener has this id (already removed, or never added here).
    bool RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->id != id)
                continue;
            listeners_.erase(it);
            return true;
        }
        return false;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        auto listeners = listeners_;
        for (auto& listener : listeners)
            if (Contains(listener.id))
                listener.call(args...);
    }

  private:
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> call;
    };
    bool Contains(ListenerId id) const {
        for (auto& listener : listeners_)
            if (listener.id == id)
                return true;
        return false;
    }

    std::vector<Listener> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
