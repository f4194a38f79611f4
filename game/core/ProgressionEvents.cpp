/*
 * Forwards the event text unchanged to the analytics singleton under one fixed status.
 */
#include "game/core/ProgressionEvents.h"

#include "platform/analytics_sdk/Analytics.h"

namespace core {

void SendProgression(std::string_view text) {
    platform::analytics::Analytics::Instance().SendProgressionEvent(
        platform::analytics::ProgressionStatus::Start, text);
}

}  // namespace core
