/*
 * Loads the gameplay scene and checks the on-foot figure in two ways: its triangle total stays
 * low, and its legs swing while it walks. The walk is driven through the vertical touch axis, so
 * the test covers the path from input to the hip joint's rotation.
 */
#include "scenes/gameplay/Character.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Rendering.h"
#include "game/character/WalkAnimation.h"
#include "platform/touch_input/TouchInput.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"

using engine::GameObject;
namespace paths = scenes::gameplay_scene::paths;

namespace {

class CharacterTest : public RealScenesTest {};

TEST_F(CharacterTest, TheCharacterAtThePlazaIsALowPolyPersonWhoseLegsSwingAsItWalks) {
    LoadGameplay();
    GameObject* character = At(paths::OnFootCharacter);
    GameObject* figure = character->FindChild("Figure");
    ASSERT_NE(figure, nullptr);
    size_t triangles = 0;
    for (const auto* renderer : figure->GetComponentsInChildren<engine::Renderer>())
        triangles += renderer->mesh->TriangleCount();
    EXPECT_LT(triangles, 1000u) << "cheap enough to draw on a phone";

    auto* walk = character->GetComponent<WalkAnimation>();
    ASSERT_NE(walk, nullptr);
    const GameObject* hip = figure->FindChild("HipL");
    // The axis stays held for the rest of the test, so the character is still walking while the
    // swing is measured.
    runtime().input().SetAxis(platform::touch_input::kVerticalAxis, 1);
    RunSeconds(0.5);
    EXPECT_TRUE(walk->Walking());
    float widest = 0;
    // The leg passes through its rest pose on every swing, so one frame could show almost no
    // angle. The widest of 60 frames is what counts.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        widest = std::max(widest, engine::Quaternion::Angle(hip->transform().LocalRotation(),
                                                            engine::Quaternion::Identity()));
    }
    EXPECT_GT(widest, 15.0f);
}

}  // namespace
