#pragma once

#include "engine/ui/Widgets.h"

namespace gameplay {

// A count-down bar and its "m:ss" label (seconds rounded down: 9.4 seconds read "0:09"). Once the
// remaining time reaches 0 it sets `stopped` and both keep their last values.
void ShowCountdown(double remaining, bool& stopped, engine::Text* label, engine::Slider* bar);

}  // namespace gameplay
