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

constexpr int kMaps = 6;

TEST(PlazaLookTest, EveryMapHasItsOwnPavingAndLampsBurnUnderTheDarkSkies) {
    std::set<std::pair<std::string, float>> pavings;
    const auto skies = MapSkies();
    ASSERT_EQ(skies.size(), static_cast<size_t>(kMaps));
    for (int map = 0; map < kMaps; ++map) {
        const PlazaLook& look = PlazaLookOf(map);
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
    ASSERT_GT(dressing->ChildCount(), 3u);
    for (size_t i = 0; i < dressing->ChildCount(); ++i) {
        engine::GameObject* part = dressing->Child(i);
        auto* renderer = part->GetComponent<engine::Renderer>();
        ASSERT_NE(renderer, nullptr) << part->name();
        EXPECT_GT(renderer->mesh->TriangleCount(), 0u) << part->name();
        EXPECT_EQ(part->GetComponent<engine::Collider>(), nullptr) << part->name();
    }
}

}  // namespace
