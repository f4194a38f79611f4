/*
 * Runs the game's own scenes behind a window and checks both directions: what is drawn, by
 * counting pixels in pictures of it, and what is clicked or typed, by pushing events into SDL's
 * queue. The fixture registers the scenes and offers shortcuts into level 1, in a vehicle or on
 * foot. A test then steps the game, takes a picture or sends input, and looks up objects by path
 * in the live scene. The last group repeats its checks at several window sizes to see that the ad
 * banner overlaps no widget.
 */
#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/window/Overlays.h"
#include "app/window/Screenshot.h"
#include "app/window/WidgetPainter.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/time/Time.h"
#include "engine/ui/UserInterface.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SceneTable.h"
#include "game/gameplay/GameManager.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "scenes/BuildList.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/gameplay/Vehicles.h"
#include "support/GameFixture.h"
#include "support/window/WindowTestSupport.h"

namespace {

namespace paths = scenes::gameplay_scene::paths;

// Time enough for the countdown to end and the placed vehicle to settle on its wheels.
constexpr int kSettleFrames = 240;

class RealGameWindowTest : public GameTest {
  protected:
    RealGameWindowTest() { scenes::RegisterBuildList(runtime()); }

    // Career level 1 with vehicle 1 already at the ramp's start, as after Next.
    void StartLevelOneInVehicleOne() {
        // The prefs and GameManager's static fields are set before the load, so that the scene
        // finds them when it starts.
        engine::Prefs::SetInt(core::keys::mode_is, 0);
        engine::Prefs::SetInt(core::keys::selected_level_is, 1);
        GameManager::VehicleNum = 1;
        GameManager::from_next = true;
        runtime().scenes().LoadScene(core::GamePlayScene);
        Step(kSettleFrames);
    }

    // A fresh level 1, on foot at the start.
    void StartLevelOneOnFoot() {
        // Sets only the prefs; VehicleNum and from_next keep the values they have, so a call after
        // the other helper would not give the same start.
        engine::Prefs::SetInt(core::keys::mode_is, 0);
        engine::Prefs::SetInt(core::keys::selected_level_is, 1);
        runtime().scenes().LoadScene(core::GamePlayScene);
        Step(kSettleFrames);
    }

    // The character walks into vehicle n's area, which opens its pop-up.
    void WalkIntoArea(int number) {
        auto* walker = engine::HeadlessRuntime::FindPath(paths::OnFootCharacter)
                           ->GetComponent<platform::vehicle::OnFootCharacter>();
        // Moves the character straight onto the area; the frames after it let the game notice the
        // overlap and open the pop-up.
        walker->Teleport(
            engine::HeadlessRuntime::FindPath(paths::VehicleArea(number))->transform().Position(), 0);
        Step(3);
        // A failed ASSERT leaves only this helper, not the test that called it, so further
        // failures may follow this one.
        ASSERT_TRUE(Shown(paths::VehiclePopUp));
    }

    // Goes through the interface layer without any window event, for steps where the click itself
    // is not being tested; Click goes the whole way through SDL.
    static void Tap(std::string_view path) {
        engine::GameObject* object = engine::HeadlessRuntime::FindPath(path);
        ASSERT_NE(object, nullptr) << path;
        engine::UserInterface::TapResult tapped = engine::UserInterface::Tap(*object);
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.error;
    }

    // Presses and releases the mouse over the widget's middle, through the window's own event queue.
    static void Click(window::FrontEnd& front, std::string_view path) {
        engine::GameObject* object = engine::HeadlessRuntime::FindPath(path);
        ASSERT_NE(object, nullptr) << path;
        engine::Vector2 screen{static_cast<float>(front.width()), static_cast<float>(front.height())};
        // Worked out for the window's present size and in its own coordinates, so the middle of
        // the rectangle can go straight into the event.
        window::ScreenRect rect =
            window::ScreenRectOf(*object->GetComponent<engine::RectTransform>(), screen);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = static_cast<Sint32>((rect.left + rect.right) * 0.5f);
            event.button.y = static_cast<Sint32>((rect.top + rect.bottom) * 0.5f);
            // SDL copies the event into its queue, so the local one may go out of scope; the
            // PollEvents call after the loop handles press and release together.
            SDL_PushEvent(&event);
        }
        ASSERT_TRUE(front.PollEvents());
    }

    // False for a missing object as well as a hidden one, so expecting false says nothing about
    // whether the path exists.
    static bool Shown(std::string_view path) {
        engine::GameObject* object = engine::HeadlessRuntime::FindPath(path);
        return object != nullptr && object->activeInHierarchy();
    }
};

// Compares each channel's share of the sum. Paint (0.8, 0.2, 0.2) has shares of 0.67, 0.17 and
// 0.17; a shaded pixel (0.4, 0.1, 0.1) has the same and matches, while grey has 0.33 each and does
// not. The point has to lie inside the picture, and the paint must not be black, as its sum is a
// divisor.
bool NearPaint(const window::Picture& picture, int x, int y, engine::Color paint) {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
    float r = picture.pixels[i] / 255.0f, g = picture.pixels[i + 1] / 255.0f,
          b = picture.pixels[i + 2] / 255.0f;
    // Lit or in shade the body keeps its hue: compare channel ratios, not brightness.
    float sum = r + g + b, paintSum = paint.r + paint.g + paint.b;
    // Near black the shares are mostly rounding noise, and at black itself the sum would be a zero
    // divisor. The limit is an average of about 13 out of 255 per channel.
    if (sum < 0.15f)
        return false;
    return std::abs(r / sum - paint.r / paintSum) < 0.08f && std::abs(g / sum - paint.g / paintSum) < 0.08f &&
           std::abs(b / sum - paint.b / paintSum) < 0.08f;
}

TEST_F(RealGameWindowTest, LevelOneShowsTheScenePlacedVehicleNearTheMiddle) {
    OPEN_WINDOW_OR_SKIP(front, 640, 360);
    StartLevelOneInVehicleOne();
    window::Picture picture = ShootPicture(*front, "real-level.png");

    std::set<uint32_t> colours;
    // Steps 28 bytes, which is every seventh pixel, or about 32,900 samples at 640x360. Red, green
    // and blue are packed into one number so that the set counts distinct colours; alpha is left
    // out.
    for (size_t i = 0; i + 2 < picture.pixels.size(); i += 4 * 7)
        colours.insert(picture.pixels[i] << 16 | picture.pixels[i + 1] << 8 | picture.pixels[i + 2]);
    EXPECT_GT(colours.size(), 500u) << "the picture is nearly blank: " << PicturePath("real-level.png");

    const engine::Color paint = scenes::gameplay_scene::VehiclePaint(1);
    int body = 0, total = 0;
    // Looks only at the middle, where the vehicle should be: at 640x360 these are rows 162 to 287
    // and columns 224 to 415. Of those 24,192 pixels more than 2,419 have to be in its paint.
    for (int y = picture.height * 9 / 20; y < picture.height * 4 / 5; ++y) {
        for (int x = picture.width * 7 / 20; x < picture.width * 13 / 20; ++x) {
            body += NearPaint(picture, x, y, paint);
            ++total;
        }
    }
    EXPECT_GT(body, total / 10) << "vehicle 1's paint is missing from the middle of "
                                << PicturePath("real-level.png");
}

TEST_F(RealGameWindowTest, PauseButtonOpensTheDialogAndResumeClosesItThroughWindowClicks) {
    OPEN_WINDOW_OR_SKIP(front, 1280, 720);
    StartLevelOneInVehicleOne();
    ASSERT_FALSE(Shown(paths::PauseDialogue));

    front->Draw();
    Click(*front, paths::PauseButton);
    // Click has already handled the event; this frame gives the game the chance to react to it.
    Step();
    ASSERT_TRUE(Shown(paths::PauseDialogue)) << "the pause button's click did not open the dialog";
    ShootPicture(*front, "real-dialog.png");

    Click(*front, paths::ResumeButton);
    Step();
    EXPECT_FALSE(Shown(paths::PauseDialogue)) << "Resume's click did not close the dialog";
}

// Queues press and release together, so one PollEvents call sees the whole stroke and the key is
// not left held.
void PushKey(SDL_Scancode code) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = code;
        SDL_PushEvent(&event);
    }
}

TEST_F(RealGameWindowTest, TheControlsOverlayHoldsTheGameKeepsItsPressesAndTheBackKeyClosesIt) {
    OPEN_WINDOW_OR_SKIP(front, 1280, 720);
    StartLevelOneInVehicleOne();
    window::SimulationPacer pacer;
    const window::WindowRun run{&runtime(), &headless().clock()};
    // Plays the part of the window's main loop: handle the events, then run as many frames as the
    // pacer grants for a sixtieth of a second. How many that is while the overlay shows is what
    // this test is about.
    auto play = [&](int drawings) {
        for (int i = 0; i < drawings; ++i) {
            ASSERT_TRUE(front->PollEvents());
            window::RunSimulationFrames(run, window::FramesDue(pacer, *front, run, 1.0 / 60));
        }
    };
    auto clock = [] {
        return engine::HeadlessRuntime::FindPath(paths::TimerLabel)->GetComponent<engine::Text>()->text;
    };

    PushKey(SDL_SCANCODE_F1);
    play(1);
    ASSERT_TRUE(front->helpShown());
    const std::string shown = clock();
    const double gameTime = engine::Time::TimeSinceLevelLoad();
    // Three seconds' worth of drawings, enough for the timer's label to change if the game were
    // still running.
    play(180);
    EXPECT_EQ(clock(), shown);
    EXPECT_EQ(engine::Time::TimeSinceLevelLoad(), gameTime);
    front->Draw();
    // A press that was merely put off instead of dropped would come out in the later check, once
    // the overlay is closed.
    Click(*front, paths::PauseButton);
    play(1);
    EXPECT_FALSE(Shown(paths::PauseDialogue)) << "a click under the overlay reached the game";

    PushKey(SDL_SCANCODE_ESCAPE);
    play(1);
    EXPECT_FALSE(front->helpShown());
    play(120);
    EXPECT_FALSE(Shown(paths::PauseDialogue)) << "the Esc that closed the overlay paused the game too";
    // The 120 drawings of 1/60 s make the 2 seconds; making up for the 180 held ones would give
    // about 5. The tolerance of 0.05 is three frames, which leaves room for one run while Esc is
    // handled.
    EXPECT_NEAR(engine::Time::TimeSinceLevelLoad(), gameTime + 2, 0.05);  // no catching up on the wait
    EXPECT_NE(clock(), shown);
}

// The share of the rectangle's pixels in the vehicle's paint.
float PaintShare(const window::Picture& picture, const window::ScreenRect& rect, engine::Color paint) {
    int matching = 0, total = 0;
    // Edges are cut to whole pixels. The rectangle has to lie inside the picture, as NearPaint
    // does not check its point; an empty one gives a share of 0 instead of a division by zero.
    for (int y = static_cast<int>(rect.top); y < static_cast<int>(rect.bottom); ++y) {
        for (int x = static_cast<int>(rect.left); x < static_cast<int>(rect.right); ++x) {
            matching += NearPaint(picture, x, y, paint);
            ++total;
        }
    }
    return total > 0 ? static_cast<float>(matching) / static_cast<float>(total) : 0.0f;
}

TEST_F(RealGameWindowTest, TheVehiclePopUpShowsThePictureOfTheVehicleWhoseAreaWasEntered) {
    OPEN_WINDOW_OR_SKIP(front, 1280, 720);
    // Each turn loads the level afresh, and each vehicle's paint serves as the wrong one for the
    // other, so a pop-up stuck on a single picture fails one of the turns.
    for (int number : {1, 3}) {
        SCOPED_TRACE("vehicle " + std::to_string(number));
        StartLevelOneOnFoot();
        WalkIntoArea(number);
        const std::string name = "popup-vehicle-" + std::to_string(number) + ".png";
        window::Picture picture = ShootPicture(*front, name);
        engine::GameObject* image =
            engine::HeadlessRuntime::FindPath(std::string(paths::BlueprintValuePanel) + "/CarImage");
        ASSERT_NE(image, nullptr);
        window::ScreenRect rect =
            window::ScreenRectOf(*image->GetComponent<engine::RectTransform>(),
                                 {static_cast<float>(front->width()), static_cast<float>(front->height())});
        EXPECT_GT(PaintShare(picture, rect, scenes::gameplay_scene::VehiclePaint(number)), 0.1f)
            << "no vehicle in its paint in the pop-up's picture: " << PicturePath(name);
        EXPECT_LT(PaintShare(picture, rect, scenes::gameplay_scene::VehiclePaint(number == 1 ? 3 : 1)), 0.02f)
            << "the picture shows another vehicle: " << PicturePath(name);
    }
}

struct WindowSize {
    const char* name;
    int width, height;
};

void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.name;
}

// The parameter comes through WithParamInterface because RealGameWindowTest already has
// GoogleTest's Test as a base; TestWithParam would bring in a second one.
class BannerLayoutTest : public RealGameWindowTest, public ::testing::WithParamInterface<WindowSize> {
  protected:
    // Every widget drawn now whose rectangle shares area with the banner's, by where it is drawn.
    static std::vector<std::string> UnderTheBanner(window::FrontEnd& front) {
        const float width = static_cast<float>(front.width()), height = static_cast<float>(front.height());
        const platform::ads::Banner* banner = nullptr;
        // Keeps the first banner found and passes over other kinds of ad, for which the cast gives
        // null.
        for (const auto& ad : platform::ads::AdService::Instance().AdsOnScreen())
            banner = banner != nullptr ? banner : dynamic_cast<const platform::ads::Banner*>(ad.get());
        // Returns a message instead of an empty list, so that a missing banner fails the IsEmpty
        // check.
        if (banner == nullptr)
            return {"no banner on screen"};
        const window::ScreenRect ad = window::BannerRect(*banner, width, height);
        std::vector<std::string> covered;
        if (ad.left < 0 || ad.top < 0 || ad.right > width || ad.bottom > height)
            covered.push_back("the banner itself is off the screen");
        for (const window::WidgetDraw& draw : window::CollectWidgets({width, height}, nullptr)) {
            const window::ScreenRect& r = draw.rect;
            // On each axis the overlap is the smaller far edge less the larger near edge, and both
            // have to exceed half a pixel. Spans of 0 to 100 and 99.8 to 150 share 0.2, which
            // counts as touching, not covering.
            if (std::min(r.right, ad.right) - std::max(r.left, ad.left) > 0.5f &&
                std::min(r.bottom, ad.bottom) - std::max(r.top, ad.top) > 0.5f)
                covered.push_back(draw.text.empty() ? draw.sprite : draw.text);
        }
        return covered;
    }

    // Takes the picture before the check, so that a failure has one to look at; the window's name
    // and the state keep the files apart.
    void ExpectNothingUnderTheBanner(window::FrontEnd& front, const std::string& state) {
        ShootPicture(front, std::string("banner-") + GetParam().name + "-" + state + ".png");
        EXPECT_THAT(UnderTheBanner(front), ::testing::IsEmpty()) << state;
    }
};

TEST_P(BannerLayoutTest, TheBannerCoversNoWidgetOnFootInThePopUpDrivingOrPaused) {
    OPEN_WINDOW_OR_SKIP(front, GetParam().width, GetParam().height);
    // One continuous session: each state is reached from the one before it, so the order of these
    // steps is fixed.
    StartLevelOneOnFoot();
    ExpectNothingUnderTheBanner(*front, "on-foot");
    WalkIntoArea(1);
    ExpectNothingUnderTheBanner(*front, "popup");
    Tap(paths::PopUpPlayButton);
    Step(kSettleFrames);
    ExpectNothingUnderTheBanner(*front, "driving");
    Tap(paths::PauseButton);
    // Pausing asks for a new banner, which takes the network a second to load.
    Step(90);
    ASSERT_TRUE(Shown(paths::PauseDialogue));
    ExpectNothingUnderTheBanner(*front, "paused");
}

// The name ends up in both the test's name and the picture's file name, so it has to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(WindowSizes, BannerLayoutTest,
                         ::testing::Values(WindowSize{"Portrait800x1280", 800, 1280},
                                           WindowSize{"Landscape1280x720", 1280, 720},
                                           WindowSize{"Landscape2560x1440", 2560, 1440}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
