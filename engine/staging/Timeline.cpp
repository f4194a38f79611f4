/*
 * Plays tracks and signals from one playhead. Play rewinds and applies the state at time 0 at
 * once; each Update then moves the playhead, poses the targets and fires the signals reached, in
 * that order, so a signal's operation sees the poses of its moment.
 */
#include "engine/staging/Timeline.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

void Timeline::OnEnable() {
    Play();
}

void Timeline::Play() {
    time_ = 0;
    nextSignal_ = 0;
    playing_ = true;
    // Sized here only, and Apply indexes it by track, so tracks must not be added until the next
    // Play.
    skipped_.assign(tracks.size(), false);
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].path.keys.empty())
            Skip(i, "has no keys");
    }
    Apply();
    FireSignalsDue();
}

void Timeline::Update() {
    if (!playing_)
        return;
    // Clamped so that the last frame lands on the end: 1.99 + 0.02 with a duration of 2 gives 2.
    time_ = std::min(time_ + Time::DeltaTime(), Duration());
    Apply();
    FireSignalsDue();
    if (time_ >= Duration())
        playing_ = false;
}

double Timeline::Duration() const {
    double duration = length;
    for (const Track& track : tracks)
        duration = std::max(duration, track.path.Duration());
    // Reads only the last signal, which relies on their time order.
    if (!signals.empty())
        duration = std::max(duration, signals.back().at);
    return duration;
}

void Timeline::Apply() {
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (skipped_[i])
            continue;
        GameObject* target = tracks[i].target.Get();
        if (target == nullptr) {
            Skip(i, "has lost its object");
            continue;
        }
        if (auto pose = tracks[i].path.Sample(time_))
            target->transform().SetPositionAndRotation(pose->position, pose->rotation);
    }
}

void Timeline::FireSignalsDue() {
    while (playing_ && nextSignal_ < signals.size() && signals[nextSignal_].at <= time_) {
        // Advanced before the call, so an operation that calls Play again keeps its rewind to 0.
        const Signal& signal = signals[nextSignal_++];
        if (Behaviour* target = signal.target.Get())
            target->CallByName(signal.operation);
        else
            Log::Error("timeline " + gameObject()->name() + ": no object for " + signal.operation +
                       "; skipped");
    }
}

void Timeline::Skip(size_t track, const std::string& reason) {
    skipped_[track] = true;
    Log::Error("timeline " + gameObject()->name() + ": track " + std::to_string(track + 1) + " " + reason +
               "; skipped");
}

}  // namespace engine
