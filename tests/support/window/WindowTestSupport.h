#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/window/Screenshot.h"
#include "app/window/WindowFrontEnd.h"

// SDL, Mesa and Dear ImGui unload the GL driver and friends when a window closes. A reference of our
// own to every library mapped now keeps them to the end of the run, so a sanitizer report can still
// name their modules.
inline void KeepLoadedLibrariesMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        size_t path = line.find('/');
        if (path != std::string::npos && line.find(".so", path) != std::string::npos)
            dlopen(line.c_str() + path, RTLD_NOW | RTLD_NOLOAD);
    }
}

// A window on SDL's offscreen driver (no X server needed), muted. Null, with the reason, when this
// machine has no GL 3.3 context to give.
inline std::unique_ptr<window::FrontEnd> OpenOffscreenWindow(int width, int height, std::string& problem) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window::WindowOptions options;
    options.width = width;
    options.height = height;
    options.mute = true;
    auto front = window::FrontEnd::Open(options, problem);
    KeepLoadedLibrariesMapped();
    return front;
}

#define OPEN_WINDOW_OR_SKIP(front, width, height)              \
    std::string problem_;                                      \
    auto front = OpenOffscreenWindow(width, height, problem_); \
    if (!front)                                                \
    GTEST_SKIP() << "no OpenGL 3.3 context on this machine (" << problem_ << "); nothing to draw with"

// Where a test leaves its pictures for people to look at.
inline std::filesystem::path PicturePath(const std::string& name) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "skyramp-window-tests";
    std::filesystem::create_directories(folder);
    return folder / name;
}

// Draws a frame, keeps it at PicturePath(name) for people to look at, and returns it for the test.
inline window::Picture ShootPicture(window::FrontEnd& front, const std::string& name) {
    front.Draw();
    window::Picture picture = front.Capture();
    std::string problem;
    EXPECT_TRUE(window::WritePng(PicturePath(name), picture, problem)) << problem;
    return picture;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};
