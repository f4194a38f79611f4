#pragma once

#include <cstdint>
#include <functional>

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/Object.h"
#include "engine/ui/Event.h"

// Reports the pointer's drag every frame: the "Mouse X" and "Mouse Y" movement while the primary pointer
// is held, (0, 0) otherwise. The event is class-wide and outlives scenes, so a behaviour subscribes
// through Subscribe, whose listener does nothing once the behaviour is destroyed, and removes it with
// Unsubscribe when it goes.
class myInputManager : public engine::Behaviour {
  public:
    using MouseMovedEvent = engine::Event<float, float>;
    static inline engine::ClassWide<MouseMovedEvent> MouseMoved{};

    void Update() override;

    template <class Owner>
    static std::uint64_t Subscribe(Owner& owner, void (Owner::*handler)(float, float)) {
        engine::Ref<Owner> alive(&owner);
        return MouseMoved.Value().AddListener([alive, handler](float x, float y) {
            if (Owner* live = alive.Get())
                (live->*handler)(x, y);
        });
    }
    static void Unsubscribe(std::uint64_t listener) { MouseMoved.Value().RemoveListener(listener); }

  private:
    float _xMovement = 0;
    float _yMovement = 0;
};
