#pragma once

#include <functional>
#include <string>

namespace engine {

// Hands a checked web link to what opens links where the game runs, without waiting for it: the
// desktop's xdg-open, or a new tab of the browser the game runs in. False when nothing took it;
// `gaveUp` is called with the link (from another thread) when a started opener fails later.
bool StartLinkOpener(const std::string& link, std::function<void(std::string)> gaveUp);

}  // namespace engine
