#pragma once

#include <string>

#include "engine/objects/GameObject.h"

namespace rewards {

// Start-up hook of a run-long table: adopts the first T of the first scene (its object renamed to
// `name`), or makes one on a new object called `name` and lets `fill` give it its rows; either way the
// object is kept across scene loads. The load wakes kept objects before the scene's own, so the table
// is ready for the objects that ask it for data.
template <class T, class Fill>
T* AdoptOrCreateKept(const std::string& name, Fill fill) {
    T* table = engine::GameObject::FindObjectOfType<T>();
    engine::GameObject* object = nullptr;
    if (table != nullptr) {
        object = table->gameObject();
        object->SetName(name);
    } else {
        object = engine::GameObject::Create(name);
        table = object->AddComponent<T>();
        fill(*table);
    }
    object->KeepAcrossSceneLoads();
    return table;
}

}  // namespace rewards
