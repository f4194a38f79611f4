/*
 * Answers time queries from the TimeState bound by the running Runtime, which advances it once per
 * unpaused frame; only the real-time query also consults the clock.
 */
#include "engine/time/Time.h"

#include <cmath>

#include "engine/binding/Binding.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {
TimeState& State() {
    return Binding<TimeState>::Get();
}
}  // namespace

double Time::DeltaTime() {
    const TimeState& state = State();
    return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime;
}
double Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::GameTime() {
    return State().gameTime;
}
double Time::UnscaledTime() {
    return State().unscaledTime;
}
double Time::TimeSinceLevelLoad() {
    return State().gameTime - State().levelLoadTime;
}
double Time::RealtimeSinceStartup() {
    const TimeState& state = State();
    if (state.clock == nullptr)
        return state.unscaledTime;
    // Freezes at the pause's start: with realStart 10 and a pause from 30 to 50, it reads 20
    // throughout, then 25 at clock 55.
    const double now = state.pausedSince >= 0.0 ? state.pausedSince : state.clock->Now();
    return now - state.realStart - state.pausedSeconds;
}
double Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
double Time::TimeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(double scale) {
    // An infinite scale would keep RunFixedSteps looping forever, and NaN would stick in gameTime.
    if (!std::isfinite(scale) || scale < 0.0)
        return;
    State().timeScale = scale;
}
long long Time::FrameCount() {
    return State().frameCount;
}

}  // namespace engine
