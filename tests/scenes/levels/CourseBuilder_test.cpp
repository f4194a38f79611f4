/*
 * Builds the shipped courses through BuildCourse and checks the objects it hands back, both as
 * parts the game can find and as shapes in space. Small helpers sort objects into triggers and
 * solid things and reduce colliders to boxes along the world axes, which the tests then compare on
 * the ground plane. A course comes from Shipped, is built inside or after the fixture's Build, and
 * is examined through its CourseHandles.
 */
#include "scenes/levels/CourseBuilder.h"

#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Numbering.h"
#include "scenes/assets/Assets.h"
#include "scenes/levels/CentreLine.h"
#include "scenes/levels/CourseLoader.h"
#include "support/EngineFixture.h"

namespace scenes::levels {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// A course that does not load fails the test but still returns an empty Course, so the caller
// carries on instead of reading a result that is not there.
Course Shipped(int ramp) {
    CourseResult result = LoadCourse(LevelDirectory(), ramp);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? result.course() : Course{};
}

// An empty reference or an object without a collider counts as no trigger, so a missing handle
// fails the expectation instead of crashing the test.
bool IsTrigger(const Ref<GameObject>& object) {
    Collider* collider = object ? object->GetComponent<Collider>() : nullptr;
    return collider != nullptr && collider->isTrigger;
}

// Solid here means visible as well: the collider must block and the object must have a renderer.
// An invisible wall does not pass.
bool IsSolid(const Ref<GameObject>& object) {
    Collider* collider = object ? object->GetComponent<Collider>() : nullptr;
    return collider != nullptr && !collider->isTrigger && object->GetComponent<engine::Renderer>() != nullptr;
}

struct Box {
    Vector3 low, high;
};

// The box lies along the world axes and encloses the turned shape, so for a rotated collider it
// can be larger than the shape itself. Distances measured from it err on the near side.
Box WorldBox(Collider& collider) {
    btVector3 low, high;
    collider.Shape().getAabb(engine::ToBullet(collider.WorldCenter(), collider.transform().Rotation()), low,
                             high);
    return {engine::FromBullet(low), engine::FromBullet(high)};
}

// The first collider's box is the starting value, so the list must not be empty.
Box Union(const std::vector<Collider*>& colliders) {
    Box all = WorldBox(*colliders.front());
    for (Collider* collider : colliders) {
        Box box = WorldBox(*collider);
        all.low = {std::min(all.low.x, box.low.x), std::min(all.low.y, box.low.y),
                   std::min(all.low.z, box.low.z)};
        all.high = {std::max(all.high.x, box.high.x), std::max(all.high.y, box.high.y),
                    std::max(all.high.z, box.high.z)};
    }
    return all;
}

// How far apart two boxes are on the ground plane (0 when they overlap).
float GroundGap(const Box& a, const Box& b) {
    // At most one of the two differences is positive. With a from 0 to 2 and b from 5 to 6 they
    // are -6 and 3, so the gap is 3.
    float dx = std::max({0.0f, a.low.x - b.high.x, b.low.x - a.high.x});
    float dz = std::max({0.0f, a.low.z - b.high.z, b.low.z - a.high.z});
    // Takes the larger gap of the two axes, not the diagonal, so the result is never more than the
    // true distance.
    return std::max(dx, dz);
}

class CourseBuilderTest : public EngineTest {};

TEST_F(CourseBuilderTest, BuildsWhatTheGameLooksForEvenIntoARunningScene) {
    Course course = Shipped(15);  // has a door and a brake zone
    // The empty Build comes first, so the course is added after it and not within it, unlike in
    // the tests that build inside the callback.
    Build([] {});
    CourseHandles built = BuildCourse(course);
    Step();

    ASSERT_TRUE(built.root);
    EXPECT_EQ(built.root->Child(0), built.startPoint.Get());
    EXPECT_EQ(built.checkpoints.size(), course.checkpoints.size());
    EXPECT_EQ(built.coins.size(), course.coins.size());
    EXPECT_EQ(built.barrierDoors.size(), course.barrierDoors.size());
    EXPECT_EQ(built.brakeZones.size(), course.brakeZones.size());
    for (const CheckpointHandles& checkpoint : built.checkpoints) {
        EXPECT_TRUE(IsTrigger(checkpoint.trigger));
        EXPECT_GT(checkpoint.trigger->ChildCount(), 0u);  // the gate that hides with it
        EXPECT_TRUE(checkpoint.spawnPoint);
    }
    for (const Ref<GameObject>& coin : built.coins)
        EXPECT_TRUE(IsTrigger(coin) && coin->CompareTag("Coin"));
    for (const BarrierDoorHandles& door : built.barrierDoors)
        EXPECT_TRUE(IsTrigger(door.trigger) && IsSolid(door.barrier) && !door.fireworks->activeSelf());
    for (const BrakeZoneHandles& zone : built.brakeZones)
        EXPECT_TRUE(IsTrigger(zone.zone));
    EXPECT_EQ(built.jumpZones.size(), 3u);
    ASSERT_EQ(built.magnets.size(), course.magnets.size());
    // The tag must be there exactly when the kind is Tagged; a magnet of another kind that carries
    // the tag fails too.
    for (const MagnetHandles& magnet : built.magnets)
        EXPECT_TRUE(IsTrigger(magnet.pickUp) &&
                    magnet.pickUp->CompareTag("Magnet") == (magnet.kind == MagnetKind::Tagged));
    ASSERT_EQ(built.items.size(), course.items.size());
    for (const Ref<GameObject>& item : built.items)
        EXPECT_TRUE(IsTrigger(item) && item->Parent() == built.chests.Get());
    ASSERT_EQ(built.props.size(), course.props.size());
    for (const PropHandles& prop : built.props) {
        // These four kinds must block the way and the others must not, so a new solid kind has to
        // be added here.
        bool obstacle = prop.kind == PropKind::Rotator || prop.kind == PropKind::Slider ||
                        prop.kind == PropKind::Grower || prop.kind == PropKind::Popup;
        EXPECT_EQ(IsSolid(prop.object), obstacle) << prop.object->name();
        // The far end exists for sliders and lines, and must be empty for the other kinds.
        EXPECT_EQ(static_cast<bool>(prop.farEnd),
                  prop.kind == PropKind::Slider || prop.kind == PropKind::Line);
        if (prop.kind == PropKind::Crowd) {
            // The spectators are a template that gets copied under the crowd, so the test makes a
            // copy and checks that it can be seen.
            GameObject* people = engine::Instantiate(prop.spectators, prop.object.Get());
            EXPECT_NE(people->GetComponent<engine::Renderer>(), nullptr);
        }
    }
    EXPECT_TRUE(IsTrigger(built.rampArea.area) && IsSolid(built.rampArea.barrier));
    EXPECT_NE(built.rampArea.lockMarker->GetComponent<engine::Renderer>(), nullptr);
    EXPECT_TRUE(IsTrigger(built.endPoint) && IsTrigger(built.fallVolume));
    EXPECT_FALSE(built.celebration->activeSelf());

    // The track is solid under the start point, right where the vehicle drops onto it.
    Vector3 start = built.startPoint->transform().Position();
    // The ray goes straight down from the start point, and its length to the road must equal the
    // height at which vehicles are placed.
    auto hit = engine::Physics::Raycast(start, {0, -1, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, kPlacementHeight, 1e-3);
    // The autopilot's path must begin at the same spot on the ground plane. Height is left out of
    // the comparison.
    EXPECT_NEAR(built.autopilotPath.front().position.x(), start.x, 1e-3);
    EXPECT_NEAR(built.autopilotPath.front().position.z(), start.z, 1e-3);
}

// The loader keeps every prop clear of the road on paper; this checks the builder puts the solid ones
// where it checked them: beside the autopilot's whole way, on every course.
TEST_F(CourseBuilderTest, SolidPropsStandClearOfTheAutopilotsWay) {
    Build([] {});
    for (int ramp = 1; ramp <= core::RampCount; ++ramp) {
        Course course = Shipped(ramp);
        CourseHandles built = BuildCourse(course);
        for (const PropHandles& prop : built.props) {
            // A prop can consist of posts, a main object and a part, and a collider on any of them
            // could stand in the way. Pieces that are missing, have no collider or are triggers
            // are skipped below.
            std::vector<Ref<GameObject>> solids = prop.posts;
            solids.insert(solids.end(), {prop.object, prop.part});
            for (const Ref<GameObject>& solid : solids) {
                auto* collider = solid ? solid->GetComponent<Collider>() : nullptr;
                if (collider == nullptr || collider->isTrigger)
                    continue;
                Box box = WorldBox(*collider);
                for (const platform::vehicle::PathPoint& point : built.autopilotPath) {
                    // The point is treated as a box without size, so the gap is measured from the
                    // path to the nearest side of the prop. It must exceed half the road's width,
                    // which keeps the prop off the road and not just off the path.
                    Vector3 at = engine::FromBullet(point.position);
                    // The shipped courses put their obstacles beside full-width road only.
                    ASSERT_GT(GroundGap(box, {at, at}), course.width / 2)
                        << course.file << ": " << solid->name();
                }
            }
        }
        // The course is removed before the next one is built, so the courses do not pile up in the
        // scene.
        GameObject::Destroy(built.root.Get());
    }
}

TEST_F(CourseBuilderTest, RampAreasBuiltInOrderUnderOneParentStandAtTheirRampsPlace) {
    std::vector<CourseHandles> built;
    Build([&] {
        GameObject* ramps = GameObject::Create("Ramps");
        GameObject* areas = GameObject::Create("RampAreas");
        // Ramp numbers start at 1 and sibling places at 0. Building in ascending order is what
        // puts ramp 3 at place 2 under both parents.
        for (int ramp = 1; ramp <= core::RampCount; ++ramp)
            built.push_back(BuildCourse(Shipped(ramp), {ramps, areas, nullptr}));
    });
    // A set drops duplicates, so it ends up as large as the list of courses only if no two areas
    // share a name.
    std::set<std::string> names;
    for (const CourseHandles& course : built) {
        GameObject* area = course.rampArea.area.Get();
        EXPECT_EQ(static_cast<int>(area->SiblingIndex()), course.ramp - 1);
        EXPECT_EQ(static_cast<int>(course.root->SiblingIndex()), course.ramp - 1);
        names.insert(area->name());
    }
    // A ramp area's number is the place of the sibling with its own name, so no two may share one.
    EXPECT_EQ(names.size(), built.size());
}

TEST_F(CourseBuilderTest, NothingOfOneCourseComesNearAnotherAndEachFallVolumeCatchesItsOwnCars) {
    std::vector<CourseHandles> built;
    std::vector<Course> courses;
    Build([&] {
        // The course is kept beside its handles at the same index, because the road's bounds are
        // worked out from the course further down.
        for (int ramp = 1; ramp <= core::RampCount; ++ramp) {
            courses.push_back(Shipped(ramp));
            built.push_back(BuildCourse(courses.back()));
        }
    });
    std::vector<Box> reach;
    for (const CourseHandles& course : built)
        reach.push_back(Union(course.root->GetComponentsInChildren<Collider>(true)));
    for (size_t a = 0; a < reach.size(); ++a) {
        // Starting at a + 1 compares each pair once and no course with itself.
        for (size_t b = a + 1; b < reach.size(); ++b)
            EXPECT_GT(GroundGap(reach[a], reach[b]), 500) << "ramps " << a + 1 << " and " << b + 1;
    }

    for (size_t i = 0; i < built.size(); ++i) {
        // These bounds are relative to the course, so the root's position is added before they are
        // compared with the fall volume's box in the world.
        CentreLine::Bounds road = CentreLine(courses[i]).SurfaceBounds();
        Vector3 root = built[i].root->transform().Position();
        Box fall = WorldBox(*built[i].fallVolume->GetComponent<Collider>());
        // Below the lowest road and reaching well past it on every side, so a car that leaves the
        // road comes down in its own course's volume.
        EXPECT_LT(fall.high.y, root.y + road.low.y - 5) << "ramp " << i + 1;
        EXPECT_LT(fall.low.x, root.x + road.low.x - 150);
        EXPECT_GT(fall.high.x, root.x + road.high.x + 150);
        EXPECT_LT(fall.low.z, root.z + road.low.z - 150);
        EXPECT_GT(fall.high.z, root.z + road.high.z + 150);
        EXPECT_GT(fall.high.y - fall.low.y, 100);
    }
}

}  // namespace
}  // namespace scenes::levels
