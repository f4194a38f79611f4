/*
 * Holds the one table behind the typed resource templates, created on first use, and builds
 * prefabs, logging an error and returning null for one without a build function.
 */
#include "engine/resources/Resources.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"

namespace engine {
std::map<Resources::Key, std::shared_ptr<void>>& Resources::Table() {
    static std::map<Key, std::shared_ptr<void>> table;
    return table;
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    if (!prefab.build) {
        Log::Error("prefab " + prefab.name + " has nothing to build");
        return nullptr;
    }
    return prefab.build(parent);
}

}  // namespace engine
