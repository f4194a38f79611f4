/*
 * Turns the seconds left into text and a bar position, and raises the caller's stop flag when none
 * are left.
 */
#include "game/gameplay/CountdownDisplay.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace gameplay {
namespace {

// "{0:0}:{1:00}": 125 seconds read 2:05.
std::string CountdownText(double remaining) {
    const double minutes = std::floor(remaining / 60.0);
    // Floored before printing because %.0f rounds: 59.7 seconds would otherwise read 0:60 instead
    // of 0:59.
    const double seconds = std::floor(remaining - minutes * 60.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f:%02.0f", minutes, seconds);
    return text;
}

}  // namespace

void ShowCountdown(double remaining, bool& stopped, engine::Text* label, engine::Slider* bar) {
    if (remaining <= 0) {
        stopped = true;
        return;
    }
    // A flag that is already set freezes both widgets even with time left.
    if (stopped)
        return;
    if (label != nullptr)
        label->text = CountdownText(remaining);
    if (bar != nullptr)
        bar->SetValue(static_cast<float>(remaining));
}

}  // namespace gameplay
