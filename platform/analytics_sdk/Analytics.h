#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Clock.h"
#include "platform/analytics_sdk/JsonLinesFile.h"
#include "platform/analytics_sdk/ProgressionEvent.h"
#include "platform/analytics_sdk/WallClock.h"

namespace platform::analytics {

// File name of the events file inside the game's data directory.
inline constexpr std::string_view EventsFileName = "analytics.jsonl";

// A stand-in analytics SDK. Every progression event is kept in memory (what tests and the automation
// driver read) and, once initialised with a file, appended to it as one JSON line. Delivery is the SDK's
// business: a missing or broken file never reaches the caller and costs at most one error-log line per
// initialisation. Main thread only.
class Analytics {
  public:
    // The clock is the runtime's real-time clock (or a test's manual one); without one the SDK stamps
    // events with its own system clock.
    explicit Analytics(std::shared_ptr<const engine::Clock> clock = nullptr);

    // The SDK of the running game, as the game would reach a phone SDK. Each runtime makes its own
    // (platform::ConnectPlatformServices), so every run starts with no events and a new run id.
    static Analytics& Instance();

    // The calendar clock of the events' timestamps; empty means the system's.
    void SetWallClock(WallClock clock);
    // Every SDK starts with a random run id; tests set their own.
    void SetRunId(std::string run) { run_ = std::move(run); }
    const std::string& RunId() const { return run_; }

    // Starts delivery to `file` (usually EventsFileName in the data directory); none keeps events in memory
    // only. Initialising again switches to the new file; events already sent stay where they went.
    void Initialize(std::optional<std::filesystem::path> file);
    // Where the game's own start-up call will deliver, chosen when the platform is wired; it starts
    // nothing, so events sent before the game initialises the SDK are not delivered.
    void SetEventsFile(std::optional<std::filesystem::path> file) { filePath_ = std::move(file); }
    // The game's own start-up call, with the file set by SetEventsFile (none: memory only).
    void Initialize() { Initialize(filePath_); }
    bool IsInitialized() const { return initialized_; }

    void SendProgressionEvent(ProgressionStatus status, std::string_view text);

    const std::vector<ProgressionEvent>& Events() const { return events_; }
    // Events sent since the previous call, for the driver's "events" command.
    std::vector<ProgressionEvent> TakeNewEvents();

  private:
    void Deliver(const ProgressionEvent& event);
    void ReportDeliveryFailure(std::string_view reason);

    std::shared_ptr<const engine::Clock> clock_;
    WallClock wallClock_;
    std::string run_;
    JsonLinesFile file_;
    std::optional<std::filesystem::path> filePath_;
    bool initialized_ = false;
    bool failureReported_ = false;
    std::vector<ProgressionEvent> events_;
    std::size_t taken_ = 0;
};

}  // namespace platform::analytics
