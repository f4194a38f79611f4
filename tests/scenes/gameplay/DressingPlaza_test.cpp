/*
 * Checks the looks of the start plaza and the props built from them. The first tests read the look
 * table alone, matching each map's paving and lamps with its sky. The others dress a plaza and
 * step one frame, because the cones are merged into a single mesh only when the plaza first runs.
 * What the cones looked like before that frame is the measure for the merged result.
 */
#include "scenes/gameplay/DressingPlaza.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/render/Rendering.h"
#include "scenes/gameplay/GameplayScene.h"
#include "support/GameFixture.h"

namespace {

using namespace scenes::gameplay_scene;

// Maps are numbered 0 to 5, so kMaps itself is the first unknown number.
constexpr int kMaps = 6;

TEST(PlazaLookTest, EveryMapHasItsOwnPavingAndLampsBurnUnderTheDarkSkies) {
    std::set<std::pair<std::string, float>> pavings;
    const auto skies = MapSkies();
    // Has to stop the test on failure, as the loop indexes skies by map number.
    ASSERT_EQ(skies.size(), static_cast<size_t>(kMaps));
    for (int map = 0; map < kMaps; ++map) {
        const PlazaLook& look = PlazaLookOf(map);
        // Folds the colour into one number so that looks with the same pattern still differ by
        // paving. A colour of 0.5, 0.4, 0.3 gives 0.5 + 4 + 30 = 34.5.
        pavings.insert({look.pattern, look.paving.r + 10 * look.paving.g + 100 * look.paving.b});
        const bool dark = skies[static_cast<size_t>(map)]->name == "Sky_Night" ||
                          skies[static_cast<size_t>(map)]->name == "Sky_Dusk" ||
                          skies[static_cast<size_t>(map)]->IsKeywordEnabled("_OVERCAST");
        EXPECT_EQ(look.lampsLit, dark) << look.name;
    }
    EXPECT_EQ(pavings.size(), static_cast<size_t>(kMaps));
}

TEST(PlazaLookTest, AnUnknownMapGetsTheFirstLook) {
    for (int map : {-1, kMaps, 1000})
        EXPECT_EQ(PlazaLookOf(map).name, PlazaLookOf(0).name) << map;
}

using PlazaDressingTest = GameTest;

// The props are looks only: the walker must not bump into a lamp it walks past, nor a trigger see one.
TEST_F(PlazaDressingTest, PropsAreDrawnWithoutAnyCollider) {
    engine::GameObject* root = engine::GameObject::Create("Plaza");
    engine::GameObject* dressing = DressPlaza(root, PlazaLookOf(3));
    Step();  // the cones, set out one by one, merge when the plaza first runs
    // Keeps the loop from passing on an empty plaza.
    ASSERT_GT(dressing->ChildCount(), 3u);
    for (size_t i = 0; i < dressing->ChildCount(); ++i) {
        engine::GameObject* part = dressing->Child(i);
        // The cone group has to carry a renderer of its own too, which it has only after the
        // merge.
        auto* renderer = part->GetComponent<engine::Renderer>();
        ASSERT_NE(renderer, nullptr) << part->name();
        EXPECT_GT(renderer->mesh->TriangleCount(), 0u) << part->name();
        EXPECT_EQ(part->GetComponent<engine::Collider>(), nullptr) << part->name();
    }
}

// Every look with cones gets them all in one draw, wherever the plaza stands.
TEST_F(PlazaDressingTest, TheConesMergeIntoOneDrawInPlace) {
    for (int map = 0; map < kMaps; ++map) {
        const PlazaLook& look = PlazaLookOf(map);
        if (look.cones == 0)
            continue;
        engine::GameObject* root = engine::GameObject::Create("Plaza");
        // Away from the origin, so a merge that confused local and world positions would shift the
        // cones and show up below.
        root->transform().SetPosition({30, 2, -5});
        engine::GameObject* cones = DressPlaza(root, look)->FindChild("Cones");
        ASSERT_NE(cones, nullptr) << look.name;
        // Read before the step, while the cones are still separate objects.
        const size_t perCone = cones->Child(0)->GetComponent<engine::Renderer>()->mesh->TriangleCount();
        const engine::Vector3 firstCone = cones->Child(0)->transform().Position();
        Step();
        auto* merged = cones->GetComponent<engine::Renderer>();
        ASSERT_NE(merged, nullptr) << look.name;
        // Two cones stand for each one counted in the look, so a look with 4 needs the triangles
        // of 8.
        EXPECT_EQ(merged->mesh->TriangleCount(), perCone * 2 * static_cast<size_t>(look.cones)) << look.name;
        for (size_t i = 0; i < cones->ChildCount(); ++i)
            EXPECT_FALSE(cones->Child(i)->activeSelf()) << look.name;
        // The first cone's foot still stands where the cone stood.
        const engine::Vector3 foot = cones->transform().TransformPoint(merged->mesh->vertices.front());
        // The first vertex need not lie at the cone's own origin, so some distance is allowed.
        EXPECT_LT(engine::Vector3::Distance(foot, firstCone), 0.7f) << look.name;
    }
}

}  // namespace
