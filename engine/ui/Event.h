#pragma once

#include <functional>
#include <vector>

namespace engine {

// Listeners bound to a widget (a button's click, a slider's change). Listeners added while the event
// runs are called from the next time on.
template <class... Args>
class Event {
  public:
    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        auto listeners = listeners_;
        for (auto& listener : listeners)
            listener(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace engine
