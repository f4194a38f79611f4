#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

// What the running game tells the device functions; the runtime binds it.
struct DeviceHost {
    bool headless = true;
    bool quitRequested = false;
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

    // http and https only; started without a shell. Headless runs log the link instead of opening it.
    // False when the link was refused.
    static bool OpenURL(std::string_view url);
    static void Quit();
    // Keeps the screen awake (true) or lets the system dim it.
    static void SetNeverSleep(bool neverSleep);
    static bool NeverSleep();
};

}  // namespace engine
