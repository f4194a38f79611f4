/*
 * Builds each course from its level file the way the game does and checks the dressing on its
 * gates and finish. For each ramp number the course is loaded, built under shared parent objects,
 * and then searched by child name for the number panel, pennants, flags and banner. MeshOf turns a
 * missing object, renderer or mesh into the same null, so one comparison covers all three.
 */
#include "scenes/gameplay/DressingCourse.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/Numbering.h"
#include "scenes/assets/Assets.h"
#include "scenes/gameplay/Courses.h"
#include "scenes/gameplay/DressingDigits.h"
#include "scenes/levels/CourseLoader.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
namespace levels = scenes::levels;
namespace gs = scenes::gameplay_scene;

// Accepts null, so the result of FindChild can be passed straight in.
const engine::Mesh* MeshOf(const GameObject* object) {
    const auto* renderer = object != nullptr ? object->GetComponent<engine::Renderer>() : nullptr;
    return renderer != nullptr ? renderer->mesh.get() : nullptr;
}

using CourseDressingTest = GameTest;

// Every shipped course, built as the game builds it: each checkpoint's arch carries its own number,
// counted from 1 along the road, and the finish its banner and flags.
TEST_F(CourseDressingTest, EveryCheckpointArchShowsItsNumberAndEveryFinishItsFlags) {
    gs::CourseParents parents;
    parents.ramps = GameObject::Create("Ramps");
    parents.rampAreas = GameObject::Create("RampAreas");
    parents.rampSelection = GameObject::Create("RampSelection");
    parents.palette = gs::GamePalette();
    // Ramp numbers start at 1, so the last one is RampCount itself.
    for (int ramp = 1; ramp <= core::RampCount; ++ramp) {
        SCOPED_TRACE("ramp " + std::to_string(ramp));
        levels::CourseResult loaded = levels::LoadCourse(scenes::LevelDirectory(), ramp);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        const levels::CourseHandles course = gs::BuildGameCourse(loaded.course(), parents);
        // Without this a course with no checkpoints would skip the loop below and pass.
        ASSERT_FALSE(course.checkpoints.empty());
        for (size_t i = 0; i < course.checkpoints.size(); ++i) {
            GameObject* gate = course.checkpoints[i].trigger->Child(0);
            GameObject* panel = gate->FindChild("NumberPanel");
            ASSERT_NE(panel, nullptr) << "checkpoint " << i;
            const engine::Mesh* number = MeshOf(panel->FindChild("Number"));
            ASSERT_NE(number, nullptr);
            // Compares triangle counts, which depend on the bars a number lights and not on its
            // height, so the height of 1 here is arbitrary. Index 0 must show "1": two bars of
            // twelve triangles, 24 in all.
            EXPECT_EQ(number->TriangleCount(), gs::DigitsMesh(std::to_string(i + 1), 1)->TriangleCount());
            EXPECT_NE(MeshOf(panel->FindChild("NumberBack")), nullptr);
            EXPECT_NE(MeshOf(gate->FindChild("Pennants")), nullptr);
        }
        GameObject* arch = course.endPoint->FindChild("FinishArch");
        ASSERT_NE(arch, nullptr);
        EXPECT_NE(MeshOf(arch->FindChild("Flags")), nullptr);
        EXPECT_NE(MeshOf(arch->FindChild("Banner")), nullptr);
    }
}

}  // namespace
