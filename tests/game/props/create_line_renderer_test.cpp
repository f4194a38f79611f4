/*
 * Checks a component that creates a line between two points once and then leaves it alone. The
 * test fills in the end points, material, widths and offsets, steps, and compares the resulting
 * line renderer. It then moves the end point and steps again to show that the line does not
 * follow.
 */
#include <gtest/gtest.h>

#include "engine/render/Rendering.h"
#include "game/props/create_line_renderer.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class CreateLineRendererTest : public GameTest {};

TEST_F(CreateLineRendererTest, DrawsOneFixedLineAlongItsObjectWithTheOffsets) {
    GameObject *prop = nullptr, *end = nullptr;
    auto paint = engine::Material::Make("LanePaint", engine::Color{1, 1, 0, 1});
    Build([&] {
        prop = GameObject::Create("Lane");
        auto* maker = prop->AddComponent<create_line_renderer>();
        GameObject* start = GameObject::Create("Start");
        start->transform().SetPosition({0, 0, 0});
        end = GameObject::Create("End");
        end->transform().SetPosition({0, 0, 50});
        maker->start_point = start;
        maker->end_point = end;
        maker->material_ = paint;
        // The two widths differ so that swapping them would be noticed.
        maker->line_start_width = 0.5f;
        maker->line_end_width = 0.1f;
        // With these offsets the start goes from (0, 0, 0) to (2, 0.05, 1) and the end from (0, 0,
        // 50) to (0, 0.05, 51).
        maker->x = 2;
        maker->y = 0.05f;
        maker->z = 1;
    });
    Step();
    // The object was built without a line renderer, so this one comes from the component.
    auto* line = prop->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positions.size(), 2u);
    EXPECT_EQ(line->positions[0], (Vector3{2, 0.05f, 1}));
    EXPECT_EQ(line->positions[1], (Vector3{0, 0.05f, 51})) << "x moves only the start";
    EXPECT_EQ(line->startWidth, 0.5f);
    EXPECT_EQ(line->endWidth, 0.1f);
    EXPECT_EQ(line->alignment, engine::LineAlignment::TransformZ);
    EXPECT_EQ(line->material, paint);

    // A line that followed its end point would now reach z 81 instead of 51.
    end->transform().SetPosition({0, 0, 80});
    Step();
    EXPECT_EQ(line->positions[1], (Vector3{0, 0.05f, 51})) << "the line keeps its points";
    // The second step must not have added another line.
    EXPECT_EQ(prop->GetComponents<engine::LineRenderer>().size(), 1u);
}

}  // namespace
