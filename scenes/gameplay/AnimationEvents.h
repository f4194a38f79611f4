#pragma once

#include <string>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

namespace scenes::gameplay_scene {

// The events of a panel's animation clip: each time its object is shown, calls the named operations
// of other behaviours at their times, and may hide the object when the clip ends. Times are real
// seconds, since these panels play over paused game time. Hiding the object ends the clip early.
class AnimationEvents : public engine::Behaviour {
  public:
    struct Event {
        double at = 0;
        engine::Ref<engine::Behaviour> target;
        std::string operation;
    };
    std::vector<Event> events;  // in time order
    double length = 0;          // seconds; the clip ends after its last event at the earliest
    bool hideAtEnd = false;
    bool firstShowingOnly = false;  // later showings play nothing

    void OnEnable() override;

  private:
    engine::Sequence Play();

    bool played_ = false;
};

}  // namespace scenes::gameplay_scene
