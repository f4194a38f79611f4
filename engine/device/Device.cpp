/*
 * Answers questions about the host machine and passes the game's requests to it. Each query
 * returns its override when one is set and asks the system otherwise. Links are checked, recorded
 * in the media log, then either logged (headless) or handed to an opener; those that fail to open
 * collect in a locked list until the game takes them. Quit and pause only set flags in the bound
 * DeviceHost, so these calls, like opening an accepted link, need a running game.
 */
#include "engine/device/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

#include "engine/binding/Binding.h"
#include "engine/device/HostNetwork.h"
#include "engine/device/LinkOpener.h"
#include "engine/log/Log.h"
#include "engine/media/MediaLog.h"
#include "engine/objects/ClassWide.h"

namespace engine {
namespace {

ClassWide<Device::Overrides> overrides;
ClassWide<bool> neverSleep{false};

// Filled from the threads that wait for openers as well as from the frame, so it has its own lock; a new
// runtime empties it as it resets the class-wide members.
struct UnopenedLinks {
    std::mutex lock;
    std::vector<std::string> links;

    UnopenedLinks() {
        // The captured pointer stays good because the one instance is a function-local static,
        // built on first use.
        ClassWideRegistry::Register([this] { Take(); });
    }
    void Add(std::string link) {
        std::lock_guard guard(lock);
        links.push_back(std::move(link));
    }
    std::vector<std::string> Take() {
        std::lock_guard guard(lock);
        // Swapping in an empty list under the lock means a link added meanwhile lands in this
        // batch or the next, never in both.
        return std::exchange(links, {});
    }
};

UnopenedLinks& Unopened() {
    static UnopenedLinks list;
    return list;
}

bool IsWebLink(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size())
            return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://"))
        return false;
    // No spaces or control characters: the link goes to another program as one argument.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

}  // namespace

void Device::SetOverrides(Overrides values) {
    overrides = std::move(values);
}

const Device::Overrides& Device::CurrentOverrides() {
    return overrides.Value();
}

int Device::SystemMemoryMegabytes() {
    if (overrides->systemMemoryMegabytes)
        return *overrides->systemMemoryMegabytes;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying, so the byte count cannot overflow a 32-bit long: 2097152 pages
    // of 4096 bytes give 8192.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string Device::OperatingSystem() {
    if (overrides->operatingSystem)
        return *overrides->operatingSystem;
    utsname name{};
    if (uname(&name) != 0)
        return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

NetworkReachability Device::InternetReachability() {
    if (overrides->reachability)
        return *overrides->reachability;
    // The host check only says yes or no, so ReachableViaCarrier can come only from an override.
    return HostHasNetwork() ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
}

bool Device::OpenURL(std::string_view url) {
    std::string link(url);
    if (!IsWebLink(link)) {
        Log::Error("refused to open a link that is not http or https: " + link);
        return false;
    }
    // Recorded before the headless branch, so both kinds of run log the link, even one that then
    // fails to open.
    Binding<MediaLog>::Get().Record(MediaLog::Kind::LinkOpened, {}, link);
    if (Binding<DeviceHost>::Get().headless) {
        Log::Info("open link: " + link);
        return true;
    }
    // The callback may run on another thread after this function has returned, so it captures
    // nothing and goes through the locked list.
    if (!StartLinkOpener(link, [](std::string given) { Unopened().Add(std::move(given)); })) {
        Log::Error("could not open " + link);
        Unopened().Add(link);
        return false;
    }
    return true;
}

std::vector<std::string> Device::TakeUnopenedLinks() {
    return Unopened().Take();
}

void Device::Quit() {
    Binding<DeviceHost>::Get().quitRequested = true;
}

void Device::SetApplicationPaused(bool paused) {
    Binding<DeviceHost>::Get().applicationPaused = paused;
}

bool Device::ApplicationPaused() {
    return Binding<DeviceHost>::Get().applicationPaused;
}

void Device::SetNeverSleep(bool value) {
    neverSleep = value;
    Binding<MediaLog>::Get().Record(MediaLog::Kind::ScreenSleep, {}, value ? "never" : "system");
}

bool Device::NeverSleep() {
    return neverSleep;
}

}  // namespace engine
