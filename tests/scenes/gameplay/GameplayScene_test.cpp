/*
 * Loads the gameplay scene as the game does and checks it from wiring to play: the references
 * GameManager needs, the objects found by ramp or vehicle number, then walking, choosing, buying,
 * driving and reviving. Tests act through axes, taps and teleports, step the headless runtime, and
 * read the result from scene paths, preferences, labels and the log. Preferences that affect
 * loading are set before LoadGameplay. The last fixture points the game at a copy of the assets
 * with one broken course, to show that a refusal stops that level and not the others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Rendering.h"
#include "engine/time/Time.h"
#include "engine/ui/UserInterface.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/props/play_fx.h"
#include "platform/touch_input/TouchInput.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/assets/Assets.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/gameplay/SelectionArea.h"
#include "scenes/levels/CourseBuilder.h"
#include "scenes/play/CourseAutopilot.h"
#include "scenes/play/Play.h"

using engine::GameObject;
using engine::Vector3;
namespace keys = core::keys;
namespace paths = scenes::gameplay_scene::paths;

namespace {

// Call this only once a scene with a manager has loaded: the expectation records a null but does
// not return, and the pointer is dereferenced next. It is looked up each time because a reload
// brings a new manager.
GameManager& Manager() {
    GameManager* manager = GameManager::instance.Value().Get();
    EXPECT_NE(manager, nullptr);
    return *manager;
}

// The size must match exactly and each entry must be set, so a list of the right length with a
// hole in it still fails.
bool AllSet(const GameManager::ObjectList& objects, size_t count) {
    if (objects.size() != count)
        return false;
    for (const auto& object : objects) {
        if (!object)
            return false;
    }
    return true;
}

using GameplaySceneTest = RealScenesTest;

// The steady clock does not jump when the system time is adjusted, so the difference is real
// elapsed time.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Loads the scene directly instead of through LoadGameplay, so that the build and the first frame
// can be timed apart. The times are printed and the build time recorded, but neither has a limit
// that could fail the test.
TEST_F(GameplaySceneTest, BuildsWithEveryReferenceTheLevelReadsSet) {
    auto started = std::chrono::steady_clock::now();
    runtime().scenes().LoadScene(core::GamePlayScene);
    const double build = MillisecondsSince(started);
    started = std::chrono::steady_clock::now();
    Step();
    const double firstFrame = MillisecondsSince(started);
    std::printf("[ measure  ] gameplay scene: built and woken in %.1f ms, first frame %.1f ms\n", build,
                firstFrame);
    RecordProperty("gameplay_scene_build_ms", std::to_string(build));
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();

    // Race mode's fields (environments, race manager and panels) and the magnet's coin detectors are
    // left out: this scene plays the career only.
    struct Field {
        const char* name;
        // A predicate and not a pointer to the field, because the fields differ in type: handles,
        // lists, assets and numbers each need their own test of being set.
        std::function<bool(const GameManager&)> set;
    };
    const Field fields[] = {
        {"CanvasMain", [](const GameManager& m) { return bool(m.CanvasMain); }},
        {"canvas_main", [](const GameManager& m) { return bool(m.canvas_main); }},
        {"GeneralUI", [](const GameManager& m) { return bool(m.GeneralUI); }},
        {"GameEconomyText", [](const GameManager& m) { return bool(m.GameEconomyText); }},
        {"ThirdPersonControls", [](const GameManager& m) { return bool(m.ThirdPersonControls); }},
        {"ThirdPersonCamera", [](const GameManager& m) { return bool(m.ThirdPersonCamera); }},
        {"ThirdPersonCharacter", [](const GameManager& m) { return bool(m.ThirdPersonCharacter); }},
        {"VehicleControls", [](const GameManager& m) { return bool(m.VehicleControls); }},
        {"VehicleCamera", [](const GameManager& m) { return bool(m.VehicleCamera); }},
        {"SelectionVehicles", [](const GameManager& m) { return bool(m.SelectionVehicles); }},
        {"SelectionVehiclesObjects", [](const GameManager& m) { return bool(m.SelectionVehiclesObjects); }},
        {"OneToTenNumbersVehic", [](const GameManager& m) { return AllSet(m.OneToTenNumbersVehic, 10); }},
        {"Ramps", [](const GameManager& m) { return m.Ramps && m.Ramps->ChildCount() == 20; }},
        {"SelectionRampObjects",
         [](const GameManager& m) {
             // One child per ramp, as a ramp's entry is found at index ramp - 1; a missing one
             // would shift those after it.
             return m.SelectionRampObjects && m.SelectionRampObjects->ChildCount() == 20;
         }},
        {"ConfiguredVehicles",
         [](const GameManager& m) {
             return m.ConfiguredVehicles && m.ConfiguredVehicles->ChildCount() == 10;
         }},
        {"Start321AnimationObject", [](const GameManager& m) { return bool(m.Start321AnimationObject); }},
        {"Reward_panel_level_complete",
         [](const GameManager& m) { return bool(m.Reward_panel_level_complete); }},
        {"TimeGO", [](const GameManager& m) { return bool(m.TimeGO); }},
        {"CheckePointPassSound", [](const GameManager& m) { return m.CheckePointPassSound != nullptr; }},
        {"CheckPointPassingPoints", [](const GameManager& m) { return m.CheckPointPassingPoints > 0; }},
        {"OnParkingPoints", [](const GameManager& m) { return m.OnParkingPoints > 0; }},
        {"audioManager", [](const GameManager& m) { return bool(m.audioManager); }},
        {"audioManager5", [](const GameManager& m) { return AllSet(m.audioManager5, 5); }},
        {"pointAnimationObject", [](const GameManager& m) { return bool(m.pointAnimationObject); }},
        {"GamePointsText", [](const GameManager& m) { return bool(m.GamePointsText); }},
        {"time_taken", [](const GameManager& m) { return bool(m.time_taken); }},
        {"randomcoins", [](const GameManager& m) { return bool(m.randomcoins); }},
        {"level_number_text", [](const GameManager& m) { return bool(m.level_number_text); }},
        {"collectable_text", [](const GameManager& m) { return bool(m.collectable_text); }},
        {"skyboxes", [](const GameManager& m) { return m.skyboxes.size() >= 6; }},
        {"audio_play", [](const GameManager& m) { return bool(m.audio_play); }},
        {"_startText", [](const GameManager& m) { return bool(m._startText); }},
        {"thingstooff",
         [](const GameManager& m) {
             // The emptiness check is needed because AllSet is given the list's own size here and
             // would pass an empty list.
             return !m.thingstooff.empty() && AllSet(m.thingstooff, m.thingstooff.size());
         }},
        {"respawnSound", [](const GameManager& m) { return m.respawnSound != nullptr; }},
        {"respawnTextObject", [](const GameManager& m) { return bool(m.respawnTextObject); }},
        {"speedText", [](const GameManager& m) { return bool(m.speedText); }},
        {"timerSlider", [](const GameManager& m) { return bool(m.timerSlider); }},
        {"timerTxt", [](const GameManager& m) { return bool(m.timerTxt); }},
        {"gameTime", [](const GameManager& m) { return m.gameTime > 0; }},
        {"coinui", [](const GameManager& m) { return bool(m.coinui); }},
        {"magnetui", [](const GameManager& m) { return AllSet(m.magnetui, 2); }},  // icon, count-down
        {"magnetuiParent", [](const GameManager& m) { return bool(m.magnetuiParent); }},
        {"PlayButton", [](const GameManager& m) { return bool(m.PlayButton); }},
        {"BuyButton", [](const GameManager& m) { return bool(m.BuyButton); }},
        {"fader", [](const GameManager& m) { return bool(m.fader); }},
        {"Select_blueprint", [](const GameManager& m) { return bool(m.Select_blueprint); }},
        {"Blueprintreward", [](const GameManager& m) { return bool(m.Blueprintreward); }},
        {"carrewardobj", [](const GameManager& m) { return bool(m.carrewardobj); }},
        {"buttons", [](const GameManager& m) { return AllSet(m.buttons, 3); }},
        {"blueprnt_close_btn", [](const GameManager& m) { return bool(m.blueprnt_close_btn); }},
    };
    const GameManager& manager = Manager();
    // Expectations, not assertions, so one run names all the fields that are unset.
    for (const Field& field : fields)
        EXPECT_TRUE(field.set(manager)) << field.name;

    // The dialogs are found by name under GeneralUI.
    for (const char* dialog : {"PopUpForLockUnlockDialogue", "3rdRevivePanel", "FailDialogue",
                               "CompleteDialogue", "PauseDialogue"})
        EXPECT_NE(manager.GeneralUI->FindChild(dialog), nullptr) << dialog;
    EXPECT_NE(At(paths::BlueprintValuePanel), nullptr);
}

// What the controller and the selection index by number.
TEST_F(GameplaySceneTest, EveryRampAndVehicleNumberHasItsObjects) {
    LoadGameplay();
    std::vector<Vector3> starts;
    for (int ramp = 1; ramp <= 20; ++ramp) {
        GameObject* course = At(paths::RampCourse(ramp));
        ASSERT_NE(course, nullptr) << ramp;
        ASSERT_GT(course->ChildCount(), 0u);
        // The start point has to stay the first child, and its position is gathered here for the
        // spacing check below.
        EXPECT_EQ(course->Child(0)->name(), "StartPoint") << ramp;
        starts.push_back(course->Child(0)->transform().Position());
        EXPECT_NE(Manager().SelectionRampObjects->Child(ramp - 1)->Child(1), nullptr) << ramp;
    }
    // Each course on a plot of its own: no two starts within a plot's width of each other.
    for (size_t a = 0; a < starts.size(); ++a) {
        // Starting at a + 1 compares each pair once and never a start with itself: 20 starts make
        // 190 pairs.
        for (size_t b = a + 1; b < starts.size(); ++b)
            EXPECT_GT(Vector3::Distance(starts[a], starts[b]), 2 * scenes::levels::kPlotHalfSize)
                << a << " " << b;
    }

    // Collects the tuning names as a set, where a repeated name would collapse: ten entries at the
    // end mean that no two vehicles share one.
    std::set<std::string> handling;
    for (int number = 1; number <= 10; ++number) {
        GameObject* vehicle = At(paths::ConfiguredVehicle(number));
        ASSERT_NE(vehicle, nullptr) << number;
        // Vehicles wait inactive until they are chosen; taking one is what switches it on.
        EXPECT_FALSE(vehicle->activeSelf());
        EXPECT_TRUE(vehicle->CompareTag("Player_Vehicle"));
        EXPECT_EQ(vehicle->Child(0)->name(), "Waiting");
        GameObject* body = vehicle->FindChild("Body");
        ASSERT_NE(body, nullptr);
        // The root and its body carry different tags, "Player_Vehicle" and "Player", so code that
        // compares tags can tell which of the two it has met.
        EXPECT_TRUE(body->CompareTag("Player"));
        EXPECT_NE(body->GetComponent<engine::BoxCollider>(), nullptr);
        handling.insert(vehicle->GetComponent<platform::vehicle::VehicleController>()->tuning.name);
        EXPECT_NE(At(paths::VehicleArea(number)), nullptr) << number;
    }
    EXPECT_EQ(handling.size(), 10u);

    // Comparing sets leaves the order of the tracks free but still needs all five clips, each used
    // once.
    std::set<std::string> clips;
    for (const auto& track : Manager().audioManager5)
        clips.insert(track->GetComponent<engine::AudioSource>()->clip->name);
    EXPECT_EQ(clips, (std::set<std::string>{"music1", "music2", "music3", "music4", "music5"}));
}

TEST_F(GameplaySceneTest, WalkingIntoVehicleOnesAreaAndTappingPlayPutsItOnRampOne) {
    LoadGameplay();
    EXPECT_TRUE(Sent("Vehicle Selection"));
    EXPECT_TRUE(Shown(paths::RampCourse(1)));
    EXPECT_FALSE(Shown(paths::RampCourse(2)));

    // Holds the stick forward until the area's pop-up shows. It is released right after, since the
    // axis keeps its value and would go on driving the walker.
    runtime().input().SetAxis(platform::touch_input::kVerticalAxis, 1);
    ASSERT_TRUE(headless().StepUntil([] { return Shown(paths::VehiclePopUp); }, 8));
    runtime().input().SetAxis(platform::touch_input::kVerticalAxis, 0);
    // Vehicle 1 is open from the start, so the pop-up offers Play.
    EXPECT_EQ(GameManager::VehicleNum.Value(), 1);
    EXPECT_TRUE(Shown(paths::PopUpPlayButton));
    EXPECT_FALSE(Shown(paths::PopUpBuyButton));
    // Enter takes the vehicle at once: the keys start on PLAY, not on a side way out of the pop-up.
    EXPECT_EQ(engine::UserInterface::NavigationFocus(), At(paths::PopUpPlayButton));

    Tap(paths::PopUpPlayButton);
    GameObject* vehicle = At(paths::ConfiguredVehicle(1));
    const engine::Transform& start = At(paths::RampStartPoint(1))->transform();
    EXPECT_TRUE(vehicle->activeSelf());
    // Read straight after the tap, before any more time is run, so the vehicle must still stand
    // exactly on the start point.
    EXPECT_LT(Vector3::Distance(vehicle->transform().Position(), start.Position()), 1e-3f);
    EXPECT_LT(engine::Quaternion::Angle(vehicle->transform().Rotation(), start.Rotation()), 0.1f);
    EXPECT_TRUE(Sent("Mode Career Level 1 Start"));
    EXPECT_FALSE(Shown(paths::OnFootCharacter));
    EXPECT_TRUE(Shown("Canvas/HUD/VehicleControls"));

    // Gives the follow camera a second to take over and come near the car before its target and
    // distance are checked.
    RunSeconds(1);
    auto* camera = At(paths::VehicleCamera)->GetComponent<platform::vehicle::FollowCamera>();
    EXPECT_TRUE(camera->gameObject()->activeInHierarchy());
    EXPECT_EQ(camera->targetCar(), vehicle->GetComponent<platform::vehicle::VehicleController>());
    EXPECT_EQ(engine::Camera::Main(), camera->Lens());
    EXPECT_LT(Vector3::Distance(camera->Lens()->transform().Position(), vehicle->transform().Position()),
              15.0f);
}

// Held against the fence on each side, wherever the camera swings meanwhile, the walker stays on the
// paving, which ends a few metres past the fence.
TEST_F(GameplaySceneTest, TheWalkerHeldAgainstThePlazaFenceStaysOnThePaving) {
    struct Case {
        Vector3 start;
        float horizontal, vertical;
    } cases[] = {
        {{30, 0, -4}, 1, 0},    {scenes::gameplay_scene::CharacterStart(), -1, 0},
        {{-36, 0, -30}, 0, -1}, {{0, 0, 30}, 0, 1},
        {{30, 0, 30}, 1, 1},  // into a corner
    };
    LoadGameplay();
    auto* walker = At(paths::OnFootCharacter)->GetComponent<platform::vehicle::OnFootCharacter>();
    for (const Case& c : cases) {
        walker->Teleport(c.start, 0);
        runtime().input().SetAxis(platform::touch_input::kHorizontalAxis, c.horizontal);
        runtime().input().SetAxis(platform::touch_input::kVerticalAxis, c.vertical);
        // reach is the greatest distance from the centre along either axis, and lowest the deepest
        // point of the feet. Since lowest starts at 0, it records only drops below ground level.
        float reach = 0, lowest = 0;
        // Sampled once a second and not just at the end, so that a slip past the fence or off the
        // paving has a good chance of being seen even if the walker comes back.
        for (int second = 0; second < 15; ++second) {
            RunSeconds(1);
            const Vector3 feet = walker->Feet();
            // Taking the larger of |x| and |z| fits a square plaza: the same limits, 55 and 57,
            // then hold for all four sides and the corner.
            reach = std::max({reach, std::abs(feet.x), std::abs(feet.z)});
            lowest = std::min(lowest, feet.y);
        }
        EXPECT_GT(reach, 55.0f) << c.horizontal << "," << c.vertical << ": reached the fence";
        EXPECT_LT(reach, 57.0f) << c.horizontal << "," << c.vertical;
        EXPECT_GT(lowest, -0.1f) << c.horizontal << "," << c.vertical;
    }
}

// The on-foot hint goes with the walk: not over the drive nor over the completion dialog.
TEST_F(GameplaySceneTest, TheStartHintGoesWithTheWalkAndTheFirstPlayArrowWithTheFirstDrive) {
    const std::string arrow = "Canvas/HUD/OnFootControls/FirstTimeArrow";
    // The handle is tested before it is used, so a hint that is no longer there counts as not
    // shown.
    auto hintShown = [] { return Manager()._startText && Manager()._startText->activeInHierarchy(); };
    // The order matters: the first pass takes the first drive, and the second pass needs that to
    // have happened for the arrow to stay away.
    for (bool firstPlay : {true, false}) {
        SCOPED_TRACE(firstPlay ? "first play" : "later play");
        // No vehicle is given, so the player is still on foot when the hint and the arrow are
        // checked.
        ASSERT_TRUE(scenes::play::StartCareerLevel(runtime(), {4, std::nullopt}).ok());
        ASSERT_TRUE(scenes::play::WaitForLevel(headless(), {}).ok());
        RunSeconds(1.5);
        EXPECT_TRUE(hintShown());
        EXPECT_EQ(Shown(arrow), firstPlay);
        ASSERT_TRUE(scenes::play::TakeVehicle(headless(), 1, {}).ok());
        ASSERT_TRUE(scenes::play::EngageAutopilotOnLevelCourse().ok());
        bool shownWhileDriving = false;
        EXPECT_EQ(scenes::play::WaitForEnd(headless(), 120, {},
                                           [&] {
                                               // Latches any sighting during the drive, because the
                                               // checks after the end would miss a hint that came
                                               // and went. Returning true lets the wait go on.
                                               shownWhileDriving = shownWhileDriving || hintShown();
                                               return true;
                                           }),
                  scenes::play::LevelEnd::Completed);
        EXPECT_FALSE(shownWhileDriving);
        EXPECT_FALSE(hintShown());
    }
}

TEST_F(GameplaySceneTest, BuyingALockedVehicleFromItsAreaPaysForItAndPlacesIt) {
    // Stored before the scene loads; 1500 less the price of 1000 leaves the 500 checked below,
    // both in the preferences and on the coin label.
    engine::Prefs::SetInt(keys::GameEconomy, 1500);
    LoadGameplay();
    auto* walker = At(paths::OnFootCharacter)->GetComponent<platform::vehicle::OnFootCharacter>();
    // Puts the walker straight into vehicle 2's area, and the steps after it give the physics time
    // to notice the overlap.
    walker->Teleport(At(paths::VehicleArea(2))->transform().Position(), 0);
    Step(3);
    ASSERT_TRUE(Shown(paths::VehiclePopUp));
    EXPECT_FALSE(Shown(paths::PopUpPlayButton));
    EXPECT_EQ(engine::HeadlessRuntime::TextAt(std::string(paths::PopUpBuyButton) + "/Label"), "1000");
    EXPECT_EQ(engine::UserInterface::NavigationFocus(), At(paths::PopUpBuyButton));

    Tap(paths::PopUpBuyButton);
    // 1 marks the vehicle as owned, so the purchase outlives the scene.
    EXPECT_EQ(engine::Prefs::GetInt(keys::VehicleNumber(2)), 1);
    EXPECT_EQ(engine::Prefs::GetInt(keys::GameEconomy), 500);
    EXPECT_EQ(engine::HeadlessRuntime::TextAt(paths::CoinLabel), "500");
    EXPECT_TRUE(Shown("Canvas/GeneralUI/AfterUnlockDialogue"));
    // Vehicle 2 goes straight onto the ramp once bought.
    EXPECT_TRUE(Shown(paths::ConfiguredVehicle(2)));
    EXPECT_EQ(At(paths::ConfiguredVehicle(2))->transform().Position(),
              At(paths::RampStartPoint(1))->transform().Position());
}

// The revive offer counts down in real time over the paused game; taking it stops the count.
TEST_F(GameplaySceneTest, TheReviveOfferCountsDownAndFailsTheLevelUnlessTaken) {
    struct Case {
        const char* name;
        bool accept;
    };
    for (const Case& c : {Case{"declined by waiting", false}, Case{"accepted after two seconds", true}}) {
        SCOPED_TRACE(c.name);
        // Each case loads the scene again, so the second does not inherit the failed level of the
        // first.
        LoadGameplay();
        Manager().OnRevivePanel();
        // With the time scale at 0 scaled time stands still, so a count that still drops must be
        // running on unscaled time.
        ASSERT_EQ(engine::Time::TimeScale(), 0.0);
        Step();
        EXPECT_EQ(engine::HeadlessRuntime::TextAt(paths::ReviveCount), "5");
        // The label shows the count a frame after it drops.
        RunSeconds(2);
        Step();
        EXPECT_EQ(engine::HeadlessRuntime::TextAt(paths::ReviveCount), "3");
        if (c.accept)
            Tap(paths::ReviveAcceptButton);
        // Three are left on the count, so four seconds are enough for it to run out if nobody took
        // the offer.
        RunSeconds(4);
        EXPECT_EQ(Shown(paths::FailDialogue), !c.accept);
        // When the offer lapses the revive panel is still up along with the fail dialogue; when it
        // is accepted neither shows.
        EXPECT_EQ(Shown(paths::RevivePanel), !c.accept);
    }
}

// A copy of the assets with ramp 1's course file broken.
class RefusedCourseTest : public RealScenesTest {
  protected:
    // Runs before SetUp and the test body, so the asset variable is in place before any scene is
    // loaded. The process id and test name in the path keep tests that run at the same time out of
    // each other's copies.
    RefusedCourseTest() {
        copy_ = std::filesystem::temp_directory_path() /
                ("skyramp-assets-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(copy_);
        // The source directory is read here, before the variable below is set, so it names the
        // usual assets and not the copy.
        std::filesystem::copy(scenes::AssetDirectory(), copy_, std::filesystem::copy_options::recursive);
        // Opening the stream empties the existing file, and the temporary closes at the end of the
        // statement, so the cut-off JSON is on disk before anything reads it.
        std::ofstream(copy_ / "levels" / "ramp01.json") << "{\"ramp\": 1, \"segments\": [";
        ::setenv("SKYRAMP_ASSET_DIR", copy_.c_str(), 1);
    }
    ~RefusedCourseTest() override {
        ::unsetenv("SKYRAMP_ASSET_DIR");
        std::filesystem::remove_all(copy_);
    }

    std::filesystem::path copy_;
};

TEST_F(RefusedCourseTest, TheRefusalShowsInsteadOfTheLevelAndHomeLeadsToTheMenu) {
    LoadGameplay();
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means that the message
    // begins with the file name.
    EXPECT_EQ(errors.front().rfind("ramp01.json", 0), 0u) << errors.front();
    EXPECT_TRUE(Shown(paths::CourseErrorDialogue));
    EXPECT_EQ(engine::HeadlessRuntime::TextAt(paths::CourseErrorMessage), errors.front());

    // Reads the instance directly because none is expected here, and Manager() would fail on null.
    EXPECT_EQ(GameManager::instance.Value().Get(), nullptr);
    EXPECT_FALSE(Sent("Vehicle Selection"));
    EXPECT_FALSE(Shown(paths::OnFootCharacter));
    EXPECT_FALSE(Shown(paths::RampCourse(1)));
    // The other courses still built, in their places.
    EXPECT_NE(At(paths::RampStartPoint(2)), nullptr);

    Step();
    Tap(paths::CourseErrorHomeButton);
    EXPECT_TRUE(StepUntilScene(core::MainMenuScene));
}

TEST_F(RefusedCourseTest, ALevelOnAnotherRampStillPlays) {
    // Selects ramp 2 before loading, so the broken course is not the one to be played.
    engine::Prefs::SetInt(keys::selected_level_is, 2);
    LoadGameplay();
    // The broken file is still reported once, since all the courses are built whichever is
    // selected; only the dialogue depends on the selection.
    EXPECT_EQ(ErrorLines().size(), 1u);
    EXPECT_FALSE(Shown(paths::CourseErrorDialogue));
    EXPECT_TRUE(Sent("Vehicle Selection"));
    EXPECT_TRUE(Shown(paths::RampCourse(2)));
    // Ramp 2 must keep index 1: if the refused course left no child in its place, the later ramps
    // would move down by one.
    EXPECT_EQ(Manager().Ramps->Child(1), At(paths::RampCourse(2)));

    // Calls the manager directly in place of walking into the area and tapping, as the point here
    // is only where the vehicle is placed.
    Manager().InVehicleArea(1);
    Manager().onSelectVehiclesBtn();
    EXPECT_EQ(At(paths::ConfiguredVehicle(1))->transform().Position(),
              At(paths::RampStartPoint(2))->transform().Position());
}

}  // namespace
