/*
 * Gives the ad timeline its text and JSON forms. ToJson builds on the other functions: the action
 * supplies both its own name and whether the entry is a call or an event.
 */
#include "platform/ads_sdk/AdRecord.h"

#include <nlohmann/json.hpp>

namespace platform::ads {

bool IsEvent(AdAction action) {
    // Depends on the enum's order: Destroy, the last call, gives false, and
    // InitializationComplete, the first event, gives true. A new call appended at the end would be
    // reported as an event.
    return action >= AdAction::InitializationComplete;
}

std::string_view ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Sdk:
            return "sdk";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Banner:
            return "banner";
        case AdKind::RewardedVideo:
            return "rewarded video";
    }
    // Reached only by a value that is no enumerator. Leaving out a default label lets compilers
    // warn when a new kind has no case.
    return "unknown";
}

std::string_view ToString(AdAction action) {
    switch (action) {
        case AdAction::Initialize:
            return "Initialize";
        case AdAction::Create:
            return "Create";
        case AdAction::Load:
            return "Load";
        case AdAction::Show:
            return "Show";
        case AdAction::Hide:
            return "Hide";
        case AdAction::Tap:
            return "Tap";
        case AdAction::Destroy:
            return "Destroy";
        case AdAction::InitializationComplete:
            return "InitializationComplete";
        case AdAction::Loaded:
            return "Loaded";
        case AdAction::FailedToLoad:
            return "FailedToLoad";
        case AdAction::Opened:
            return "Opened";
        case AdAction::Started:
            return "Started";
        case AdAction::Rewarded:
            return "Rewarded";
        case AdAction::Closed:
            return "Closed";
        case AdAction::LeftApplication:
            return "LeftApplication";
    }
    return "Unknown";
}

nlohmann::ordered_json ToJson(const AdRecord& record) {
    // Each element is a pair starting with a string, so the braces build an object, not an array,
    // and the ordered type keeps the keys in this order.
    return {{"sequence", record.sequence},
            {"time", record.time},
            {"type", IsEvent(record.action) ? "event" : "call"},
            {"action", ToString(record.action)},
            {"kind", ToString(record.kind)},
            {"ad", record.adId},
            {"adUnit", record.adUnitId},
            {"detail", record.detail}};
}

}  // namespace platform::ads
