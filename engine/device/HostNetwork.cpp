#include "engine/device/HostNetwork.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)

namespace {

// A page has no interfaces to list. Node, which runs the tests, has no navigator and counts as online.
EM_JS(int, BrowserOnline, (), { return typeof navigator == 'undefined' || navigator.onLine ? 1 : 0; });

}  // namespace

bool HostHasNetwork() {
    return BrowserOnline() != 0;
}

#else

bool HostHasNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool up = false;
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr != nullptr && (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK))
            up = true;
    }
    freeifaddrs(list);
    return up;
}

#endif

}  // namespace engine
