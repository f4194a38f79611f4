#include "app/window/GlWindow.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <cstdlib>

#include "app/window/GlApi.h"

namespace window {
namespace {

void RequestContext() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kGles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

bool DisplayRequested() {
#if defined(__EMSCRIPTEN__)
    // A page's canvas is the display; under Node, where the web build runs headless, there is none.
    return EM_ASM_INT({ return typeof document != 'undefined' ? 1 : 0; }) != 0;
#endif
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

bool TouchScreenOnly() {
#if defined(__EMSCRIPTEN__)
    // A phone's browser: touch points and no fine pointer (mouse or trackpad) to go with a keyboard.
    return EM_ASM_INT({
               return typeof navigator != 'undefined' && navigator.maxTouchPoints > 0 &&
                              !matchMedia('(any-pointer: fine)').matches
                          ? 1
                          : 0;
           }) != 0;
#else
    return false;
#endif
}

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowSettings& settings, std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = std::string("no display for a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<GlWindow> window(new GlWindow());
    RequestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (window->window_ == nullptr) {
        problem = std::string("the window cannot be made (") + SDL_GetError() + ")";
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        problem = std::string("no ") + kContextName + " context on the video driver \"" +
                  SDL_GetCurrentVideoDriver() + "\" (" + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
#if !defined(__EMSCRIPTEN__)
    // Vertical sync where the driver has it; a driver without it just runs free. A browser paces the
    // frame callback itself, and would complain of a timing set before that callback exists.
    SDL_GL_SetSwapInterval(1);
#endif
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // An ES driver's version already reads "OpenGL ES ...".
    window->renderer_ = std::string(renderer != nullptr ? renderer : "?") + (kGles ? ", " : ", OpenGL ") +
                        (version != nullptr ? version : "?") + ", " + SDL_GetCurrentVideoDriver();
    return window;
}

GlWindow::~GlWindow() {
    // Reverse order of creation: the context goes before its window, and both before the video
    // subsystem.
    if (context_ != nullptr)
        SDL_GL_DeleteContext(context_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::DrawableSize(int& width, int& height) const {
    // On a high-DPI display this can exceed WindowSize, such as 2560x1440 for a 1280x720 window.
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace window
