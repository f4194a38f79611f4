#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class GameObject;

// A template object made by code: Instantiate builds a fresh copy under a parent each time.
struct Prefab {
    std::string name;
    std::function<GameObject*(GameObject* parent)> build;
};

GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

// Named resources (animator controllers, vehicle templates, clips), registered by the scene assembly
// and looked up by the game by path. Kept for the life of the runtime.
class Resources {
  public:
    template <class T>
    static void Add(std::string path, std::shared_ptr<T> resource) {
        Table()[Key{std::move(path), typeid(T)}] = std::move(resource);
    }
    // Null when nothing of that type is registered under the path.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto it = Table().find(Key{std::string(path), typeid(T)});
        return it != Table().end() ? std::static_pointer_cast<T>(it->second) : nullptr;
    }
    static void Clear() { Table().clear(); }

  private:
    struct Key {
        std::string path;
        std::type_index type;
        bool operator<(const Key& other) const {
            return path != other.path ? path < other.path : type < other.type;
        }
    };
    static std::map<Key, std::shared_ptr<void>>& Table();
};

}  // namespace engine
