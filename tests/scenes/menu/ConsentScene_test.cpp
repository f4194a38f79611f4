/*
 * Drives the consent scene in a headless runtime and checks what each answer leaves behind in the
 * save, the ad requests and the active scene. StartProgram builds a fresh runtime over the
 * fixture's one preference store, so calling it again within a test acts as a later start on the
 * same save. The tests then tap or navigate to an answer, step until the menu is active, and read
 * the outcome from the preferences and the ad service's records. StartProgram has to come first,
 * because ActiveScene and StepUntilMenu use the runtime it creates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/Device.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/UserInterface.h"
#include "game/ads/AdsManager.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SceneTable.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/analytics_sdk/Analytics.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace keys = core::keys;
using engine::Device;
using engine::HeadlessRuntime;

namespace {

constexpr std::string_view kDialog = "ConsentCanvas/Consent/Dialog";
constexpr std::string_view kBar = "ConsentCanvas/FakeLoading";

// Program starts on one save, as a player closing and opening the game.
class ConsentSceneTest : public ::testing::Test {
  protected:
    // The overrides are set through a static call and belong to no runtime, so they are cleared
    // here; otherwise one test's memory size or system text would carry over into the next.
    ~ConsentSceneTest() override { Device::SetOverrides({}); }

    void StartProgram(std::optional<int> memoryMegabytes = {}, std::optional<std::string> os = {}) {
        // The old runtime has to be gone before the new one is built: assignment alone would
        // construct the second while the first still existed.
        game_.reset();
        engine::RuntimeOptions options;
        options.store = &save_;
        game_ = std::make_unique<HeadlessRuntime>(options);
        // Set before the first scene loads, so that code running during the load already meets the
        // overridden device.
        Device::SetOverrides({memoryMegabytes, std::move(os), {}});
        platform::ConnectPlatformServices(game_->runtime());
        scenes::RegisterBuildList(game_->runtime());
        game_->runtime().LoadFirstScene();
        game_->Step(1);
    }
    static bool Shown(std::string_view path) {
        engine::GameObject* object = HeadlessRuntime::FindPath(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // A failed assertion here leaves only this helper; the calling test carries on with its next
    // line.
    static void Tap(std::string_view path) {
        engine::GameObject* object = HeadlessRuntime::FindPath(path);
        ASSERT_NE(object, nullptr) << path;
        const auto tapped = engine::UserInterface::Tap(*object);
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.error;
    }
    std::string ActiveScene() {
        engine::Scene* scene = game_->runtime().scenes().ActiveScene();
        return scene != nullptr ? scene->name() : std::string();
    }
    bool StepUntilMenu(double seconds) {
        return game_->StepUntil([&] { return ActiveScene() == core::MainMenuScene; }, seconds);
    }
    // What the last banner request said about the player's data: the menu asks for one when it starts.
    static std::string LastBannerRequest() {
        // Later records overwrite earlier ones, so the newest banner load wins; "none" means that
        // no banner load was recorded.
        std::string detail = "none";
        for (const auto& record : platform::ads::AdService::Instance().Records()) {
            if (record.action == platform::ads::AdAction::Load &&
                record.kind == platform::ads::AdKind::Banner)
                detail = record.detail;
        }
        return detail;
    }
    static size_t InterstitialsCreated() {
        size_t count = 0;
        for (const auto& record : platform::ads::AdService::Instance().Records())
            count += record.action == platform::ads::AdAction::Create &&
                     record.kind == platform::ads::AdKind::Interstitial;
        return count;
    }

    // The runtime keeps a pointer to this store, so it is declared before game_ and therefore
    // destroyed after it.
    engine::MemoryPreferenceStore save_;
    std::unique_ptr<HeadlessRuntime> game_;
};

TEST_F(ConsentSceneTest, ADeclinedCardComesBackAtTheNextStartAndAnAcceptedOneNever) {
    StartProgram();
    EXPECT_TRUE(Shown(kDialog));
    EXPECT_FALSE(Shown(kBar));
    EXPECT_TRUE(Device::NeverSleep());
    EXPECT_TRUE(platform::analytics::Analytics::Instance().IsInitialized());
    // The card waits for an answer however long it takes.
    EXPECT_FALSE(StepUntilMenu(5));

    Tap(std::string(kDialog) + "/NoButton");
    ASSERT_TRUE(StepUntilMenu(0.1));
    // Declining leaves the key absent rather than writing a "no", which is why the next start asks
    // again.
    EXPECT_FALSE(save_.HasKey(keys::IsFirstTime));
    game_->Step(2);
    EXPECT_EQ(LastBannerRequest(), "non-personalised");

    StartProgram();
    ASSERT_TRUE(Shown(kDialog));
    Tap(std::string(kDialog) + "/YesButton");
    ASSERT_TRUE(StepUntilMenu(0.1));
    EXPECT_EQ(engine::Prefs::GetInt(keys::IsFirstTime), 1);
    game_->Step(2);
    EXPECT_EQ(LastBannerRequest(), "");

    for (int start = 0; start < 2; ++start) {
        StartProgram();
        EXPECT_FALSE(Shown(kDialog));
        EXPECT_TRUE(Shown(kBar));
        // Both waits add up: the bar must still be running after 1.5 seconds and done within one
        // more, so it takes between about 1.5 and 2.5 seconds.
        EXPECT_FALSE(StepUntilMenu(1.5));
        EXPECT_TRUE(StepUntilMenu(1));
        EXPECT_TRUE(game_->runtime().log().ErrorLines().empty());
    }
}

// With keys alone: the focus starts on YES, so Enter agrees; the arrows reach NO and the links.
TEST_F(ConsentSceneTest, EnterAgreesAndTheArrowsReachTheOtherAnswers) {
    StartProgram();
    engine::GameObject* focus = engine::UserInterface::NavigationFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->name(), "YesButton");
    engine::UserInterface::Navigate(engine::Key::Left);
    EXPECT_EQ(engine::UserInterface::NavigationFocus()->name(), "NoButton");
    engine::UserInterface::Navigate(engine::Key::Up);
    EXPECT_EQ(engine::UserInterface::NavigationFocus()->name(), "PrivacyPolicyButton");
    engine::UserInterface::Navigate(engine::Key::Down);
    // The focus is not checked after these two moves; the 1 in the preferences below shows that
    // Enter landed on YES, since NO leaves the key unset.
    engine::UserInterface::Navigate(engine::Key::Right);
    EXPECT_TRUE(engine::UserInterface::Navigate(engine::Key::Enter));
    EXPECT_TRUE(StepUntilMenu(0.1));
    EXPECT_EQ(engine::Prefs::GetInt(keys::IsFirstTime), 1);
}

TEST_F(ConsentSceneTest, TheLinksOpenThePublishersPages) {
    StartProgram();
    Tap(std::string(kDialog) + "/PrivacyPolicyButton");
    Tap(std::string(kDialog) + "/TermsButton");
    const auto& media = game_->runtime().media();
    using Kind = engine::MediaLog::Kind;
    EXPECT_EQ(media.Count(Kind::LinkOpened, "https://www.dovrinth.example/privacy-policy.htm"), 1u);
    EXPECT_EQ(media.Count(Kind::LinkOpened, "https://www.dovrinth.example/terms-of-use.htm"), 1u);
    // Reading a link is not an answer, so the card stays up.
    EXPECT_TRUE(Shown(kDialog));
}

// The ad controller comes with the first scene; a small device, or one with a strange system text,
// still reaches the menu, and the small one never asks for an interstitial.
TEST_F(ConsentSceneTest, TheRoadToTheMenuHoldsOnSmallAndOddDevices) {
    struct Case {
        int memory;
        const char* os;
        size_t interstitials;
    };
    for (const Case& c :
         {Case{1024, "Android OS 8.1.0 / API-27", 0}, Case{4096, "-", 3}, Case{2048, "", 3}}) {
        SCOPED_TRACE(std::to_string(c.memory) + " MB, \"" + c.os + "\"");
        StartProgram(c.memory, c.os);
        // All cases share one save. Tapping NO keeps the card coming back; a YES would leave the
        // next case with no dialog to tap.
        Tap(std::string(kDialog) + "/NoButton");
        ASSERT_TRUE(StepUntilMenu(0.1));
        game_->RunSeconds(8);
        ASSERT_NE(AdsManager::Instance.Value().Get(), nullptr);
        // Asked for on the small device too: its count must stay 0 even when a caller wants an ad.
        // The expected 0, 3 and 3 are counts per start, not running totals.
        AdsManager::Instance->ShowInterstitial();
        EXPECT_EQ(InterstitialsCreated(), c.interstitials);
        // The 27 comes from "API-27" in the system text of the 1024 MB case; the other cases
        // expect the level to be 0.
        EXPECT_EQ(AdsManager::GetapiLevel(), c.memory == 1024 ? 27 : 0);
        EXPECT_TRUE(game_->runtime().log().ErrorLines().empty());
    }
}

}  // namespace
