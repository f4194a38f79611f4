/*
 * Keeps progression events in memory and also appends them as JSON to a file when one is open. The
 * list is filled before the file is tried, so a missing or failing file costs only the file copy.
 * Events sent before Initialize stay in the list and are not written to the file later.
 */
#include "platform/analytics_sdk/Analytics.h"

#include <cstdio>
#include <random>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/binding/Binding.h"
#include "engine/log/Log.h"

namespace platform::analytics {
using engine::OrSystemClock;

namespace {

std::string NewRunId() {
    std::random_device random;
    // Two values padded to eight hex digits each make sixteen characters, plus one for the
    // terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", random(), random());
    return text;
}

}  // namespace

Analytics::Analytics(std::shared_ptr<const engine::Clock> clock)
    : clock_(OrSystemClock(std::move(clock))), wallClock_(SystemWallClock()), run_(NewRunId()) {}

Analytics& Analytics::Instance() {
    return engine::Binding<Analytics>::Get();
}

void Analytics::SetWallClock(WallClock clock) {
    // An empty clock brings the system one back, which undoes an earlier override.
    wallClock_ = clock ? std::move(clock) : SystemWallClock();
}

void Analytics::Initialize(std::optional<std::filesystem::path> file) {
    file_.Close();
    filePath_ = std::move(file);
    initialized_ = true;
    // A new Initialize allows one more failure report, even if an earlier file or a send before
    // initialising already used it up.
    failureReported_ = false;
    if (filePath_ && !file_.Open(*filePath_)) {
        ReportDeliveryFailure("cannot open " + filePath_->string());
    }
}

void Analytics::SendProgressionEvent(ProgressionStatus status, std::string_view text) {
    ProgressionEvent event;
    // Counts from 1: with two events in the list the next gets sequence 3.
    event.sequence = events_.size() + 1;
    event.time = clock_->Now();
    event.status = status;
    event.text = text;
    event.timestamp = Iso8601Utc(wallClock_());
    event.run = run_;
    events_.push_back(event);
    Deliver(event);
}

void Analytics::Deliver(const ProgressionEvent& event) {
    if (!initialized_) {
        ReportDeliveryFailure("not initialised");
        return;
    }
    // Stays quiet because having no file is a valid choice, and a failed open was already reported
    // by Initialize.
    if (!filePath_ || !file_.IsOpen())
        return;
    if (!file_.Append(ToJson(event).dump())) {
        ReportDeliveryFailure("cannot write to " + filePath_->string());
    }
}

// Logs only the first failure since the last Initialize, so a file that keeps failing does not add
// an error per event.
void Analytics::ReportDeliveryFailure(std::string_view reason) {
    if (failureReported_)
        return;
    failureReported_ = true;
    engine::Log::Error("Analytics: events are kept in memory only (" + std::string(reason) + ")");
}

std::vector<ProgressionEvent> Analytics::TakeNewEvents() {
    // taken_ is how many events were already handed out. With five events and taken_ at 3, this
    // returns the fourth and fifth; with nothing new it returns an empty list.
    std::vector<ProgressionEvent> fresh(events_.begin() + static_cast<std::ptrdiff_t>(taken_), events_.end());
    taken_ = events_.size();
    return fresh;
}

}  // namespace platform::analytics
