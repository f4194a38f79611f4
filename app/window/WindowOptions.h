#pragma once

#include <string>

namespace window {

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false, mute = false;
    // With a path: draw screenshotFrames frames (of 1/60 s each, so the picture is the same on every
    // run), write the last one as a PNG and return. No display is needed: SDL's offscreen driver is
    // used unless SDL_VIDEODRIVER names another.
    std::string screenshotPath;
    int screenshotFrames = 0;
};

}  // namespace window
