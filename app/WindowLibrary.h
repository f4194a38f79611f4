#pragma once

#include <string>

#include "app/window/WindowEntry.h"

namespace app {

// The window front end, opened the first time it is asked for; null, with the reason in `problem`,
// when it cannot be had.
const window::Entry* OpenWindowLibrary(std::string& problem);

}  // namespace app
