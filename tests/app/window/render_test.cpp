/*
 * Checks what the window really shows and how it takes input, by reading back rendered pixels,
 * counters and callbacks. The RenderTest cases open a front end, build a scene through the
 * fixture, then draw and capture a picture whose pixels are sampled and compared with loose colour
 * thresholds. Input cases go through SDL's own event queue: events are pushed first, then
 * PollEvents hands them on, and where the interface has to react within a frame a Draw follows
 * before the check. The fallback cases at the end need no window; they change the environment and
 * expect opening one to be refused.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "app/window/Screenshot.h"
#include "app/window/WidgetPainter.h"
#include "app/window/WindowFrontEnd.h"
#include "app/window/WindowLoop.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "support/GameFixture.h"
#include "support/window/DemoScene.h"
#include "support/window/WindowTestSupport.h"

namespace {

// Channels run from 0 to 1, the scale the engine's colours use, so a sampled pixel can be compared
// with a material or widget colour directly.
struct Rgb {
    float r, g, b;
};

// The caller keeps x and y inside the picture, since nothing here checks them.
Rgb At(const window::Picture& picture, int x, int y) {
    // Rows follow one another without padding, four bytes to a pixel: in a picture 640 wide, pixel
    // (2, 1) starts at byte (640 + 2) * 4 = 2568.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
    return {picture.pixels[i] / 255.0f, picture.pixels[i + 1] / 255.0f, picture.pixels[i + 2] / 255.0f};
}

// The car's red, lit or in shade: red well above green and blue.
bool LooksLikeTheCar(Rgb c) {
    // The ratios make the test independent of brightness, and the floor of 0.3 keeps out
    // near-black pixels, where ratios mean little. (0.8, 0.2, 0.1) passes because 0.8 is above
    // 0.44; (0.4, 0.2, 0.1) fails because 0.4 is not.
    return c.r > 0.3f && c.r > 2.2f * c.g && c.r > 2.2f * c.b;
}

// Gives a lower bound on the picture's colours, as it looks at one pixel in seven: a 640x360
// picture yields 32915 samples. Alpha is ignored.
size_t DistinctColours(const window::Picture& picture) {
    std::set<uint32_t> colours;
    // The step is a whole number of four-byte pixels, so each sample starts at a red byte; any
    // other step would mix channels of neighbouring pixels.
    for (size_t i = 0; i + 2 < picture.pixels.size(); i += 4 * 7)
        colours.insert(picture.pixels[i] << 16 | picture.pixels[i + 1] << 8 | picture.pixels[i + 2]);
    return colours.size();
}

// SDL copies the event into its queue, so passing the address of a parameter that dies on return
// is fine.
void Push(SDL_Event event) {
    SDL_PushEvent(&event);
}

// Builds a left-button event at a point in window pixels, with fractions cut off. The state has to
// agree with the type, as a real press or release would have it.
SDL_Event Button(Uint32 type, engine::Vector2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
    return event;
}

// Fills in both the physical key and its symbol, so the event means the same key whichever of the
// two a handler reads.
SDL_Event KeyDown(SDL_Scancode code, SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = key;
    return event;
}

class RenderTest : public GameTest {};

TEST_F(RenderTest, DrawsTheLevelWithThePlacedVehicleAtTheCentre) {
    OPEN_WINDOW_OR_SKIP(front, 640, 360);
    window::DemoScene scene;
    Build([&] { scene = window::BuildDemoScene(); });
    window::PlaceDemoVehicle(scene, {0, 0, 30}, 0);
    Step(5);
    front->Draw();
    window::Picture picture = front->Capture();
    std::string problem;
    // The picture is written before its pixels are judged, so a failing expectation below leaves
    // an image to look at.
    ASSERT_TRUE(window::WritePng(PicturePath("level.png"), picture, problem)) << problem;

    EXPECT_GT(DistinctColours(picture), 500u) << "the picture is nearly blank";
    int car = 0, total = 0;
    // Scans the middle fifth in each direction: x from 256 to 383 and y from 144 to 215 at
    // 640x360. That is 9216 pixels, of which more than 921 must be red.
    for (int y = picture.height * 2 / 5; y < picture.height * 3 / 5; ++y) {
        for (int x = picture.width * 2 / 5; x < picture.width * 3 / 5; ++x) {
            car += LooksLikeTheCar(At(picture, x, y));
            ++total;
        }
    }
    EXPECT_GT(car, total / 10) << "the vehicle's colour is missing from the centre of "
                               << PicturePath("level.png");
    // Guards against the centre check passing on a picture that is red all over. Two rows near the
    // top and bottom give 1280 samples, and fewer than 32 may look red.
    int carAtEdges = 0;
    for (int x = 0; x < picture.width; ++x)
        carAtEdges +=
            LooksLikeTheCar(At(picture, x, 2)) + LooksLikeTheCar(At(picture, x, picture.height - 3));
    EXPECT_LT(carAtEdges, picture.width / 20) << "red fills the picture, not just its centre";
}

// One glowing red square facing the camera, its normals towards it, wound one way or the other and
// maybe mirrored: the window skips back faces, and none of these may go missing.
// Fills (drawn without the atlas) and text (read from it) both land over the drawn scene, whatever
// buffers the scene left bound.
TEST_F(RenderTest, TheHudsFillsAndTextAreDrawnOverTheScene) {
    OPEN_WINDOW_OR_SKIP(front, 640, 360);
    Build([] { window::BuildDemoScene(); });
    Step(5);
    window::Picture picture = ShootPicture(*front, "hud-over-scene.png");
    // Must match the size the window was opened with, because the widgets' rectangles are worked
    // out against it and then used as pixel positions.
    const engine::Vector2 screen{640, 360};
    auto rectOf = [&](const char* path) {
        return window::ScreenRectOf(
            *engine::HeadlessRuntime::FindPath(path)->GetComponent<engine::RectTransform>(), screen);
    };
    const window::ScreenRect fill = rectOf("HUD/Nitro/NitroFill");
    // Samples a fifth of the way in from the left at mid height, clear of the rectangle's border:
    // a fill from 50 to 150 is read at x = 70.
    const Rgb nitro = At(picture, static_cast<int>(fill.left + fill.Width() * 0.2f),
                         static_cast<int>((fill.top + fill.bottom) * 0.5f));
    // A tolerance of 0.02 is about five steps of 255, so scene colours showing through the fill
    // would fail the check.
    EXPECT_NEAR(nitro.r, 0.2f, 0.02f);
    EXPECT_NEAR(nitro.g, 0.75f, 0.02f);
    EXPECT_NEAR(nitro.b, 1.0f, 0.02f);
    const window::ScreenRect text = rectOf("HUD/Coins/CoinText");
    int inTextColour = 0;
    for (int y = static_cast<int>(text.top); y < static_cast<int>(text.bottom); ++y) {
        for (int x = static_cast<int>(text.left); x < static_cast<int>(text.right); ++x) {
            const Rgb c = At(picture, x, y);
            // Counts only pixels close to the full text colour, since the edges of letters blend
            // with what lies behind them.
            inTextColour += c.r > 0.95f && std::abs(c.g - 0.9f) < 0.03f && std::abs(c.b - 0.45f) < 0.03f;
        }
    }
    EXPECT_GT(inTextColour, 40) << "the coin count's text in " << PicturePath("hud-over-scene.png");
    // The text is read from the texture alone: the atlas's own pixels, megabytes of them, are gone.
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
    EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
}

TEST_F(RenderTest, ASurfaceFacingTheCameraIsDrawnWhateverItsWindingOrMirroring) {
    OPEN_WINDOW_OR_SKIP(front, 160, 120);
    // The same two triangles, listed in opposite directions: 0, 1, 2 becomes 0, 2, 1.
    const std::vector<uint32_t> windings[] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
    for (const std::vector<uint32_t>& winding : windings) {
        // A negative x scale reverses the winding as the camera sees it, so the four combinations
        // give each apparent winding twice, once from the indices and once from the mirroring.
        for (float mirror : {1.0f, -1.0f}) {
            SCOPED_TRACE(testing::Message()
                         << "winding " << winding[1] << winding[2] << ", mirror " << mirror);
            auto square = std::make_shared<engine::Mesh>();
            square->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
            // The normals point along -z because the camera stands at z = -4.
            square->normals.assign(4, {0, 0, -1});
            square->indices = winding;
            auto red = engine::Material::Make("Red", {1, 0, 0, 1});
            // The glow keeps the square red whatever light reaches it, so a failure points to a
            // missing surface and not to a dark one.
            red->emissionColor = {0.8f, 0, 0, 1};
            red->EnableKeyword("_EMISSION");
            Build([&] {
                engine::GameObject* shown =
                    engine::CreateRendered("Square", nullptr, square, {0, 0, 0}, {0, 0, 0}, red);
                shown->transform().SetLocalScale({mirror, 1, 1});
                engine::GameObject* rig = engine::GameObject::Create("Camera");
                rig->AddComponent<engine::Camera>();
                rig->transform().SetPosition({0, 0, -4});
                rig->transform().LookAt({0, 0, 0});
            });
            Step(1);
            front->Draw();
            window::Picture picture = front->Capture();
            // The camera looks at the origin, where the square is centred, so the middle pixel
            // must fall on it.
            const Rgb c = At(picture, picture.width / 2, picture.height / 2);
            EXPECT_TRUE(LooksLikeTheCar(c)) << c.r << " " << c.g << " " << c.b;
        }
    }
}

// The disc is drawn apart from the sky dome: it must show where the sun is, over the sky's colour,
// and stay hidden behind what stands in front of it.
TEST_F(RenderTest, TheSunsDiscShowsWhereTheSunIsUnlessSomethingStandsInFront) {
    OPEN_WINDOW_OR_SKIP(front, 160, 120);
    // Normalised so that it can be scaled into a distance later: (0.3, 0.4, 1) becomes about
    // (0.27, 0.36, 0.89).
    const engine::Vector3 towardsSun = engine::Vector3{0.3f, 0.4f, 1}.Normalized();
    // The setting holds the direction the light travels, hence the minus sign. It is set once and
    // both passes of the loop depend on it.
    engine::RenderSettings::Current().sunDirection = -towardsSun;
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "a red square in front" : "open sky");
        Build([&] {
            engine::GameObject* rig = engine::GameObject::Create("Camera");
            auto* camera = rig->AddComponent<engine::Camera>();
            camera->background = {0.2f, 0.4f, 0.8f, 1};
            // Facing the sun puts its disc on the centre pixel, the one sampled below.
            rig->transform().LookAt(towardsSun);
            if (blocked) {
                auto red = engine::Material::Make("Red", {1, 0, 0, 1});
                red->emissionColor = {0.8f, 0, 0, 1};
                red->EnableKeyword("_EMISSION");
                // Stands five units along the line to the sun, at about (1.34, 1.79, 4.47), so it
                // covers the centre of the view.
                engine::CreateRendered("Square", nullptr, engine::Mesh::Box({2, 2, 0.1f}), towardsSun * 5.0f,
                                       {0, 0, 0}, red);
            }
        });
        Step(1);
        front->Draw();
        window::Picture picture = front->Capture();
        const Rgb centre = At(picture, picture.width / 2, picture.height / 2);
        // A pixel near the corner, away from both the disc and the box, so the sky's own colour is
        // checked in both passes.
        const Rgb corner = At(picture, 4, 4);
        if (blocked) {
            EXPECT_TRUE(LooksLikeTheCar(centre)) << centre.r << " " << centre.g << " " << centre.b;
        } else {
            // White where the disc is; the sky and the sun's glow alone stay bluish.
            EXPECT_TRUE(centre.r > 0.97f && centre.g > 0.97f && centre.b > 0.97f)
                << centre.r << " " << centre.g << " " << centre.b;
        }
        EXPECT_GT(corner.b, corner.r + 0.1f) << "the sky away from the sun: " << corner.r << " " << corner.b;
    }
}

// A fade at full black hides every pixel of the scene, so the scene is not drawn at all; once the fade
// lets it through, it is drawn again.
TEST_F(RenderTest, UnderAFadeAtFullBlackTheSceneIsNotDrawn) {
    OPEN_WINDOW_OR_SKIP(front, 320, 180);
    // Set while the scene is built and kept, so that the fade's alpha can be changed later without
    // rebuilding anything.
    engine::Image* fade = nullptr;
    Build([&] {
        window::BuildDemoScene();
        engine::GameObject* canvas = engine::GameObject::Create("FadeCanvas");
        // A high sorting order puts the fade over canvases with a lower one, so the black covers
        // the interface as well as the scene.
        canvas->AddComponent<engine::Canvas>()->sortingOrder = 100;
        canvas->AddComponent<engine::RectTransform>()->Stretch();
        engine::GameObject* fader = engine::GameObject::Create("Fader", canvas);
        fader->AddComponent<engine::RectTransform>()->Stretch();
        fade = fader->AddComponent<engine::Image>();
        fade->color = engine::Color::Black();
    });
    Step(1);
    front->Draw();
    // Only the scene's draw calls are counted here; the fade itself must still be drawn, which the
    // black centre pixel confirms.
    EXPECT_EQ(front->sceneStats().drawCalls, 0);
    const Rgb centre = At(front->Capture(), 160, 90);
    // The limit allows two steps of 255 over the three channels together, 0.0078, but not three,
    // 0.0118.
    EXPECT_LT(centre.r + centre.g + centre.b, 0.01f);

    // No Step comes between this change and the next Draw, so the choice to skip the scene has to
    // be made afresh from the fade's colour at each draw.
    fade->color = {0, 0, 0, 0.5f};
    front->Draw();
    EXPECT_GT(front->sceneStats().drawCalls, 0);
    EXPECT_GT(DistinctColours(front->Capture()), 100u) << "the scene should show through the half fade";
}

TEST_F(RenderTest, ClickOnTheDialogButtonReachesItsHandlerAndNotTheWidgetsUnderTheDialog) {
    OPEN_WINDOW_OR_SKIP(front, 640, 360);
    window::DemoScene scene;
    Build([&] { scene = window::BuildDemoScene({.dialog = true}); });
    int next = 0, pause = 0;
    scene.nextButton->onClick.AddListener([&] { ++next; });
    auto* pauseButton = engine::HeadlessRuntime::FindPath("HUD/PauseButton")->GetComponent<engine::Button>();
    pauseButton->onClick.AddListener([&] { ++pause; });
    front->Draw();
    window::Picture picture = front->Capture();
    std::string problem;
    ASSERT_TRUE(window::WritePng(PicturePath("dialog.png"), picture, problem)) << problem;

    // Taken from the window itself, so that layout and mouse positions share one coordinate space.
    engine::Vector2 screen{static_cast<float>(front->width()), static_cast<float>(front->height())};
    auto centreOf = [&](engine::GameObject& object) {
        window::ScreenRect rect = window::ScreenRectOf(*object.GetComponent<engine::RectTransform>(), screen);
        return engine::Vector2{(rect.left + rect.right) * 0.5f, (rect.top + rect.bottom) * 0.5f};
    };
    engine::Vector2 button = centreOf(*scene.nextButton->gameObject());
    Rgb face = At(picture, static_cast<int>(button.x) - 40, static_cast<int>(button.y));
    // Compares green with red instead of with a fixed value, so the exact shade is free: green of
    // 0.7 passes against red of 0.3, as the limit is then 0.45.
    EXPECT_GT(face.g, face.r * 1.5f) << "the green Next button is not drawn where its layout puts it";

    // Queues the press and the release together; a single PollEvents call must turn the pair into
    // one click.
    auto click = [](engine::Vector2 at) {
        Push(Button(SDL_MOUSEBUTTONDOWN, at));
        Push(Button(SDL_MOUSEBUTTONUP, at));
    };
    click(button);
    ASSERT_TRUE(front->PollEvents());
    EXPECT_EQ(next, 1);
    // The pause button lies under the dialog's shade, which takes the tap.
    click(centreOf(*pauseButton->gameObject()));
    front->PollEvents();
    EXPECT_EQ(pause, 0);
    // Still one: the second tap must not reach the Next button either.
    EXPECT_EQ(next, 1);
}

TEST_F(RenderTest, TypingIntoATappedTextFieldGoesThroughItsLimitAndEndsWithEnter) {
    OPEN_WINDOW_OR_SKIP(front, 640, 360);
    engine::InputField* field = nullptr;
    Build([&] {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* box = engine::GameObject::Create("Name", canvas);
        // No position is set, and the test relies on the box then lying at the window's centre,
        // where the tap below lands.
        box->AddComponent<engine::RectTransform>()->sizeDelta = {400, 80};
        box->AddComponent<engine::Image>();
        field = box->AddComponent<engine::InputField>();
        field->characterLimit = 2;
    });
    // Keeps each reported text, so an edit that ended twice would show up as a second entry.
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    engine::Vector2 centre{front->width() * 0.5f, front->height() * 0.5f};
    Push(Button(SDL_MOUSEBUTTONDOWN, centre));
    Push(Button(SDL_MOUSEBUTTONUP, centre));
    for (int frame = 0; frame < 3; ++frame) {  // the edit box opens, then takes the keyboard
        front->PollEvents();
        front->Draw();
    }
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // SDL carries typed text in a fixed array inside the event; the bounded print keeps it
    // terminated. Three letters are sent against a limit of two, so "Ann" must arrive as "An".
    std::snprintf(typed.text.text, sizeof(typed.text.text), "Ann");
    Push(typed);
    front->PollEvents();
    front->Draw();
    EXPECT_EQ(field->text(), "An");

    Push(KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN));
    front->PollEvents();
    front->Draw();
    EXPECT_EQ(ended, std::vector<std::string>{"An"});
}

TEST_F(RenderTest, F3ShowsWhereTheFrameGoesAndHidesItAgain) {
    OPEN_WINDOW_OR_SKIP(front, 320, 180);
    window::DemoScene scene;
    Build([&] { scene = window::BuildDemoScene(); });
    Push(KeyDown(SDL_SCANCODE_F3, SDLK_F3));
    front->PollEvents();
    ASSERT_TRUE(front->profileShown());
    // The figures appear once half a second of frames has been averaged.
    for (int frame = 0; frame < 2000 && front->profiler().FramesPerSecond() == 0; ++frame) {
        Step(1);
        front->Draw();
        front->Present();
        front->PollEvents();
    }
    for (auto pass : {window::FramePass::Shadows, window::FramePass::Opaque, window::FramePass::Sky,
                      window::FramePass::Interface})
        EXPECT_GT(front->profiler().Milliseconds(pass), 0) << window::FramePassName(pass);
    // Where the driver counts fragments, the scene's surfaces and the HUD shade some.
    for (auto pass : {window::FramePass::Opaque, window::FramePass::Interface}) {
        // A negative count means that no fragment figure is available, and then there is nothing
        // to check.
        if (front->profiler().Fragments(pass) >= 0) {
            EXPECT_GT(front->profiler().Fragments(pass), 0) << window::FramePassName(pass);
        }
    }

    Push(KeyDown(SDL_SCANCODE_F3, SDLK_F3));
    front->PollEvents();
    EXPECT_FALSE(front->profileShown());
}

// The probe window opens and closes in a block of its own first, so a machine that cannot open one
// skips the test before RunWindowed would fail it.
TEST_F(RenderTest, ScreenshotRunWritesThePictureOfTheLastFrame) {
    { OPEN_WINDOW_OR_SKIP(probe, 64, 64); }
    window::DemoScene scene;
    Build([&] { scene = window::BuildDemoScene(); });
    window::WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.screenshotPath = PicturePath("run.png").string();
    options.screenshotFrames = 3;
    // Clears away a picture from an earlier run, which could otherwise be loaded below and hide
    // that nothing was written.
    std::filesystem::remove(options.screenshotPath);
    long long before = engine::Time::FrameCount();
    ASSERT_EQ(window::RunWindowed({&runtime(), &headless().clock(), nullptr}, options), 0);
    // Compared as a difference, because the frame counter need not stand at zero when the run
    // begins.
    EXPECT_EQ(engine::Time::FrameCount() - before, 3);
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds, which the pixel helpers'
    // four-byte steps rely on; `channels` receives the file's own number.
    stbi_uc* pixels = stbi_load(options.screenshotPath.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "not a readable PNG";
    // Copies 320 * 180 * 4 = 230400 bytes into the picture, which lets stb's buffer be freed
    // straight away.
    window::Picture picture{width, height, std::vector<uint8_t>(pixels, pixels + width * height * 4)};
    stbi_image_free(pixels);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 180);
    EXPECT_GT(DistinctColours(picture), 200u);
}

TEST(WindowFallbackTest, WithoutAGlCapableDriverThereIsAReasonAndNoWindow) {
    // SDL's dummy video driver starts without a display but offers no OpenGL, so opening has to
    // fail at that point and name it as the reason.
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    EXPECT_FALSE(window::CanOpenWindow());
    std::string problem;
    window::WindowOptions options;
    options.mute = true;
    EXPECT_EQ(window::FrontEnd::Open(options, problem), nullptr);
    EXPECT_NE(problem.find("OpenGL"), std::string::npos) << problem;
}

TEST(WindowFallbackTest, WithoutADesktopSessionTheGameStaysHeadless) {
    // All three variables matter: either display variable could lead to a desktop session, and a
    // driver chosen by name could work without one.
    ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    ScopedEnvironment x11("DISPLAY", nullptr);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_FALSE(window::CanOpenWindow());
}

}  // namespace
