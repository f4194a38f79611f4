// The desktop executable opens the window front end's library, beside it, only when a window is
// wanted: SDL and the GL driver bring some fifty libraries that a headless run would map and bind
// for nothing.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "app/WindowLibrary.h"

namespace app {
namespace {

struct Opened {
    const window::Entry* entry = nullptr;
    std::string problem;
};

Opened Open() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {nullptr, "the window's library cannot be found (/proc/self/exe: " + error.message() + ")"};
    const std::string path = (self.parent_path() / SKYRAMP_WINDOW_LIBRARY).string();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* table = library != nullptr ? dlsym(library, "skyramp_window_entry") : nullptr;
    if (table == nullptr) {
        const char* why = dlerror();
        return {nullptr,
                "the window's library cannot be opened (" + std::string(why != nullptr ? why : path) + ")"};
    }
    return {reinterpret_cast<const window::Entry* (*)()>(table)(), {}};
}

}  // namespace

const window::Entry* OpenWindowLibrary(std::string& problem) {
    static const Opened opened = Open();
    problem = opened.problem;
    return opened.entry;
}

}  // namespace app
