#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

// What the running game tells the device functions; the runtime binds it.
struct DeviceHost {
    bool headless = true;
    bool quitRequested = false;
    bool applicationPaused = false;
};

// Device queries, links, quitting and screen sleep. Queries can be overridden (tests, the driver).
class Device {
  public:
    struct Overrides {
        std::optional<int> systemMemoryMegabytes;
        std::optional<std::string> operatingSystem;
        std::optional<NetworkReachability> reachability;
    };
    static void SetOverrides(Overrides overrides);
    static const Overrides& CurrentOverrides();

    static int SystemMemoryMegabytes();
    static std::string OperatingSystem();
    static NetworkReachability InternetReachability();

    // http and https only; opened without a shell (StartLinkOpener: xdg-open, or a browser's new tab).
    // Headless runs log the link instead of opening it.
    // False when the link was refused.
    static bool OpenURL(std::string_view url);
    // Web links that could not be opened since the last call, oldest first: no opener could be started,
    // or the opener gave up (an error status, found once it has ended). The game shows their addresses.
    static std::vector<std::string> TakeUnopenedLinks();
    static void Quit();
    // While set, the app is paused beneath something that covers it (a full-screen ad, as a phone
    // pauses an app it covers): frames still run, draw and pump the SDKs, but the game does not run
    // and its clocks, scaled and real, stand still; the window holds its sounds. Takes effect at the
    // next frame's start, so that a replay, whose clicks land there, pauses at the same moment.
    static void SetApplicationPaused(bool paused);
    static bool ApplicationPaused();
    // Keeps the screen awake (true) or lets the system dim it.
    static void SetNeverSleep(bool neverSleep);
    static bool NeverSleep();
};

}  // namespace engine
