#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// Triangle mesh data shared by renderers and mesh colliders.
struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;  // three per triangle
    // Degrees per second of game time the window turns the mesh about its local up: a look only
    // (coins), so no behaviour turns it and headless runs pay nothing for it.
    float spinDegreesPerSecond = 0;

    size_t TriangleCount() const { return indices.size() / 3; }
    // Axis-aligned box with flat normals, centred on the origin.
    static std::shared_ptr<Mesh> Box(Vector3 size, std::string name = "Box");
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 12, std::string name = "Sphere");
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16,
                                          std::string name = "Cylinder");
    // One mesh from several, each moved by its position and rotation (fewer draws for static props).
    struct Part {
        std::shared_ptr<const Mesh> mesh;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::One();
    };
    static std::shared_ptr<Mesh> Combine(const std::vector<Part>& parts, std::string name = "Combined");
};

}  // namespace engine
