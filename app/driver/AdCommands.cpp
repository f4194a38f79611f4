/*
 * Adds the adsettings command, which reads or changes how the ad service answers. The handler
 * takes the service's present settings, lets Changed apply the words to a copy, hands the copy to
 * ConfigureAds and answers with it. A bad word throws CommandError before ConfigureAds is reached,
 * so the settings in force stay as they were.
 */
#include "app/driver/AdCommands.h"

#include "app/driver/AutomationDriver.h"
#include "app/driver/CommandWords.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/services/PlatformServices.h"

namespace driver {

namespace {

using platform::ads::AdSettings;

constexpr const char* kUsage = "usage: adsettings [fill F] [load SECONDS] [network on|off]";
constexpr int kLongestLoadSeconds = 600;

Reply Report(const AdSettings& settings) {
    return Reply::Ok({{"interstitialFill", settings.interstitialFill},
                      {"bannerFill", settings.bannerFill},
                      {"rewardedVideoFill", settings.rewardedVideoFill},
                      {"loadSeconds", settings.loadSeconds},
                      {"network", settings.networkReachable ? "on" : "off"}});
}

// Both limits are allowed values; the message names the argument as the usage line does, for
// example "F must be between 0 and 1".
double Between(std::string_view word, std::string_view what, int lowest, int highest) {
    const double value = ParseNumber(word, what);
    if (value < lowest || value > highest) {
        throw CommandError(std::string(what) + " must be between " + std::to_string(lowest) + " and " +
                           std::to_string(highest));
    }
    return value;
}

// Every pair is read before any is applied, so a refused line changes nothing.
AdSettings Changed(AdSettings settings, const Arguments& arguments) {
    // The words come as name and value pairs, so an odd number means that a value is missing. No
    // words at all is even: the loop is skipped and the settings come back as they were.
    if (arguments.size() % 2 != 0)
        throw CommandError(kUsage);
    for (size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        const std::string& value = arguments[i + 1];
        if (name == "fill") {
            settings.SetFill(Between(value, "F", 0, 1));
        } else if (name == "load") {
            settings.loadSeconds = Between(value, "SECONDS", 0, kLongestLoadSeconds);
        } else if (name == "network" && (value == "on" || value == "off")) {
            settings.networkReachable = value == "on";
        } else if (name == "network") {
            throw CommandError("network must be on or off, got " + Quoted(value));
        } else {
            throw CommandError(kUsage);
        }
    }
    return settings;
}

}  // namespace

void RegisterAdCommands(AutomationDriver& automation) {
    automation.RegisterCommand("adsettings", [](const Arguments& arguments) {
        AdSettings settings = Changed(platform::ads::AdService::Instance().Settings(), arguments);
        platform::ConfigureAds(settings);
        return Report(settings);
    });
}

}  // namespace driver
