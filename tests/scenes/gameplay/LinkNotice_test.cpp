/*
 * Checks that tapping a link on a machine with no browser opener brings up a notice with the
 * link's address, first in the consent scene and then in the main menu. The fixture points PATH at
 * an empty folder, starts the game on an in-memory store and loads the first scene. The test taps
 * buttons by path and compares each notice with the link held by the live script, closing it
 * before the next tap.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UserInterface.h"
#include "game/ads/ConsentScript.h"
#include "game/core/SceneTable.h"
#include "game/menu/MainMenuController.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace {

using engine::GameObject;
using engine::HeadlessRuntime;

constexpr const char* kNotice = "LinkNoticeCanvas/LinkNotice";

// The real game in a window on a machine with no browser opener on its PATH.
class LinkNoticeTest : public ::testing::Test {
  protected:
    LinkNoticeTest() : path_(getenv("PATH") ? getenv("PATH") : "") {
        std::string folder = (std::filesystem::temp_directory_path() / "skyramp-no-opener-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so folder_ is copied only
        // afterwards.
        EXPECT_TRUE(mkdtemp(folder.data()));
        folder_ = folder;
        // Replaced before the runtime and its services are created, so they start with the empty
        // folder as their PATH.
        setenv("PATH", folder_.c_str(), 1);
        engine::RuntimeOptions options;
        options.store = &save_;
        options.headless = false;
        game_ = std::make_unique<HeadlessRuntime>(options);
        platform::ConnectPlatformServices(game_->runtime());
        scenes::RegisterBuildList(game_->runtime());
        game_->runtime().LoadFirstScene();
        game_->Step(1);
    }
    ~LinkNoticeTest() override {
        // The environment belongs to the whole process, so later tests would otherwise inherit the
        // empty PATH.
        setenv("PATH", path_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }

    // A path that finds no object counts as not shown, so a false result doesn't prove that the
    // object exists.
    static bool Shown(const std::string& path) {
        GameObject* object = HeadlessRuntime::FindPath(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    void TapAndStep(const std::string& path) {
        GameObject* object = HeadlessRuntime::FindPath(path);
        ASSERT_NE(object, nullptr) << path;
        const auto tapped = engine::UserInterface::Tap(*object);
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.error;
        game_->Step(1);
    }
    // The notice shows the address; OK closes it.
    void ExpectNoticeOf(const std::string& address) {
        ASSERT_TRUE(Shown(kNotice));
        EXPECT_EQ(HeadlessRuntime::TextAt(std::string(kNotice) + "/Address"), address);
        TapAndStep(std::string(kNotice) + "/OkButton");
        EXPECT_FALSE(Shown(kNotice));
    }

    std::string path_;
    std::string folder_;
    // Declared before game_ and so destroyed after it, since the runtime is given a pointer to
    // this store.
    engine::MemoryPreferenceStore save_;
    std::unique_ptr<HeadlessRuntime> game_;
};

TEST_F(LinkNoticeTest, ALinkWithNoBrowserToOpenItShowsItsAddressInEveryScene) {
    EXPECT_FALSE(Shown(kNotice));
    const auto* consent = GameObject::FindObjectOfType<ConsentScript>();
    ASSERT_NE(consent, nullptr);
    const std::string privacy = consent->PrivacyPolicyLink, terms = consent->TermConditionsLink;
    TapAndStep("ConsentCanvas/Consent/Dialog/PrivacyPolicyButton");
    ExpectNoticeOf(privacy);
    TapAndStep("ConsentCanvas/Consent/Dialog/TermsButton");
    ExpectNoticeOf(terms);

    TapAndStep("ConsentCanvas/Consent/Dialog/YesButton");
    ASSERT_TRUE(game_->StepUntil(
        [&] { return game_->runtime().scenes().ActiveScene()->name() == core::MainMenuScene; }, 10));
    game_->Step(2);
    const auto* menu = GameObject::FindObjectOfType<MainMenuController>();
    ASSERT_NE(menu, nullptr);
    TapAndStep("Canvas/CanvasBackground/MoreGamesButton");
    ExpectNoticeOf(menu->moreGamesLink);
}

}  // namespace
