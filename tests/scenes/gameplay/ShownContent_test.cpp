// The gameplay scene holds every course and circuit but builds the heavy content (road meshes, fields,
// gate dressing) only of the one shown, and of another when it is shown later.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"

using engine::GameObject;
namespace paths = scenes::gameplay_scene::paths;

namespace {

const engine::Mesh* RoadMesh(const GameObject& place) {
    const GameObject* piece = place.FindChild("Track_01");
    const auto* collider = piece != nullptr ? piece->GetComponent<engine::MeshCollider>() : nullptr;
    return collider != nullptr ? collider->mesh.get() : nullptr;
}

const engine::Mesh* DrawnMesh(const GameObject* object) {
    const auto* renderer = object != nullptr ? object->GetComponent<engine::Renderer>() : nullptr;
    return renderer != nullptr ? renderer->mesh.get() : nullptr;
}

// How many of a circuit's drawn-only parts (its finish gantry, its dressing) have their mesh.
int DrawnCircuitParts(const GameObject& circuit) {
    const GameObject* finish = circuit.FindChild("FinishLine");
    int drawn = DrawnMesh(finish != nullptr ? finish->FindChild("Gantry") : nullptr) != nullptr ? 1 : 0;
    if (const GameObject* dressing = circuit.FindChild("Dressing")) {
        for (size_t i = 0; i < dressing->ChildCount(); ++i)
            drawn += DrawnMesh(dressing->Child(i)) != nullptr ? 1 : 0;
    }
    return drawn;
}

int CountNamed(const GameObject& object, const std::string& name) {
    int count = object.name() == name ? 1 : 0;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        count += CountNamed(*object.Child(i), name);
    return count;
}

// Only `shown` (a child index, -1 for none) of `parent`'s places has its field.
void ExpectFieldsOnlyAt(const GameObject& parent, int shown) {
    for (size_t i = 0; i < parent.ChildCount(); ++i)
        EXPECT_EQ(CountNamed(*parent.Child(i), "Scenery"), static_cast<int>(i) == shown ? 1 : 0)
            << parent.Child(i)->name();
}

// Shows `place` twice over: the first showing builds its field, a later one nothing more.
void ShowTwice(GameObject& place) {
    place.SetActive(true);
    place.SetActive(false);
    place.SetActive(true);
    EXPECT_EQ(CountNamed(place, "Scenery"), 1) << place.name();
}

using ShownContentTest = RealScenesTest;

TEST_F(ShownContentTest, OnlyThePlayedCourseIsDressedUntilAnotherIsShown) {
    engine::Prefs::SetInt(core::keys::selected_level_is, 10);
    LoadGameplay();
    GameObject* ramps = At(paths::Ramps);
    ASSERT_EQ(ramps->ChildCount(), static_cast<size_t>(core::RampCount));
    const int played = core::RampOfLevel(core::PlayedCareerLevel(10)) - 1;
    ExpectFieldsOnlyAt(*ramps, played);
    GameObject* hidden = ramps->Child(played == 0 ? 1 : 0);
    // What behaviours read of a hidden course is there; its meshes and extras wait.
    EXPECT_NE(hidden->FindChild("StartPoint"), nullptr);
    EXPECT_NE(hidden->FindChild("Track_01"), nullptr);
    EXPECT_EQ(RoadMesh(*hidden), nullptr);
    EXPECT_EQ(CountNamed(*hidden, "NumberPanel"), 0);
    ShowTwice(*hidden);
    EXPECT_NE(RoadMesh(*hidden), nullptr);
    // Its road is solid: the collider woke with its mesh.
    const auto ground =
        engine::Physics::Raycast(hidden->FindChild("StartPoint")->transform().Position(), {0, -1, 0}, 5);
    ASSERT_TRUE(ground.has_value());
    EXPECT_EQ(ground->collider->gameObject()->name().rfind("Track_", 0), 0u);
    EXPECT_GT(CountNamed(*hidden, "NumberPanel"), 0);
}

TEST_F(ShownContentTest, ACircuitGetsItsFieldWhenItsRaceIsShown) {
    engine::Prefs::SetInt(core::keys::mode_is, core::RaceMode);
    LoadGameplay();
    GameObject* environments = At("RaceEnvironments");
    ASSERT_NE(environments, nullptr);
    ASSERT_EQ(environments->ChildCount(), static_cast<size_t>(core::RaceLevelCount));
    int shown = -1;
    for (size_t i = 0; i < environments->ChildCount(); ++i) {
        if (environments->Child(i)->activeSelf())
            shown = static_cast<int>(i);
    }
    ExpectFieldsOnlyAt(*environments, shown);
    GameObject& hidden = *environments->Child(shown == 4 ? 5 : 4);
    EXPECT_EQ(RoadMesh(hidden), nullptr);
    EXPECT_EQ(DrawnCircuitParts(hidden), 0);
    ShowTwice(hidden);
    EXPECT_NE(RoadMesh(hidden), nullptr);
    const GameObject* dressing = hidden.FindChild("Dressing");
    ASSERT_NE(dressing, nullptr);
    EXPECT_EQ(DrawnCircuitParts(hidden), 1 + static_cast<int>(dressing->ChildCount()));
    // The arch's flags are set on the gantry's posts, which are only known once its mesh is made.
    const GameObject* gantry = hidden.FindChild("FinishLine")->FindChild("Gantry");
    const engine::Mesh* flags = DrawnMesh(gantry->FindChild("Flags"));
    ASSERT_NE(flags, nullptr);
    float gantryReach = 0;
    for (const engine::Vector3& v : DrawnMesh(gantry)->vertices)
        gantryReach = std::max(gantryReach, v.x);
    float flagsReach = 0;
    for (const engine::Vector3& v : flags->vertices)
        flagsReach = std::max(flagsReach, v.x);
    EXPECT_GT(flagsReach, gantryReach);
}

}  // namespace
