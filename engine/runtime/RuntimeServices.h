#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/binding/Binding.h"

namespace engine {

// Services that the layers above the engine make for one runtime (the SDK stand-ins, say), so that
// each run starts with fresh ones and none outlives the runtime. Each is bound for its own facade while
// it lives. Release destroys them newest first; the runtime calls it after unloading its scenes and
// before it lets go of the clock and the store it lent them.
class RuntimeServices {
  public:
    RuntimeServices() = default;
    ~RuntimeServices() { Release(); }
    RuntimeServices(const RuntimeServices&) = delete;
    RuntimeServices& operator=(const RuntimeServices&) = delete;

    // Makes a T from the arguments and binds it (Binding<T>) until it is released.
    template <class T, class... Args>
    T& Make(Args&&... args) {
        auto bound = std::make_shared<Bound<T>>(std::forward<Args>(args)...);
        T& service = bound->service;
        services_.push_back(std::move(bound));
        return service;
    }

    void Release() {
        while (!services_.empty())
            services_.pop_back();
    }

  private:
    template <class T>
    struct Bound {
        template <class... Args>
        explicit Bound(Args&&... args) : service(std::forward<Args>(args)...) {}
        T service;
        // Declared after the service, so it is unbound before the service goes.
        Binding<T> binding{service};
    };

    std::vector<std::shared_ptr<void>> services_;
};

}  // namespace engine
