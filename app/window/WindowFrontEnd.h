#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/window/FrameProfiler.h"
#include "app/window/InterfaceRenderer.h"
#include "app/window/SceneRenderer.h"
#include "app/window/Screenshot.h"
#include "app/window/SimulationPacer.h"
#include "app/window/WidgetPainter.h"
#include "app/window/WindowOptions.h"
#include "app/window/WindowRun.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/ui/Widgets.h"

union SDL_Event;

namespace window {

// A desktop session (or an SDL_VIDEODRIVER the user chose) can show a window with a GL 3.3 context.
// Without one the game runs headless.
bool CanOpenWindow();

// Runs `frames` simulation frames of the run's frame length: what the loop does between polling the
// window's events and drawing.
void RunSimulationFrames(const WindowRun& run, int frames);

class FrontEnd;

// How many simulation frames the loop runs after `realSeconds`: none while the controls overlay holds
// the game or a watched replay stands still, and the time meanwhile is not caught up afterwards.
int FramesDue(SimulationPacer& pacer, const FrontEnd& front, const WindowRun& run, double realSeconds);

class GlWindow;
class InputMapper;
class AudioMixer;

// The window showing the current runtime, one step at a time: what WindowLoop runs, and what
// tests and the frame benchmark drive directly. Main thread only; one at a time.
class FrontEnd {
  public:
    // Null, with the reason in plain words, when no window or GL 3.3 context can be had. Sound that
    // cannot be had is a logged line and silence, a missing gamepad means keyboard and mouse.
    static std::unique_ptr<FrontEnd> Open(const WindowOptions& options, std::string& problem);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // The window's events into the runtime's input and widgets; false once the window was closed.
    // What runs between this and Draw is charged to the game logic.
    bool PollEvents();
    // The scene, the widgets and the overlays into the back buffer; audio follows the sources.
    void Draw();
    // What Draw left in the back buffer (call before Present).
    Picture Capture() const;
    void Present();

    int width() const;
    int height() const;
    const std::string& renderer() const;
    const SceneFrameStats& sceneStats() const { return scene_->stats(); }
    bool sceneTexturesMade() const { return scene_->texturesMade(); }
    // The sound device is opened after the first frame is presented (unless muted or shooting a
    // screenshot).
    bool soundOpen() const { return audio_ != nullptr; }
    // The controls overlay (F1) holds the game while it shows: no simulation frame runs and nothing is
    // heard, and what is pressed meanwhile stays with the overlay (Esc, the gamepad's B or Back close it).
    bool helpShown() const { return help_; }
    // F3 shows the frame's split into logic and drawing passes, and turns on the profiler behind it.
    bool profileShown() const { return profiler_.enabled(); }
    FrameProfiler& profiler() { return profiler_; }
    void SetSceneStyle(SceneStyle style) { scene_->SetStyle(style); }
    // While set, the player's input goes to the playback instead of the game, and its caption shows.
    void WatchReplay(ReplayControls* replay) { replay_ = replay; }

  private:
    FrontEnd() = default;
    void InitImGui();
    void OpenSound();
    void DrawOverlay(const std::vector<WidgetDraw>& widgets, float width, float height);
    // The system's text input (and its on-screen keyboard) is on while a text input has the focus.
    void FollowTextFocus();
    // Whether the open overlay keeps the event from the game; the back key closes it.
    bool HelpTakes(const SDL_Event& event);
    void ShowHelp(bool shown);

    WindowOptions options_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<InterfaceRenderer> interface_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<AudioMixer> audio_;
    std::unique_ptr<UiFonts> fonts_;
    bool imgui_ = false;
    bool soundPending_ = false;
    bool help_ = false;
    FrameProfiler profiler_;
    double openedAt_ = 0;
    bool touchOnly_ = false;
    bool textInput_ = false;
    ReplayControls* replay_ = nullptr;
};

}  // namespace window
