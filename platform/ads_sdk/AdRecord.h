#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform::ads {

enum class AdKind { Sdk, Interstitial, Banner, RewardedVideo };

// Calls the game makes and events the SDK delivers, in one list so a record reads as one timeline.
enum class AdAction {
    // calls
    Initialize,
    Create,
    Load,
    Show,
    Hide,
    Tap,
    Destroy,
    // events
    InitializationComplete,
    Loaded,
    FailedToLoad,
    Opened,
    Started,
    Rewarded,
    Closed,
    LeftApplication,
};

bool IsEvent(AdAction action);
std::string_view ToString(AdKind kind);
std::string_view ToString(AdAction action);

// One call or delivered event. Queries (is-loaded, is-visible) are not recorded: the game polls them.
struct AdRecord {
    std::uint64_t sequence = 0;
    double time = 0.0;  // real seconds of the SDK's clock
    AdAction action = AdAction::Initialize;
    AdKind kind = AdKind::Sdk;
    std::uint64_t adId = 0;  // 0 for calls on the SDK itself
    std::string adUnitId;
    std::string detail;  // failure message, reward, or why a call did nothing
};

// The object the automation driver's "ads" command answers with.
nlohmann::ordered_json ToJson(const AdRecord& record);

}  // namespace platform::ads
