#include "scenes/ghosts/GhostLook.h"

#include <map>

#include "platform/vehicle/VehicleTuning.h"
#include "scenes/gameplay/VehicleShapes.h"

namespace scenes::ghosts {
namespace {

constexpr engine::Color kTint{0.78f, 0.9f, 1.0f, 1};
// How much of the paint shows through the tint: enough to tell the body from the tyres.
constexpr float kPaintShare = 0.3f;

std::shared_ptr<engine::Material> GhostMaterial(const engine::Material& paint) {
    auto ghost =
        engine::Material::Make("Ghost" + paint.name, engine::Color::Lerp(kTint, paint.color, kPaintShare));
    ghost->color.a = kGhostOpacity;
    // A faint glow of its own, so it reads as a ghost in shade and at night too.
    ghost->emissionColor = {0.25f, 0.32f, 0.4f, 1};
    ghost->EnableKeyword("_EMISSION");
    return ghost;
}

}  // namespace

void GhostLook::SetOpacity(float opacity) {
    for (const auto& material : materials)
        material->color.a = opacity;
}

GhostLook BuildGhostLook(engine::GameObject* root, int number) {
    GhostLook look;
    engine::GameObject* model = engine::GameObject::Create("Model", root);
    look.model = model;
    const auto tuning = platform::vehicle::PresetTuning(number).value_or(platform::vehicle::VehicleTuning{});
    gameplay_scene::BuildVehicleShape(model, number, tuning);
    std::map<const engine::Material*, std::shared_ptr<engine::Material>> ghosts;
    for (engine::Renderer* renderer : model->GetComponentsInChildren<engine::Renderer>(true)) {
        const std::shared_ptr<engine::Material> paint = renderer->sharedMaterial();
        auto [entry, made] = ghosts.try_emplace(paint.get());
        if (made) {
            entry->second = GhostMaterial(paint ? *paint : engine::Material{});
            look.materials.push_back(entry->second);
        }
        renderer->SetSharedMaterial(entry->second);
    }
    return look;
}

}  // namespace scenes::ghosts
