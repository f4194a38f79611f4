// Weapon upgrades, nitro and rewarded videos in the real gameplay scene, through the automation driver.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/driver/AutomationDriver.h"
#include "app/driver/GameCommands.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempDirectory.h"
#include "engine/render/Rendering.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/Progress.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/gameplay/ScenePaths.h"

namespace {

namespace paths = scenes::gameplay_scene::paths;
using nlohmann::json;

const std::string kPopUp{paths::VehiclePopUp};
// Built from the constant above it. Constants in one file are initialised from top to bottom, so
// this order matters.
const std::string kScreen = kPopUp + "/WeaponUpgradeScreen";
const std::string kVideoPanel = "RewardedVideoPanel/Screen";
constexpr int kAccPrice = 400;  // vehicle 1's first accuracy level

// One run of the game on a save file; a second run on the same file is a restart.
struct Game {
    explicit Game(engine::PreferenceStore& store) : headless(Options(store)), automation(headless) {
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
        driver::RegisterGameCommands(automation);
    }
    // Static because it runs in the constructor's initialiser list, before the runtime member
    // exists. The options carry the store's address, so the store must outlive the game.
    static engine::RuntimeOptions Options(engine::PreferenceStore& store) {
        engine::RuntimeOptions options;
        options.store = &store;
        return options;
    }
    engine::HeadlessRuntime headless;
    driver::AutomationDriver automation;
};

// Plays on a save file in a temporary folder, so a test can close the game and open it again on
// the same data. The helpers reach the current game through a pointer, which Restart replaces.
class UpgradeScenarioTest : public ::testing::Test {
  protected:
    UpgradeScenarioTest() {
        Open();
        // Written here and not in Open, so a restart shows what the file kept rather than fresh
        // first-run values.
        core::WriteFirstRunValues();
    }
    // A separate void method because ASSERT_TRUE returns from the function it is in, which a
    // constructor does not allow. The path is the same on each call, so a later call finds the
    // data of the earlier one.
    void Open() {
        auto opened = engine::SqlitePreferenceStore::Open(folder_ / "prefs.sqlite");
        ASSERT_TRUE(opened.store);
        store_ = std::move(opened.store);
        game_ = std::make_unique<Game>(*store_);
    }
    // The game goes first because it uses the store, and the store is released before the same
    // file is opened again.
    void Restart() {
        game_.reset();
        store_.reset();
        Open();
    }

    json Do(const std::string& command) {
        json reply = json::parse(game_->automation.Execute(command));
        EXPECT_TRUE(reply.value("ok", false)) << command << " -> " << reply.dump();
        return reply;
    }
    json Get(const std::string& path) { return Do("get " + path); }
    // A missing "text" reads as an empty string, so a comparison fails with a readable message
    // instead of an exception.
    std::string Text(const std::string& path) { return Get(path).value("text", std::string()); }
    // A missing "active" reads as false. That cannot hide a refused command, which Do has already
    // recorded as a failure.
    bool Active(const std::string& path) { return Get(path).value("active", false); }
    int Pref(const std::string& key) { return Do("pref int " + key)["value"].get<int>(); }

    void EnterLevelOne() {
        Do("setpref int mode_is 0");
        Do("setpref int selected_level_is 1");
        Do("load MainMenu__GamePlay");
        Do("step 5");
    }
    void WalkIntoArea(int vehicle) {
        engine::Vector3 p =
            engine::HeadlessRuntime::FindPath(paths::VehicleArea(vehicle))->transform().Position();
        Do("teleport " + std::string(paths::OnFootCharacter) + " " + std::to_string(p.x) + " " +
           std::to_string(p.y + 1) + " " + std::to_string(p.z));
        Do("until " + kPopUp + " active 5");
    }
    // The upgrade button sits on the vehicle's pop-up, so the character has to be in the area
    // before it can be tapped.
    void OpenUpgradeScreen() {
        EnterLevelOne();
        WalkIntoArea(1);
        Do("tap " + kPopUp + "/UpgradeButton");
        Do("until " + kScreen + " active 1");
    }
    void StartDriving() {
        EnterLevelOne();
        WalkIntoArea(1);
        Do("tap " + std::string(paths::PopUpPlayButton));
        Do("run 6");
    }
    // A rewarded video shows over everything, then plays to its end.
    void WatchVideoToTheEnd() {
        // Waiting for the panel to appear comes first; without it, the wait for "inactive" could
        // succeed before the video had even started.
        Do("until " + kVideoPanel + " active 1");
        Do("until " + kVideoPanel + " inactive 10");
    }
    float FieldOfView() {
        engine::GameObject* lens =
            engine::HeadlessRuntime::FindPath(std::string(paths::VehicleCamera) + "/Pivot/Lens");
        return lens->GetComponent<engine::Camera>()->fieldOfView;
    }

  private:
    // Declared first so that it is destroyed last, after the game and then the store that keeps
    // its file here.
    prefs_test::TempDirectory folder_;
    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<Game> game_;
};

TEST_F(UpgradeScenarioTest, UpgradesByCoinsAndByVideosAreKeptAcrossARestart) {
    OpenUpgradeScreen();
    EXPECT_EQ(Text(kScreen + "/Stat_ACCURACY/BuyButton/Value"), std::to_string(kAccPrice));
    // Gives exactly the price, so one purchase leaves 400 - 400 = 0 coins. The stored balance and
    // both coin labels must then agree.
    Do("setpref int GameEconomy " + std::to_string(kAccPrice));
    Do("tap " + kScreen + "/Stat_ACCURACY/BuyButton");
    EXPECT_EQ(Pref("GameEconomy"), 0);
    EXPECT_EQ(Text(kScreen + "/Stat_ACCURACY/Level"), "LEVEL 2");
    EXPECT_EQ(Text(std::string(paths::CoinLabel)), "0");
    EXPECT_EQ(Text(kScreen + "/Coins"), "0");

    // The scene's one video, loaded by now, plays first; with none left the next two count at once.
    Do("run 4");
    // Three videos make one level. The counter goes 1/3, then 2/3, and the third raises the level
    // to 2 and returns the counter to 0/3.
    const std::string damage = kScreen + "/Stat_DAMAGE";
    Do("tap " + damage + "/VideoButton");
    WatchVideoToTheEnd();
    EXPECT_EQ(Text(damage + "/VideoButton/Value"), "1/3");
    Do("tap " + damage + "/VideoButton");
    EXPECT_EQ(Text(damage + "/VideoButton/Value"), "2/3");
    Do("tap " + damage + "/VideoButton");
    EXPECT_EQ(Text(damage + "/Level"), "LEVEL 2");
    EXPECT_EQ(Text(damage + "/VideoButton/Value"), "0/3");
    Do("step 1");

    Restart();
    OpenUpgradeScreen();
    // One level was bought with coins and the other earned by videos, so both ways of upgrading
    // must have reached the file. Range was left alone and shows that an untouched stat stays at
    // level 1.
    EXPECT_EQ(Text(kScreen + "/Stat_ACCURACY/Level"), "LEVEL 2");
    EXPECT_EQ(Text(damage + "/Level"), "LEVEL 2");
    EXPECT_EQ(Text(kScreen + "/Stat_RANGE/Level"), "LEVEL 1");
    EXPECT_EQ(Pref("GameEconomy"), 0);
}

TEST_F(UpgradeScenarioTest, AMaxedStatReadsLevelFiveWithNeitherButton) {
    // The stored level counts from 0 and the label from 1, so 4 reads as "LEVEL 5". The magazine's
    // buy button is checked too, to show that the buttons vanish for the maxed stat alone.
    Do("setpref int Gun1Range 4");
    OpenUpgradeScreen();
    EXPECT_EQ(Text(kScreen + "/Stat_RANGE/Level"), "LEVEL 5");
    EXPECT_FALSE(Active(kScreen + "/Stat_RANGE/BuyButton"));
    EXPECT_FALSE(Active(kScreen + "/Stat_RANGE/VideoButton"));
    EXPECT_TRUE(Active(kScreen + "/Stat_MAGAZINE/BuyButton"));
}

// Vehicle 1's "Acc" level picks its upgraded flame; above level 1 there is none.
struct FlameCase {
    int accLevel;
    bool level0;
    bool level1;
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as FlameCase.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const FlameCase& c, std::ostream* out) {
    *out << "Acc level " << c.accLevel;
}

// Adds WithParamInterface rather than TestWithParam, which would bring in a second Test base
// beside the fixture's.
class NitroScenarioTest : public UpgradeScenarioTest, public ::testing::WithParamInterface<FlameCase> {};

TEST_P(NitroScenarioTest, BoostingShowsTheFlameAndWidensTheView) {
    // Set before the scene loads, so the vehicle starts with this level.
    Do("setpref int Gun1Acc " + std::to_string(GetParam().accLevel));
    StartDriving();
    const std::string nitro = paths::ConfiguredVehicle(1) + "/Nitro";
    // The baseline for the later checks, read before any boost. If it is 60, the boosted view must
    // exceed 65 and the final one must lie between 59 and 61.
    const float resting = FieldOfView();

    Do("input boost 1");  // exactly 1 is not boosting
    Do("step 10");
    EXPECT_FALSE(Active(nitro));
    EXPECT_FLOAT_EQ(FieldOfView(), resting);

    Do("input boost 2");
    Do("step 30");
    EXPECT_TRUE(Active(nitro));
    EXPECT_EQ(Active(nitro + "/NosLevel_0"), GetParam().level0);
    EXPECT_EQ(Active(nitro + "/NosLevel_1"), GetParam().level1);
    const float widened = FieldOfView();
    EXPECT_GT(widened, resting + 5);

    Do("input boost 0");
    // The flame has to be gone after two steps, while the view gets a further run to ease back.
    Do("step 2");
    EXPECT_FALSE(Active(nitro));
    Do("run 3");
    EXPECT_LT(FieldOfView(), widened);
    EXPECT_NEAR(FieldOfView(), resting, 1);
}

// Level 0 shows the first flame, level 1 the second and level 3 neither, though the Nitro object
// itself is active in all three cases. The names become Acc0, Acc1 and Acc3; GoogleTest needs them
// unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(AccLevels, NitroScenarioTest,
                         ::testing::Values(FlameCase{0, true, false}, FlameCase{1, false, true},
                                           FlameCase{3, false, false}),
                         [](const auto& info) { return "Acc" + std::to_string(info.param.accLevel); });

TEST_F(UpgradeScenarioTest, TheReviveOffersVideoRevivesOnceItIsWatched) {
    // Changes a copy of the current settings, so the other values stay as they were. The video's 8
    // seconds outlast the run of 6 below, so the panel checks happen while it still plays.
    platform::ads::AdSettings settings = platform::ads::AdService::Instance().Settings();
    settings.showSeconds = 8;  // longer than the offer's own count-down
    platform::ads::AdService::Instance().Configure(settings);
    StartDriving();
    engine::Vector3 start =
        engine::HeadlessRuntime::FindPath(paths::RampStartPoint(1))->transform().Position();
    Do("teleport " + paths::ConfiguredVehicle(1) + " " + std::to_string(start.x) + " " +
       std::to_string(start.y - 60) + " " + std::to_string(start.z));
    Do("until " + std::string(paths::RevivePanel) + " active 10");
    Do("tap " + std::string(paths::RevivePanel) + "/WatchVideoButton");
    Do("until " + kVideoPanel + " active 1");
    // Past the offer's count-down: watching does not run the offer out.
    Do("run 6");
    EXPECT_TRUE(Active(std::string(paths::RevivePanel)));
    EXPECT_EQ(Do("time")["timeScale"], 0);
    Do("until " + kVideoPanel + " inactive 5");
    // A finished video revives: the offer closes, no fail dialogue follows, and time runs again.
    EXPECT_FALSE(Active(std::string(paths::RevivePanel)));
    EXPECT_FALSE(Active(std::string(paths::FailDialogue)));
    EXPECT_EQ(Do("time")["timeScale"], 1);
}

TEST_F(UpgradeScenarioTest, ACoinOfferPaysItsCoinsAndRefreshesEveryLabel) {
    EnterLevelOne();
    Do("run 3");
    WalkIntoArea(2);
    // No coins were given, so the purchase leads to the dialogue with the coin offer instead.
    Do("tap " + std::string(paths::PopUpBuyButton));
    const std::string dialog = std::string(paths::GeneralUI) + "/NotEnoughCashDialogue";
    Do("until " + dialog + " active 1");
    Do("tap " + dialog + "/CoinOfferButton");
    WatchVideoToTheEnd();
    Do("step 1");
    // The stored balance and the label are checked separately, since either could change without
    // the other.
    EXPECT_EQ(Pref("GameEconomy"), 300);
    EXPECT_EQ(Text(std::string(paths::CoinLabel)), "300");
    EXPECT_TRUE(Active(std::string(paths::GeneralUI) + "/CoinRewardNotice"));
}

}  // namespace
