// Scenery against the courses as the real gameplay scene builds them: every drawn triangle of every
// field stays out of every course's driving and camera space.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Rendering.h"
#include "game/core/Numbering.h"
#include "scenes/assets/Assets.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/levels/CourseBuilder.h"
#include "scenes/levels/CourseLoader.h"
#include "scenes/levels/CoursePath.h"

using engine::GameObject;
using engine::Vector3;
namespace levels = scenes::levels;

namespace {

// An axis-aligned box, so two of them are apart as soon as one axis separates them. Touching
// counts as overlapping: x ranges 0 to 5 and 5 to 9 meet, so the check leans towards reporting an
// intrusion.
struct Box {
    Vector3 low, high;
    bool Overlaps(const Box& o) const {
        return low.x <= o.high.x && o.low.x <= high.x && low.y <= o.high.y && o.low.y <= high.y &&
               low.z <= o.high.z && o.low.z <= high.z;
    }
};

// Both corners start at the first point, so the list must not be empty; the loop then widens them
// axis by axis. Points (1, 5, 2) and (3, 0, 2) give low (1, 0, 2) and high (3, 5, 2).
Box Bounding(std::initializer_list<Vector3> points) {
    Box box{*points.begin(), *points.begin()};
    for (Vector3 p : points) {
        box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y), std::min(box.low.z, p.z)};
        box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y), std::max(box.high.z, p.z)};
    }
    return box;
}

// Where a car and its follow camera go: the road, 25 m either side, 20 m above, and everything under
// it, where a falling car is followed.
struct CourseSpace {
    std::string file;
    // Bounds all the legs, so a triangle that misses it needs no test against them one by one.
    Box whole;
    std::vector<Box> legs;
};

// Each pair of neighbouring path points gets its own box. A bending course is then followed
// closely, where a single box would also claim the land inside the bend.
CourseSpace SpaceOf(const levels::Course& course) {
    CourseSpace space{course.file, {}, {}};
    auto path = levels::AutopilotPath(course, levels::CourseRootPosition(course));
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        auto at = [&](size_t k) {
            return Vector3{path[k].position.x(), path[k].position.y(), path[k].position.z()};
        };
        Box leg = Bounding({at(i), at(i + 1)});
        // A leg from (0, 10, 0) to (0, 10, 40) becomes x -25 to 25, y -2990 to 30, z -25 to 65.
        leg.low = leg.low - Vector3{25, 3000, 25};
        leg.high = leg.high + Vector3{25, 20, 25};
        space.legs.push_back(leg);
        // The first leg replaces the default box instead of being joined to it, which would
        // stretch the bounds to that box's corners as well.
        space.whole = i == 0 ? leg : Bounding({space.whole.low, space.whole.high, leg.low, leg.high});
    }
    return space;
}

// A course that fails to load is reported and left out while the rest still load, so the caller
// has to compare the count before relying on the list.
std::vector<CourseSpace> EveryCourseSpace() {
    std::vector<CourseSpace> spaces;
    for (int ramp = 1; ramp <= core::RampCount; ++ramp) {
        levels::CourseResult result = levels::LoadCourse(scenes::LevelDirectory(), ramp);
        EXPECT_TRUE(result.ok()) << result.error();
        if (result.ok())
            spaces.push_back(SpaceOf(result.course()));
    }
    return spaces;
}

void CollectFields(GameObject* object, std::vector<GameObject*>& fields) {
    if (object->name() == "Scenery")
        fields.push_back(object);
    for (size_t i = 0; i < object->ChildCount(); ++i)
        CollectFields(object->Child(i), fields);
}

// The first course space a triangle of the field's meshes reaches into, or "".
std::string Intrusion(GameObject& field, const std::vector<CourseSpace>& spaces) {
    // Looks at the field's direct children only. The part named Ground is passed over, as the legs
    // reach 3000 down and would claim land lying below a road.
    for (size_t c = 0; c < field.ChildCount(); ++c) {
        GameObject* part = field.Child(c);
        auto* renderer = part->GetComponent<engine::Renderer>();
        if (renderer == nullptr || !renderer->mesh || part->name() == "Ground")
            continue;
        const auto& mesh = *renderer->mesh;
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            // The triangle's world-space bounds stand in for the triangle itself. One that enters
            // a leg cannot be missed, though a long slanted one may be reported when only an empty
            // corner of its bounds touches.
            const Box triangle =
                Bounding({part->transform().TransformPoint(mesh.vertices[mesh.indices[t]]),
                          part->transform().TransformPoint(mesh.vertices[mesh.indices[t + 1]]),
                          part->transform().TransformPoint(mesh.vertices[mesh.indices[t + 2]])});
            for (const CourseSpace& space : spaces) {
                if (!space.whole.Overlaps(triangle))
                    continue;
                for (const Box& leg : space.legs) {
                    if (leg.Overlaps(triangle))
                        return part->name() + " reaches into the space of " + space.file;
                }
            }
        }
    }
    return {};
}

using SceneryTest = RealScenesTest;

TEST_F(SceneryTest, NoFieldReachesIntoAnyCoursesDrivingOrCameraSpace) {
    LoadGameplay();
    // A course's field is built when the course is first shown.
    GameObject* ramps = At(scenes::gameplay_scene::paths::Ramps);
    for (size_t i = 0; i < ramps->ChildCount(); ++i)
        ramps->Child(i)->SetActive(true);
    const std::vector<CourseSpace> spaces = EveryCourseSpace();
    ASSERT_EQ(spaces.size(), static_cast<size_t>(core::RampCount));
    std::vector<GameObject*> fields;
    for (const auto& root : runtime().scenes().ActiveScene()->Roots())
        CollectFields(root.get(), fields);
    // Without this count, a search that found too few fields would leave the loop below with
    // little or nothing to check, and it would pass.
    ASSERT_EQ(fields.size(), static_cast<size_t>(core::RampCount) + 1);  // one per course, one at the plaza
    for (GameObject* field : fields)
        EXPECT_EQ(Intrusion(*field, spaces), "") << field->Parent()->name();
}

}  // namespace
