/*
 * Checks three small components that act when their object is shown or hidden: an arrow that hides
 * itself once a first drive is saved, a label recoloured along with its highlight, and a camera
 * pitch set on show. Each test builds its objects, toggles them with SetActive and reads the
 * result, mostly without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Widgets.h"
#include "game/core/PrefsKeys.h"
#include "game/widgets/ShowSwitches.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

class ShowSwitchesTest : public GameTest {};

TEST_F(ShowSwitchesTest, TheFirstTimeArrowStaysUntilTheFirstDriveAndNeverShowsAfter) {
    struct Case {
        const char* name;
        std::optional<int> firstTimePlay;
        bool shown;
    };
    // The order matters: Prefs outlive each Build, so the case that needs the key unset has to run
    // before those that write it.
    const Case cases[] = {
        {"a new save", std::nullopt, true}, {"before a drive", 0, true}, {"after", 1, false}};
    GameObject* arrow = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.firstTimePlay)
            engine::Prefs::SetInt(core::keys::FirstTimePlay, *c.firstTimePlay);
        Build([&] {
            arrow = GameObject::Create("Arrow");
            arrow->AddComponent<FirstTimeArrow>();
        });
        Step();
        EXPECT_EQ(arrow->activeSelf(), c.shown);
    }
    // Shown again later in the level, it hides again.
    arrow->SetActive(true);
    // No frame is stepped in between, so the arrow must hide during the SetActive call itself.
    // FirstTimePlay is still 1 from the last case.
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(ShowSwitchesTest, ALabelReadsBlackWhileItsHighlightShowsAndWhiteWhenItHides) {
    GameObject* glow = nullptr;
    engine::Text* label = nullptr;
    Build([&] {
        label = GameObject::Create("Label")->AddComponent<engine::Text>();
        label->color = {1, 0.5f, 0, 1};
        glow = GameObject::Create("Glow");
        // Switched off before the component is added, so attaching it does not count as a first
        // show and the label keeps its own colour.
        glow->SetActive(false);
        glow->AddComponent<on_enable_color_change>()->text_color_change = label;
    });
    EXPECT_EQ(label->color, (engine::Color{1, 0.5f, 0, 1})) << "untouched until the highlight first shows";
    glow->SetActive(true);
    EXPECT_EQ(label->color, engine::Color::Black());
    glow->SetActive(false);
    EXPECT_EQ(label->color, engine::Color::White());
}

TEST_F(ShowSwitchesTest, ShowingTheObjectSetsTheFollowCamerasPitchEachTime) {
    platform::vehicle::FollowCamera* camera = nullptr;
    GameObject* controls = nullptr;
    Build([&] {
        camera = GameObject::Create("Camera")->AddComponent<platform::vehicle::FollowCamera>();
        controls = GameObject::Create("Controls");
        controls->SetActive(false);
        auto* view = controls->AddComponent<enableObject>();
        view->followCamera = camera;
        view->_pitchAngl = 25;
    });
    controls->SetActive(true);
    EXPECT_EQ(camera->pitch, 25);
    // Moves the pitch away from 25, so the last check passes just if the second show writes it
    // again.
    camera->pitch = 5;
    controls->SetActive(false);
    controls->SetActive(true);
    EXPECT_EQ(camera->pitch, 25);
}

}  // namespace
