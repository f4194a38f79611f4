#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace window {

struct GlWindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;
    std::string title = "Skyramp";
};

// An SDL window with a current GL context of the build's kind (GlApi.h). Owns the SDL video subsystem while
// it lives.
class GlWindow {
  public:
    // Null, with the reason in plain words, when there is no display or no such context.
    static std::unique_ptr<GlWindow> Open(const GlWindowSettings& settings, std::string& problem);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext context() const { return context_; }
    // Pixels of the drawable, and the window's own size in the units its mouse events use.
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    void Swap();
    const std::string& Renderer() const { return renderer_; }

  private:
    GlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string renderer_;
};

// True when SDL_VIDEODRIVER is set, or a desktop session (X11 or Wayland) is there to show a window, or
// a browser page to draw on.
bool DisplayRequested();

// True on a browser's touch screen with no mouse: a phone, whose player has no keys such as F1.
bool TouchScreenOnly();

}  // namespace window
