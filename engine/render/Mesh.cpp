/*
 * Builds triangle meshes from numbers alone: a box, a sphere, a cylinder, and one mesh merged out
 * of several placed ones. Each builder fills a new Mesh and hands it back, with no state kept
 * between calls. The three shapes append position, normal and uv together, so one index addresses
 * all three lists. For positive sizes their triangles are wound so that the cross product of the
 * first two edges points outward, and an edit to vertex order must keep that.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/math/PortableMath.h"

namespace engine {

// Gives each face its own four corners, 24 vertices in all, because a corner shared by three faces
// could hold only one normal.
std::shared_ptr<Mesh> Mesh::Box(Vector3 size, std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    Vector3 h = size * 0.5f;
    struct Face {
        Vector3 normal, u, v;
    };
    // In every row u cross v equals the normal; a row that broke this would turn its face inside
    // out.
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& face : faces) {
        auto base = static_cast<uint32_t>(mesh->vertices.size());
        for (int corner = 0; corner < 4; ++corner) {
            // Corners run (-,-), (+,-), (+,+), (-,+) around the face, so the two triangles below
            // split it along the diagonal from corner 0 to corner 2.
            float su = (corner == 1 || corner == 2) ? 1.0f : -1.0f;
            float sv = (corner >= 2) ? 1.0f : -1.0f;
            // This is a corner of a cube from -1 to 1, which the half size then stretches. With
            // size (2, 4, 6), corner 0 of the first face is (1, -1, 1) and becomes (1, -2, 3).
            Vector3 p = face.normal + face.u * su + face.v * sv;
            mesh->vertices.push_back(Vector3::Scale(p, h));
            mesh->normals.push_back(face.normal);
            mesh->uvs.push_back({(su + 1) * 0.5f, (sv + 1) * 0.5f});
        }
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    // At least two rings are needed, since with one the index loop would skip both triangles of
    // every quad. 12 segments give 6 rings, and 3 give 2.
    int rings = std::max(segments / 2, 2);
    for (int ring = 0; ring <= rings; ++ring) {
        float phi = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        // Runs one step past the last segment: the seam column is stored twice, with u at 0 and at
        // 1, so the texture does not run backwards across the final quad. The count divides here,
        // so it must be above zero.
        for (int segment = 0; segment <= segments; ++segment) {
            float theta =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
            Vector3 normal{math::Sin(phi) * math::Cos(theta), math::Cos(phi),
                           math::Sin(phi) * math::Sin(theta)};
            mesh->vertices.push_back(normal * radius);
            mesh->normals.push_back(normal);
            mesh->uvs.push_back({static_cast<float>(segment) / static_cast<float>(segments),
                                 static_cast<float>(ring) / static_cast<float>(rings)});
        }
    }
    // Vertices per ring, seam copy included; adding it to an index moves one ring down.
    auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t ring = 0; ring < static_cast<uint32_t>(rings); ++ring) {
        for (uint32_t segment = 0; segment < static_cast<uint32_t>(segments); ++segment) {
            uint32_t a = ring * stride + segment, b = a + stride;
            // The first ring's a and a + 1 are both the top pole and the last ring's b and b + 1 the
            // bottom one: there a quad is one triangle, and the other would have no area.
            if (ring > 0)
                mesh->indices.insert(mesh->indices.end(), {a, a + 1, b});
            if (ring + 1 < static_cast<uint32_t>(rings))
                mesh->indices.insert(mesh->indices.end(), {b, a + 1, b + 1});
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    float half = height * 0.5f;
    for (int segment = 0; segment <= segments; ++segment) {
        float theta =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
        Vector3 normal{math::Cos(theta), 0, math::Sin(theta)};
        // Bottom before top, so even indices lie on the lower edge and odd ones on the upper,
        // which the side triangles rely on.
        for (float y : {-half, half}) {
            mesh->vertices.push_back({normal.x * radius, y, normal.z * radius});
            mesh->normals.push_back(normal);
            mesh->uvs.push_back(
                {static_cast<float>(segment) / static_cast<float>(segments), y > 0 ? 1.0f : 0.0f});
        }
    }
    for (uint32_t segment = 0; segment < static_cast<uint32_t>(segments); ++segment) {
        uint32_t a = segment * 2;
        mesh->indices.insert(mesh->indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    // The caps repeat the rim because their normals point along the axis. With 16 segments the
    // sides use vertices 0 to 33, the bottom centre is 34 and its rim 35 to 51.
    for (float y : {-half, half}) {
        auto centre = static_cast<uint32_t>(mesh->vertices.size());
        Vector3 normal{0, y > 0 ? 1.0f : -1.0f, 0};
        mesh->vertices.push_back({0, y, 0});
        mesh->normals.push_back(normal);
        mesh->uvs.push_back({0.5f, 0.5f});
        for (int segment = 0; segment <= segments; ++segment) {
            float theta =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
            mesh->vertices.push_back({math::Cos(theta) * radius, y, math::Sin(theta) * radius});
            mesh->normals.push_back(normal);
            mesh->uvs.push_back({0.5f + 0.5f * math::Cos(theta), 0.5f + 0.5f * math::Sin(theta)});
        }
        for (uint32_t segment = 0; segment < static_cast<uint32_t>(segments); ++segment) {
            uint32_t a = centre + 1 + segment;
            // The rim runs the same way round on both caps, so the top one swaps two corners to
            // face up.
            if (y > 0) {
                mesh->indices.insert(mesh->indices.end(), {centre, a + 1, a});
            } else {
                mesh->indices.insert(mesh->indices.end(), {centre, a, a + 1});
            }
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<Part>& parts, std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    // Sized once: merged scenery runs to many thousand vertices, and growing by doubling copied
    // them several times over.
    size_t vertices = 0;
    size_t normals = 0;
    size_t uvs = 0;
    size_t indices = 0;
    for (const Part& part : parts) {
        if (part.mesh) {
            const size_t count = part.mesh->vertices.size();
            vertices += count;
            // Counts only what the copy below takes: 30 normals on 24 vertices reserve 24.
            normals += std::min(count, part.mesh->normals.size());
            uvs += std::min(count, part.mesh->uvs.size());
            indices += part.mesh->indices.size();
        }
    }
    mesh->vertices.reserve(vertices);
    mesh->normals.reserve(normals);
    mesh->uvs.reserve(uvs);
    mesh->indices.reserve(indices);
    for (const Part& part : parts) {
        if (!part.mesh)
            continue;
        // Taken before the part's vertices are added, to shift its indices: after a 24-vertex box,
        // index 5 of the next part becomes 29.
        auto base = static_cast<uint32_t>(mesh->vertices.size());
        for (size_t i = 0; i < part.mesh->vertices.size(); ++i) {
            // Scale, then rotation, then position. A vertex at (1, 0, 0), scaled by 2, given a
            // half turn about y and moved by (5, 0, 0), lands at (3, 0, 0).
            mesh->vertices.push_back(part.position +
                                     part.rotation * Vector3::Scale(part.scale, part.mesh->vertices[i]));
            if (i < part.mesh->normals.size())
                mesh->normals.push_back(part.rotation * part.mesh->normals[i]);
            if (i < part.mesh->uvs.size())
                mesh->uvs.push_back(part.mesh->uvs[i]);
        }
        for (uint32_t index : part.mesh->indices)
            mesh->indices.push_back(base + index);
    }
    return mesh;
}

}  // namespace engine
