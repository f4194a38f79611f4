// Where the window front end is linked into the executable (a static build), its table is at hand.
#include "app/WindowLibrary.h"

namespace app {

const window::Entry* OpenWindowLibrary(std::string&) {
    return skyramp_window_entry();
}

}  // namespace app
