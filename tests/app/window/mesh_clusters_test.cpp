/*
 * Turns small triangle fields into clusters and checks that the regrouping neither loses nor
 * alters a triangle. Field builds the vertex and index lists, ClusterTriangles regroups the
 * indices by squares of the given side, and TrianglesOf sorts both lists so they can be compared
 * whatever order the clusters put the triangles in. The cases run from a plain split, through a
 * mesh too small to split, to extreme, broken and empty input.
 */
#include "app/window/MeshClusters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace {

using engine::Vector3;
using Triangle = std::array<uint32_t, 3>;

// A small triangle at each spot, corners in a known order.
struct Field {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;

    void Add(Vector3 at) {
        const auto first = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {at, at + Vector3{1, 0, 0}, at + Vector3{0, 0, 1}});
        // Indices count on from the vertices already present, so the second triangle added gets 3,
        // 5, 4.
        indices.insert(indices.end(), {first, first + 2, first + 1});
    }
};

// Sorts whole triangles but leaves the corners inside each one in place, so a flipped or even
// rotated triangle compares as different.
std::vector<Triangle> TrianglesOf(const std::vector<uint32_t>& indices) {
    std::vector<Triangle> triangles;
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
    std::sort(triangles.begin(), triangles.end());
    return triangles;
}

TEST(MeshClusters, AFieldSplitsIntoSquaresThatHoldEveryTriangleOnceWithItsWinding) {
    Field field;
    // Six triangles: x = 0 and x = 50 fall in one square of side 100 in both z rows, and x = 450
    // in another, so each row gives two clusters and the field four.
    for (float x : {0.0f, 50.0f, 450.0f})
        for (float z : {0.0f, 450.0f})
            field.Add({x, 0, z});
    window::ClusteredTriangles clustered = window::ClusterTriangles(field.vertices, field.indices, 100);

    EXPECT_EQ(TrianglesOf(clustered.indices), TrianglesOf(field.indices));
    // The two near the origin share a square; the others lie alone.
    ASSERT_EQ(clustered.clusters.size(), 4u);
    uint32_t next = 0;
    for (const window::MeshCluster& cluster : clustered.clusters) {
        EXPECT_EQ(cluster.firstIndex, next) << "clusters follow each other through the indices";
        next += cluster.indexCount;
        for (uint32_t i = cluster.firstIndex; i < cluster.firstIndex + cluster.indexCount; ++i) {
            const Vector3 corner = field.vertices[clustered.indices[i]];
            EXPECT_LE(Vector3::Distance(corner, cluster.center), cluster.radius + 1e-3f)
                << "every corner lies in its cluster's sphere";
        }
    }
    EXPECT_EQ(next, field.indices.size());
}

TEST(MeshClusters, AMeshNoWiderThanTwoSquaresStaysWhole) {
    Field field;
    field.Add({0, 0, 0});
    // The mesh now reaches 151 in x and 191 in z, both under two squares of 100. The indices must
    // then come back in their old order, not merely as the same set.
    field.Add({150, 30, 190});
    window::ClusteredTriangles clustered = window::ClusterTriangles(field.vertices, field.indices, 100);

    ASSERT_EQ(clustered.clusters.size(), 1u);
    EXPECT_EQ(clustered.indices, field.indices);
    EXPECT_EQ(clustered.clusters[0].indexCount, field.indices.size());
}

// Level data decides how wide a mesh is: the grid must stay small, and a corner that is not a number
// must not lose triangles or index outside the grid.
TEST(MeshClusters, AnyMeshKeepsEveryTriangleInABoundedGrid) {
    Field wide;
    for (int i = 0; i < 300; ++i)
        wide.Add({static_cast<float>(i) * 4.0e4f, 0, static_cast<float>(i % 17) * 6.0e5f});
    Field broken;
    for (float x : {0.0f, 300.0f, 600.0f})
        broken.Add({x, 0, 0});
    // Vertex 4 belongs to the middle triangle, which has vertices 3 to 5.
    broken.vertices[4].x = std::numeric_limits<float>::quiet_NaN();
    for (const Field* field : {&wide, &broken}) {
        window::ClusteredTriangles clustered = window::ClusterTriangles(field->vertices, field->indices, 100);
        EXPECT_EQ(TrianglesOf(clustered.indices), TrianglesOf(field->indices));
        EXPECT_LE(clustered.clusters.size(), 64u * 64u);
    }
}

TEST(MeshClusters, NoTrianglesGiveNoClusters) {
    EXPECT_TRUE(window::ClusterTriangles({}, {}, 100).clusters.empty());
}

}  // namespace
