#include "game/ads/AnalyticsHooks.h"

#include "engine/time/Time.h"
#include "game/gameplay/SceneSteps.h"

void gaScript::OnEnable() {
    gameplay::SendProgression(_name);
}

void gaScript::Start() {
    engine::Time::SetTimeScale(1);
}

void Sendanalytics::OnEnable() {
    gameplay::SendProgression("Drive Card Open");
}
