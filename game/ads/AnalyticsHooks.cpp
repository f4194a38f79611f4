/*
 * Sends a progression event whenever a component is enabled; gaScript also restores normal time
 * scale.
 */
#include "game/ads/AnalyticsHooks.h"

#include "engine/time/Time.h"
#include "game/core/ProgressionEvents.h"

void gaScript::OnEnable() {
    core::SendProgression(_name);
}

void gaScript::Start() {
    engine::Time::SetTimeScale(1);
}

void Sendanalytics::OnEnable() {
    core::SendProgression("Drive Card Open");
}
