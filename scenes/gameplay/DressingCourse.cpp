#include "scenes/gameplay/DressingCourse.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "scenes/gameplay/DressingDigits.h"

namespace scenes::gameplay_scene {

using engine::GameObject;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The arches' crown is 7.3 m up; the panels hang just under it, well above a car on the road.
constexpr float kPanelHeight = 6.3f;
constexpr float kPostTop = 5.5f;

// How far either post stands from the middle of the road, read off the arch's own mesh.
float PostOffset(const GameObject& arch) {
    const auto* renderer = arch.GetComponent<engine::Renderer>();
    float reach = 0;
    if (renderer != nullptr && renderer->mesh)
        for (const Vector3& v : renderer->mesh->vertices)
            reach = std::max(reach, v.x);
    // The outer face of the post's foot is half a metre beyond the post's middle.
    return std::max(reach - 0.55f, 0.0f);
}

// A mast on each post's top with a flag flying outwards.
std::shared_ptr<const Mesh> Flags(float postOffset, float mastHeight) {
    const auto mast = Mesh::Cylinder(0.06f, mastHeight, 6);
    const auto flag = Mesh::Box({1.3f, 0.8f, 0.05f});
    std::vector<Mesh::Part> parts;
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * postOffset;
        parts.push_back({mast, {x, kPostTop + mastHeight / 2, 0}, Quaternion::Identity()});
        parts.push_back({flag, {x + side * 0.68f, kPostTop + mastHeight - 0.45f, 0}, Quaternion::Identity()});
    }
    return Mesh::Combine(parts, "Flags");
}

void DressCheckpoint(GameObject* gate, int number, const levels::Palette& palette) {
    const float posts = PostOffset(*gate);
    engine::CreateRendered("Pennants", gate, Flags(posts, 2.2f), {}, {}, palette.checkpoint);
    GameObject* panel =
        engine::CreateRendered("NumberPanel", gate, Mesh::Box({2.4f, 1.4f, 0.2f}, "NumberPanel"),
                               {0, kPanelHeight, 0}, {}, palette.post);
    PaintSignNumber(panel, number, 1.0f, 0.1f, palette.checkpoint);
}

}  // namespace

void PaintSignNumber(GameObject* board, int number, float height, float faceOffset,
                     const std::shared_ptr<engine::Material>& ink) {
    const auto digits = DigitsMesh(std::to_string(number), height, "SignNumber");
    const float thickness = 0.12f * height;
    // The back copy is turned round, so the number reads the right way from behind too.
    engine::CreateRendered("Number", board, digits, {0, 0, -faceOffset - thickness / 2}, {}, ink);
    engine::CreateRendered("NumberBack", board, digits, {0, 0, faceOffset + thickness / 2}, {0, 180, 0}, ink);
}

void DressFinishArch(GameObject* arch, const levels::Palette& palette) {
    const float posts = PostOffset(*arch);
    engine::CreateRendered("Flags", arch, Flags(posts, 3.0f), {}, {}, palette.endPoint);
    engine::CreateRendered("Banner", arch, Mesh::Box({std::max(posts, 2.0f), 1.2f, 0.2f}, "FinishBanner"),
                           {0, kPanelHeight, 0}, {}, palette.endPoint);
}

void DressCourseGates(const levels::CourseHandles& course, const levels::Palette& palette) {
    for (size_t i = 0; i < course.checkpoints.size(); ++i) {
        const engine::Ref<GameObject>& trigger = course.checkpoints[i].trigger;
        if (trigger && trigger->ChildCount() > 0)
            DressCheckpoint(trigger->Child(0), static_cast<int>(i) + 1, palette);
    }
    if (course.endPoint)
        if (GameObject* arch = course.endPoint->FindChild("FinishArch"))
            DressFinishArch(arch, palette);
}

}  // namespace scenes::gameplay_scene
