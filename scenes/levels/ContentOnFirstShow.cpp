/*
 * Runs deferred building work once, when its object is first enabled; the one callback made for
 * meshes fills each queued renderer.
 */
#include "scenes/levels/ContentOnFirstShow.h"

#include <utility>

#include "engine/render/Rendering.h"

namespace scenes::levels {

void ContentOnFirstShow::OnEnable() {
    // Moved out first: what it builds may show the root again.
    if (std::function<void()> once = std::exchange(build_, nullptr))
        once();
}

void BuildOnFirstShow(engine::GameObject& root, std::function<void()> build) {
    root.AddComponent<ContentOnFirstShow>(std::move(build));
}

MeshesOnFirstShow::MeshesOnFirstShow(engine::GameObject& root) {
    // The callback shares ownership of the list, so meshes added later are still seen and the list
    // outlives this object.
    BuildOnFirstShow(root, [pending = pending_] {
        for (const auto& [object, make] : *pending) {
            if (object)
                object->GetComponent<engine::Renderer>()->mesh = make();
        }
        pending->clear();
    });
}

void MeshesOnFirstShow::Add(engine::GameObject& object, MeshMaker make) {
    pending_->emplace_back(&object, std::move(make));
}

}  // namespace scenes::levels
