#pragma once

namespace engine {

// Whether the machine the game runs on has a network to reach: an interface up other than the loopback
// on the desktop, the browser's own word in a page.
bool HostHasNetwork();

}  // namespace engine
