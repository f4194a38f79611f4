#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Rendering.h"
#include "engine/sequences/Sequence.h"
#include "engine/ui/Widgets.h"

// Small steps on scene data that the unlock behaviours share. Each one skips what the scene left
// unset, so a half-built scene never stops a purchase halfway.
namespace unlock {

// Entry `index` of a scene list, or null with one error-log line naming the list.
template <class T>
const T* Entry(const std::vector<T>& list, int index, std::string_view listName) {
    if (index >= 0 && static_cast<size_t>(index) < list.size())
        return &list[static_cast<size_t>(index)];
    engine::Log::Error(std::string(listName) + ": no entry at index " + std::to_string(index));
    return nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
void SetText(const engine::Ref<engine::Text>& widget, std::string text);
// Puts the material on the object's renderer; skipped without an object, a renderer or a material.
void PutMaterial(const engine::Ref<engine::GameObject>& object,
                 const std::shared_ptr<engine::Material>& material);

// Whether the collider, or the body it moves with, belongs to an object with that tag.
bool IsTagged(const engine::Collider& other, std::string_view tag);

// Turns the barrier's local rotation from `from` to `to` (each Euler angle interpolated as a plain
// number, so 0 to 270 sweeps through 90 and 180) over `seconds` of game time, one step a frame, and
// lands exactly on `to`. The first frame shows `from`; 0 seconds or less lands at once.
engine::Sequence TurnBarrier(engine::Ref<engine::GameObject> barrier, engine::Vector3 from,
                             engine::Vector3 to, float seconds);

}  // namespace unlock
