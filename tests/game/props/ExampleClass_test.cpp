/*
 * Checks that merging the parts of an object into one mesh leaves the picture unchanged. The test
 * builds a root with nested parts, records the world position of each drawn vertex, adds the
 * component and steps once, then records them again. The two lists must match in length and, index
 * by index, in position. The object itself has to stay active, since it now carries the merged
 * mesh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "game/props/ExampleClass.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

namespace {

class ExampleClassTest : public GameTest {};

// World positions of every vertex the renderers under root draw, in draw order.
std::vector<Vector3> DrawnVertices(const GameObject& root) {
    std::vector<Vector3> drawn;
    // The search takes in the root itself and leaves out hidden objects. Before the merge it
    // therefore finds the parts, and afterwards the root's new renderer.
    for (auto* renderer : root.GetComponentsInChildren<engine::Renderer>()) {
        for (Vector3 vertex : renderer->mesh->vertices)
            drawn.push_back(renderer->transform().TransformPoint(vertex));
    }
    return drawn;
}

TEST_F(ExampleClassTest, TheMergedMeshDrawsWhereThePartsWereWhereverTheObjectStands) {
    struct Case {
        const char* name;
        Vector3 position, euler, scale;
    };
    // At the origin with unit scale, local and world positions are the same, so a merge that
    // forgot to convert back into the root's space would still pass. The second case exposes it.
    const Case cases[] = {
        {"at the origin", {}, {}, {1, 1, 1}},
        {"moved, turned and scaled", {4, 2, -7}, {10, 35, -5}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = nullptr;
        GameObject* hidden = nullptr;
        auto material = engine::Material::Make("Paint", engine::Color::White());
        Build([&] {
            root = GameObject::Create("Rider");
            root->transform().SetPosition(c.position);
            root->transform().SetEulerAngles(c.euler);
            root->transform().SetLocalScale(c.scale);
            engine::CreateRendered("Chest", root, Mesh::Box({1, 2, 1}), {0, 1, 0}, {}, material);
            // The arm is tilted and has the hand as its child, so the hand's place depends on more
            // than one parent. With the root scaled by 2, its offset of 0.5 puts it 1 world unit
            // from the arm's centre.
            GameObject* arm = engine::CreateRendered("Arm", root, Mesh::Box({0.2f, 0.2f, 1}), {0.6f, 1, 0.3f},
                                                     {30, 0, 0}, material);
            engine::CreateRendered("Hand", arm, Mesh::Sphere(0.1f), {0, 0, 0.5f}, {}, material);
            // Hidden before the merge, so its vertices are missing from the first list; a merge
            // that took it in would fail the size check.
            hidden = engine::CreateRendered("Spare", root, Mesh::Box({1, 1, 1}), {}, {}, material);
            hidden->SetActive(false);
        });
        // Has to be recorded before the component is added, because the merge hides the parts.
        const std::vector<Vector3> before = DrawnVertices(*root);
        root->AddComponent<ExampleClass>();
        Step();

        EXPECT_TRUE(root->activeSelf());
        EXPECT_FALSE(root->FindChild("Chest")->activeSelf());
        // The root was built without a renderer, so one found here was made by the merge.
        const auto* merged = root->GetComponent<engine::Renderer>();
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(merged->sharedMaterial(), material);
        const std::vector<Vector3> after = DrawnVertices(*root);
        // Stops the test on a mismatch, since the loop below indexes both lists by the first one's
        // size. It also ties the merge to the draw order, as vertices are compared by position in
        // the list.
        ASSERT_EQ(after.size(), before.size()) << "one mesh with every shown part, the hidden one left out";
        for (size_t i = 0; i < before.size(); ++i)
            ASSERT_LT(Vector3::Distance(after[i], before[i]), 1e-4f) << "vertex " << i;
    }
}

}  // namespace
