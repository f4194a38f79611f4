#pragma once

#include <string>

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"

// The level clock: game time since it first ran, until the level's driving ends.
class time_calculate : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> currentLapTime_Text;
    // The clock's last text; the completion dialog reads it.
    static inline engine::ClassWide<std::string> total_time{};

    void Start() override;
    void Update() override;

    // "{0:00}:{1:00}:{2:00}": minutes, seconds, hundredths; 83.45 s reads 01:23:45.
    static std::string FormatTime(float seconds);

  private:
    float lapTimeCounter = 0.0f;
};
