/*
 * Carries an ad from a load to its answer and puts its calls and events through the shared
 * runtime's queue and record. StartLoad settles the outcome at once, but the loaded flag and the
 * handlers change only when the queued DeliverLoadResult runs. Destroy sets the flag that
 * IgnoredAfterDestroy tests for later calls, then cancels through a virtual hook so that a
 * subclass can spare some events.
 */
#include "platform/ads_sdk/Ad.h"

#include <utility>

#include "engine/log/Log.h"
#include "platform/ads_sdk/AdRuntime.h"

namespace platform::ads {

Ad::Ad(AdRuntime& runtime, AdKind kind, std::string adUnitId)
    : runtime_(runtime), id_(runtime.NextAdId()), kind_(kind), adUnitId_(std::move(adUnitId)) {}

const AdSettings& Ad::Settings() const {
    return runtime_.Settings();
}

std::string Ad::LoadFailure() {
    if (adUnitId_.empty())
        return "Invalid ad unit id";
    if (!Settings().networkReachable)
        return Settings().noNetworkMessage;
    // The fill is drawn last, so a load that fails for its id or the network uses up no number of
    // the seeded sequence.
    return runtime_.Fills(kind_) ? "" : Settings().noFillMessage;
}

void Ad::StartLoad(const AdRequest& request) {
    if (IgnoredAfterDestroy(AdAction::Load))
        return;
    RecordCall(AdAction::Load, request.nonPersonalized ? "non-personalised" : "");
    runtime_.Queue().Cancel(id_, EventPhase::Load);
    loaded_ = false;
    // Decided now rather than at delivery, so a Configure before the answer arrives does not
    // change it.
    std::string message = LoadFailure();
    const bool filled = message.empty();
    Schedule(Settings().loadSeconds, EventPhase::Load,
             [this, filled, message = std::move(message)] { DeliverLoadResult(filled, message); });
}

void Ad::DeliverLoadResult(bool filled, const std::string& message) {
    // Set before the handlers run, so one that calls Show straight from OnLoaded finds the ad
    // loaded.
    loaded_ = filled;
    if (!filled) {
        RecordEvent(AdAction::FailedToLoad, message);
        OnFailedToLoad.Emit(message);
        return;
    }
    RecordEvent(AdAction::Loaded);
    WhenLoaded();
    OnLoaded.Emit();
}

void Ad::Destroy() {
    RecordCall(AdAction::Destroy, destroyed_ ? "already destroyed" : "");
    if (destroyed_)
        return;
    destroyed_ = true;
    loaded_ = false;
    CancelEventsOnDestroy();
}

void Ad::CancelEventsOnDestroy() {
    runtime_.Queue().Cancel(id_);
}

bool Ad::IgnoredAfterDestroy(AdAction call) {
    if (!destroyed_)
        return false;
    RecordCall(call, "destroyed");
    engine::Log::Info("Ad call ignored: " + std::string(ToString(call)) + " on a destroyed " + Describe());
    return true;
}

void Ad::Schedule(double delaySeconds, EventPhase phase, std::function<void()> deliver) {
    // `deliver` may capture this: the lock keeps the ad alive for as long as its handlers run.
    if (phase == EventPhase::Show) {
        runtime_.Schedule(delaySeconds, id_, phase,
                          [self = shared_from_this(), deliver = std::move(deliver)] { deliver(); });
        return;
    }
    // The queue holds no ownership here, so a pending load does not prolong the ad's life. Called
    // from a constructor, weak_from_this would be empty and the event would silently be dropped.
    runtime_.Schedule(delaySeconds, id_, phase, [weak = weak_from_this(), deliver = std::move(deliver)] {
        if (const auto self = weak.lock())
            deliver();
    });
}

void Ad::RecordCall(AdAction call, std::string detail) {
    runtime_.Record(call, kind_, id_, adUnitId_, std::move(detail));
}

void Ad::RecordEvent(AdAction event, std::string detail) {
    runtime_.Record(event, kind_, id_, adUnitId_, std::move(detail));
}

void Ad::Deliver(AdAction event, Signal<>& signal) {
    // Recorded before the signal, so calls the handlers make come after their cause in the
    // timeline.
    RecordEvent(event);
    signal.Emit();
}

void Ad::LogShown() const {
    engine::Log::Info("Ad shown: " + Describe() + (Settings().testMode ? " (test ad)" : ""));
}

std::string Ad::Describe() const {
    return std::string(ToString(kind_)) + " for ad unit " + (adUnitId_.empty() ? "(none)" : adUnitId_);
}

}  // namespace platform::ads
