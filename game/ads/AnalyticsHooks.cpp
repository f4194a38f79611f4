#include "game/ads/AnalyticsHooks.h"

#include "engine/time/Time.h"
#include "platform/analytics_sdk/Analytics.h"

namespace analytics_hooks {

void SendProgression(std::string_view text) {
    platform::analytics::Analytics::Instance().SendProgressionEvent(
        platform::analytics::ProgressionStatus::Start, text);
}

}  // namespace analytics_hooks

void gaScript::OnEnable() {
    analytics_hooks::SendProgression(_name);
}

void gaScript::Start() {
    engine::Time::SetTimeScale(1);
}

void Sendanalytics::OnEnable() {
    analytics_hooks::SendProgression("Drive Card Open");
}
