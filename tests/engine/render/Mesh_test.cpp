#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;
using engine::Vector3;

// A sphere's triangles all have area (none is left over at the poles, where a ring of quads meets in
// one point) and together close its surface.
TEST(MeshTest, ASphereIsClosedByTrianglesThatAllHaveArea) {
    for (int segments : {6, 9, 16}) {
        SCOPED_TRACE(segments);
        const auto sphere = Mesh::Sphere(2.0f, segments);
        ASSERT_EQ(sphere->indices.size() % 3, 0u);
        float area = 0;
        for (size_t t = 0; t < sphere->indices.size(); t += 3) {
            const Vector3 a = sphere->vertices[sphere->indices[t]],
                          b = sphere->vertices[sphere->indices[t + 1]],
                          c = sphere->vertices[sphere->indices[t + 2]];
            const float twice = Vector3::Cross(b - a, c - a).Length();
            EXPECT_GT(twice, 1e-4f) << "triangle " << t / 3;
            area += twice / 2;
        }
        // A polyhedron inside the sphere: somewhat less than its surface, never more.
        const float surface = 4 * std::numbers::pi_v<float> * 2.0f * 2.0f;
        EXPECT_LT(area, surface);
        EXPECT_GT(area, surface * 0.6f);
    }
}

}  // namespace
