/*
 * Builds a picture of a vehicle out of flat 2D triangles, so that a model in the scene can appear
 * among the widgets. SpritePicture goes from a sprite name to the vehicle's model, and
 * ModelPicture turns that model's meshes into view space, shades each face, fits the result into
 * the rectangle and sorts it by depth. PaintPicture then only copies the triangles to the draw
 * list in the order given. No depth buffer is involved, so that order alone decides what covers
 * what.
 */
#include "app/window/VehiclePicture.h"

#include <imgui.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "app/window/GlMath.h"
#include "engine/render/Rendering.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/gameplay/Vehicles.h"

namespace window {
namespace {

using engine::Vector3;

// Seen from ahead, to the left and a little above, as a showroom shot.
const engine::Quaternion kViewRotation = engine::Quaternion::Euler(22, 215, 0);
// In view space, like the corners Shaded receives, so the light keeps its place relative to the
// eye however the model is turned: from the left, above and in front.
const Vector3 kTowardsLight = Vector3{-0.35f, 0.8f, -0.5f}.Normalized();
constexpr float kMargin = 0.08f;

struct ViewTriangle {
    Vector3 a, b, c;  // in view space: x right, y up, z away from the eye
    engine::Color color;
};

engine::Color Shaded(engine::Color paint, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
    // Winding is not to be trusted: the side that faces the eye is the one seen.
    if (normal.z > 0)
        normal = -normal;
    // A face turned away from the light keeps 45% of its paint and one square to it gets all of
    // it; a dot product of 0.5 gives 0.45 + 0.275 = 0.725.
    float light = 0.45f + 0.55f * std::max(0.0f, Vector3::Dot(normal, kTowardsLight));
    return {paint.r * light, paint.g * light, paint.b * light, 1};
}

std::vector<ViewTriangle> ViewTriangles(const engine::GameObject& model) {
    const engine::Transform& root = model.transform();
    // Undoing the root's own pose makes the picture independent of where the vehicle stands in the
    // world, how it is turned and how it is scaled.
    const Mat4 toModel = Mat4::FromPose(root.Position(), root.Rotation(), root.LossyScale()).Inverse();
    const engine::Quaternion toView = kViewRotation.Inverse();
    std::vector<ViewTriangle> triangles;
    for (const engine::Renderer* renderer : model.GetComponentsInChildren<engine::Renderer>(true)) {
        if (!renderer->mesh)
            continue;
        const engine::Mesh& mesh = *renderer->mesh;
        const engine::Transform& part = renderer->transform();
        const Mat4 toPicture = toModel * Mat4::FromPose(part.Position(), part.Rotation(), part.LossyScale());
        const engine::Color paint =
            renderer->sharedMaterial() ? renderer->sharedMaterial()->color : engine::Color::White();
        auto at = [&](uint32_t index) { return toView * toPicture.TransformPoint(mesh.vertices[index]); };
        // Leftover indices that do not make up a whole triangle are ignored, and a triangle that
        // points past the vertex array is skipped before its corners are read.
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            if (std::max({mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]}) >= mesh.vertices.size())
                continue;
            Vector3 a = at(mesh.indices[t]), b = at(mesh.indices[t + 1]), c = at(mesh.indices[t + 2]);
            triangles.push_back({a, b, c, Shaded(paint, a, b, c)});
        }
    }
    return triangles;
}

}  // namespace

std::vector<PictureTriangle> ModelPicture(const engine::GameObject& model, const ScreenRect& rect) {
    std::vector<ViewTriangle> triangles = ViewTriangles(model);
    if (triangles.empty() || rect.Width() <= 0 || rect.Height() <= 0)
        return {};
    float left = std::numeric_limits<float>::max(), right = -left, bottom = left, top = -left;
    for (const ViewTriangle& t : triangles) {
        for (const Vector3& p : {t.a, t.b, t.c}) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
    }
    // The tighter direction sets one scale for both, so proportions are kept. A 200 by 100
    // rectangle leaves 168 by 84 inside the margins; a model 4 wide and 1.5 high gets min(42, 56)
    // = 42 pixels per unit. The lower bound avoids dividing by zero for a model seen edge-on.
    const float scale = std::min(rect.Width() * (1 - 2 * kMargin) / std::max(right - left, 1e-3f),
                                 rect.Height() * (1 - 2 * kMargin) / std::max(top - bottom, 1e-3f));
    const engine::Vector2 centre{(rect.left + rect.right) * 0.5f, (rect.top + rect.bottom) * 0.5f};
    // View y grows upwards and screen y downwards, hence the minus.
    auto onScreen = [&](Vector3 p) {
        return engine::Vector2{centre.x + (p.x - (left + right) * 0.5f) * scale,
                               centre.y - (p.y - (bottom + top) * 0.5f) * scale};
    };
    // The sum of the three depths orders triangles just as their average would. Ties keep mesh
    // order.
    std::stable_sort(triangles.begin(), triangles.end(), [](const ViewTriangle& x, const ViewTriangle& y) {
        return x.a.z + x.b.z + x.c.z > y.a.z + y.b.z + y.c.z;
    });
    std::vector<PictureTriangle> picture;
    picture.reserve(triangles.size());
    for (const ViewTriangle& t : triangles)
        picture.push_back({onScreen(t.a), onScreen(t.b), onScreen(t.c), t.color});
    return picture;
}

std::vector<PictureTriangle> SpritePicture(const std::string& sprite, const ScreenRect& rect) {
    std::optional<int> number = scenes::gameplay_scene::VehicleOfSprite(sprite);
    if (!number)
        return {};
    // Each lookup may fail, and any failure gives an empty picture, which PaintImage takes as the
    // sign to draw an ordinary shape.
    engine::GameObject* vehicles =
        engine::GameObject::Find(scenes::gameplay_scene::paths::ConfiguredVehicles);
    engine::GameObject* vehicle =
        vehicles != nullptr ? vehicles->FindChild(scenes::gameplay_scene::VehicleName(*number)) : nullptr;
    engine::GameObject* model = vehicle != nullptr ? vehicle->FindChild("Model") : nullptr;
    return model != nullptr ? ModelPicture(*model, rect) : std::vector<PictureTriangle>{};
}

void PaintPicture(ImDrawList& list, const std::vector<PictureTriangle>& picture) {
    for (const PictureTriangle& t : picture) {
        list.AddTriangleFilled({t.a.x, t.a.y}, {t.b.x, t.b.y}, {t.c.x, t.c.y},
                               ImGui::ColorConvertFloat4ToU32({t.color.r, t.color.g, t.color.b, t.color.a}));
    }
}

}  // namespace window
