/*
 * Backs the drawing components: materials that renderers share until one asks for its own, the
 * choice of the rendering camera, and animator lookups that answer false or zero for unknown
 * names. CreateRendered joins the pieces into an object ready to draw.
 */
#include "engine/render/Rendering.h"

#include "engine/binding/Binding.h"
#include "engine/objects/GameObject.h"

namespace engine {

std::shared_ptr<Material> Material::Make(std::string name, Color color) {
    auto material = std::make_shared<Material>();
    material->name = std::move(name);
    material->color = color;
    return material;
}

Material& Renderer::material() {
    if (!material_) {
        material_ = std::make_shared<Material>();
        ownCopy_ = true;
    } else if (!ownCopy_) {
        // The copy leaves other holders of the shared material untouched. Later calls return this
        // same copy until SetSharedMaterial clears the flag.
        material_ = std::make_shared<Material>(*material_);
        material_->name += " (Instance)";
        ownCopy_ = true;
    }
    return *material_;
}

float LineRenderer::WidthAt(float fraction) const {
    return math::Lerp(startWidth, endWidth, fraction);
}

Color LineRenderer::DrawColor() const {
    if (!material)
        return color;
    // Channels multiply, so a white line colour keeps the material's, and 0.5 on both sides gives
    // 0.25.
    const Color& tint = material->color;
    return {tint.r * color.r, tint.g * color.g, tint.b * color.b, tint.a * color.a};
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* camera : GameObject::FindObjectsOfType<Camera>()) {
        if (!camera->IsActiveAndEnabled())
            continue;
        // The first active camera is taken whatever its depth, so a negative depth can still win.
        // With no active camera the result is null.
        if (best == nullptr || camera->depth >= best->depth)
            best = camera;
    }
    return best;
}

RenderSettings& RenderSettings::Current() {
    return Binding<RenderSettings>::Get();
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it != triggers_.end())
        triggers_.erase(it);
}

void Animator::Rebind() {
    bools_.clear();
    floats_.clear();
    triggers_.clear();
    // Counts even when there was nothing to clear, so a reader comparing RebindCount notices each
    // call.
    ++rebinds_;
}

double Animator::ClipLength(std::string_view clip) const {
    if (!controller)
        return 0.0;
    auto it = controller->clipLengths.find(clip);
    // An unknown clip gives the same 0 as a missing controller, so callers cannot tell the two
    // apart.
    return it != controller->clipLengths.end() ? it->second : 0.0;
}

GameObject* CreateRendered(std::string name, GameObject* parent, std::shared_ptr<const Mesh> mesh,
                           Vector3 localPosition, Vector3 localEulerDegrees,
                           std::shared_ptr<Material> material) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->transform().SetLocalPosition(localPosition);
    object->transform().SetLocalEulerAngles(localEulerDegrees);
    auto* renderer = object->AddComponent<Renderer>();
    renderer->mesh = std::move(mesh);
    // Set as shared, so objects given the same material keep it in common until one calls
    // material().
    renderer->SetSharedMaterial(std::move(material));
    return object;
}

}  // namespace engine
