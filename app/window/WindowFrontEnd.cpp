#include "app/window/WindowFrontEnd.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/window/AudioMixer.h"
#include "app/window/GlApi.h"
#include "app/window/GlWindow.h"
#include "app/window/InputMapper.h"
#include "app/window/Overlays.h"
#include "app/window/QuietStderr.h"
#include "app/window/ReplayControls.h"
#include "app/window/SimulationPacer.h"
#include "app/window/WidgetPainter.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UserInterface.h"

namespace window {
namespace {

// Real seconds from opening until the help hint is gone. It fades over the last one: at 7.5 s
// shown, the clamp in DrawOverlay gives 0.5.
constexpr double kHintSeconds = 8.0;

// Tried in order; the first folder holding the font file wins, and with none of them ImGui's
// built-in font is baked instead.
const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/local/share/fonts/"};
// Keep these ascending, as UiFonts expects, and keep at least two: the second becomes ImGui's
// default font.
const float kFontSizes[] = {16, 26, 40, 64, 112};

// Seconds on a steady clock, which a change of the system time cannot move. Its zero point is
// arbitrary, so only differences between two calls mean anything.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// With the sound off, one-shots still pile up on their sources: take them and drop them.
void DropOneShots() {
    for (engine::AudioSource* source : engine::GameObject::FindObjectsOfType<engine::AudioSource>())
        source->TakeOneShots();
}

}  // namespace

bool CanOpenWindow() {
    // Without a desktop session SDL falls back to its offscreen driver, which opens "windows" no one
    // can see; that is a screenshot tool, not a window to play in.
    if (!DisplayRequested())
        return false;
#if defined(__EMSCRIPTEN__)
    // The page's canvas is the window; a probe would make a WebGL context on it and drop it again.
    return true;
#endif
    // The probe tries every video driver; the ones that fail (Wayland without XDG_RUNTIME_DIR, say)
    // print to stderr directly. The caller says in one line why the game runs headless instead.
    std::string problem;
    GlWindowSettings probe;
    probe.width = 64;
    probe.height = 64;
    probe.hidden = true;
    std::unique_ptr<GlWindow> window;
    {
        QuietStderr quiet;
        window = GlWindow::Open(probe, problem);
    }
    if (!window)
        return false;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    bool chosen = requested != nullptr && requested[0] != '\0';
    std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    // The real window takes the driver that worked, without trying the failing ones again.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    if (!chosen && (driver == "offscreen" || driver == "dummy"))
        return false;
    // The display connection and the GL driver stay loaded for the real window, which would otherwise
    // make them again.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::unique_ptr<FrontEnd> FrontEnd::Open(const WindowOptions& options, std::string& problem) {
    if (!options.screenshotPath.empty())
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<FrontEnd> front(new FrontEnd());
    front->options_ = options;
    GlWindowSettings settings;
    settings.width = std::max(options.width, 64);
    settings.height = std::max(options.height, 64);
    settings.fullscreen = options.fullscreen && options.screenshotPath.empty();
    front->window_ = GlWindow::Open(settings, problem);
    if (!front->window_)
        return nullptr;
    front->scene_ = std::make_unique<SceneRenderer>();
    if (!front->scene_->ok()) {
        problem = "the OpenGL driver (" + front->window_->Renderer() + ") does not build the game's shaders";
        return nullptr;
    }
    front->interface_ = std::make_unique<InterfaceRenderer>();
    if (!front->interface_->ok()) {
        problem =
            "the OpenGL driver (" + front->window_->Renderer() + ") does not build the interface's shaders";
        return nullptr;
    }
    front->input_ = std::make_unique<InputMapper>();
    front->fonts_ = std::make_unique<UiFonts>();
    front->InitImGui();
    // SDL starts with text input on; it is turned on when a text input takes the focus.
    SDL_StopTextInput();
    front->soundPending_ = !options.mute && options.screenshotPath.empty();
    front->openedAt_ = Now();
    // The hint names F1, which a phone does not have.
    front->touchOnly_ = TouchScreenOnly();
    engine::Log::Info("window: drawing with " + front->window_->Renderer());
    return front;
}

void FrontEnd::OpenSound() {
    soundPending_ = false;
    audio_ = std::make_unique<AudioMixer>();
    std::string message;
    if (!audio_->OpenDevice(message))
        audio_.reset();
    // The terminal gets this one line, not the sound library's own complaints.
    if (!message.empty()) {
        std::fprintf(stderr, "skyramp: %s\n", message.c_str());
        engine::Log::Info("window: " + message);
    }
    if (audio_)
        audio_->SetPaused(help_);
}

void FrontEnd::InitImGui() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No settings or log files next to the game.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    std::filesystem::path font;
    for (const char* folder : kFontFolders) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::path(folder) / "DejaVuSans-Bold.ttf", error)) {
            font = std::filesystem::path(folder) / "DejaVuSans-Bold.ttf";
            break;
        }
    }
    for (float size : kFontSizes) {
        ImFont* baked = nullptr;
        if (!font.empty())
            baked = io.Fonts->AddFontFromFileTTF(font.c_str(), size);
        if (baked == nullptr) {
            ImFontConfig config;
            config.SizePixels = size;
            baked = io.Fonts->AddFontDefault(&config);
        }
        fonts_->bySize.push_back(baked);
    }
    io.FontDefault = fonts_->bySize[1];
    ImGui_ImplSDL2_InitForOpenGL(window_->sdl(), window_->context());
    // InterfaceRenderer draws the lists, with their vertex offsets, so no renderer backend is needed.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    imgui_ = true;
}

FrontEnd::~FrontEnd() {
    if (imgui_) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    audio_.reset();
    input_.reset();
    interface_.reset();
    scene_.reset();
    window_.reset();
}

// Counted in drawable pixels, which can exceed the window's own size on a high-density display.
int FrontEnd::width() const {
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    return w;
}

int FrontEnd::height() const {
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    return h;
}

const std::string& FrontEnd::renderer() const {
    return window_->Renderer();
}

bool FrontEnd::PollEvents() {
    profiler_.Start();
    int w = 0, h = 0;
    window_->WindowSize(w, h);
    engine::Vector2 size{static_cast<float>(w), static_cast<float>(h)};
    engine::Canvas::SetScreenSize(size);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F3 &&
            event.key.repeat == 0)
            profiler_.SetEnabled(!profiler_.enabled());
        if (replay_ != nullptr && replay_->Handle(event))
            continue;
        if (help_ && HelpTakes(event))
            continue;
        input_->Handle(event, size);
    }
    if (input_->TakeHelpToggle())
        ShowHelp(!help_);
    FollowTextFocus();
    input_->FinishEvents();
    return !input_->quitRequested() && (replay_ == nullptr || !replay_->closeRequested());
}

// Presses stay with the overlay; releases go through, so nothing held before it opened stays held.
bool FrontEnd::HelpTakes(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode == SDL_SCANCODE_F1)
                return false;
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                ShowHelp(false);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
                ShowHelp(false);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
        case SDL_TEXTINPUT:
            return true;
        default:
            return false;
    }
}

void FrontEnd::ShowHelp(bool shown) {
    help_ = shown;
    if (audio_)
        audio_->SetPaused(shown);
}

// Calls SDL only when the focus state changes; textInput_ remembers what was last asked for.
void FrontEnd::FollowTextFocus() {
    bool focused = engine::UserInterface::FocusedField() != nullptr;
    if (focused == textInput_)
        return;
    textInput_ = focused;
    if (focused) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void FrontEnd::DrawOverlay(const std::vector<WidgetDraw>& widgets, float width, float height) {
    interface_->UploadFonts();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    PaintWidgets(widgets, *ImGui::GetBackgroundDrawList(), *fonts_);
    ImDrawList& top = *ImGui::GetForegroundDrawList();
    PaintHouseAds(top, *fonts_, width, height);
    if (profiler_.enabled())
        PaintFrameProfile(top, *fonts_, height, static_cast<double>(this->width()) * this->height(),
                          profiler_, scene_->stats());
    if (replay_ != nullptr)
        replay_->Paint(top, *fonts_, width, height);
    if (help_) {
        PaintHelp(top, *fonts_, width, height, input_->gamepadConnected());
    } else if (options_.screenshotPath.empty() && !touchOnly_) {
        double shown = Now() - openedAt_;
        PaintHelpHint(top, *fonts_, width, height,
                      static_cast<float>(std::clamp(kHintSeconds - shown, 0.0, 1.0)));
    }
    ImGui::Render();
    interface_->Render(*ImGui::GetDrawData());
}

void FrontEnd::Draw() {
    profiler_.Charge(FramePass::Logic);
    if (audio_) {
        audio_->Update();
    } else if (!soundPending_) {
        DropOneShots();
    }
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    int windowWidth = 0, windowHeight = 0;
    window_->WindowSize(windowWidth, windowHeight);
    const engine::Vector2 size{static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    const std::vector<WidgetDraw> widgets = CollectWidgets(size, input_->pressed(), input_->shownFocus());
    profiler_.Charge(FramePass::Interface);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Under a fade at full black not a pixel of the scene would show.
    if (HidesTheScreen(widgets, size)) {
        scene_->Skip(w, h);
    } else {
        scene_->Render(w, h, engine::Time::UnscaledTime(), profiler_);
    }
    // Hand the scene over now: a software renderer's threads draw it while this thread builds and
    // queues the widgets, instead of after.
    scene_->HandOver();
    DrawOverlay(widgets, size.x, size.y);
    profiler_.Charge(FramePass::Interface);
}

Picture FrontEnd::Capture() const {
    return ReadBackBuffer(width(), height());
}

void FrontEnd::Present() {
    window_->Swap();
    profiler_.Charge(FramePass::Present);
    profiler_.EndFrame();
    // Opening the sound device can take a tenth of a second: not before the first picture shows. What
    // the first frames played is still on its sources and is heard from the next frame on.
    if (soundPending_)
        OpenSound();
}

// May run fewer frames than asked: a quit request or a paused replay is checked before each one.
// The clock moves first, so the frame already sees the new time, and the replay follows once the
// frame is done.
void RunSimulationFrames(const WindowRun& run, int frames) {
    for (int i = 0; i < frames && !run.runtime->QuitRequested(); ++i) {
        // A replay stops on its last recorded frame, which its verdict judges.
        if (run.replay != nullptr && run.replay->paused())
            return;
        run.clock->Advance(run.frameSeconds);
        run.runtime->Frame(run.frameSeconds);
        if (run.replay != nullptr)
            run.replay->Follow();
    }
}

int FramesDue(SimulationPacer& pacer, const FrontEnd& front, const WindowRun& run, double realSeconds) {
    pacer.SetPaused(front.helpShown() || (run.replay != nullptr && run.replay->paused()));
    if (run.replay != nullptr)
        pacer.SetSpeed(run.replay->speed());
    return pacer.FramesDue(realSeconds);
}

}  // namespace window
