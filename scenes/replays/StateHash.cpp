/*
 * Reduces the state of a run to one 64-bit number, which the recorder stores as the replay's final
 * hash. StateHash feeds bodies, clocks and saved values into a Hasher, where each addition starts
 * from the hash so far. The order of additions is therefore part of the result: changing it, or
 * adding a value, changes the hash of an unchanged state.
 */
#include "scenes/replays/StateHash.h"

#include <string>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "game/core/PrefsKeys.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/replays/ReplayBasics.h"
#include "scenes/replays/SavedValues.h"

namespace scenes::replays {
namespace {

class Hasher {
  public:
    // Hashes the object's own bytes, so the width of T counts, and T must hold neither pointers
    // nor padding.
    template <class T>
    void Add(const T& value) {
        hash_ = HashBytes(std::string_view(reinterpret_cast<const char*>(&value), sizeof value), hash_);
    }
    // The length keeps neighbouring texts apart: "ab", "c" and "a", "bc" would otherwise feed the
    // same bytes.
    void Add(std::string_view text) {
        // As 64 bits in every build: size_t is 32 bits in the browser's, and the hash must not see it.
        Add(static_cast<uint64_t>(text.size()));
        hash_ = HashBytes(text, hash_);
    }
    void Add(const btVector3& vector) {
        // A btVector3 stores four scalars; the fourth is no coordinate and stays out.
        for (int i = 0; i < 3; ++i)
            Add(vector[i]);
    }
    void Add(const btTransform& transform) {
        Add(transform.getOrigin());
        const btQuaternion rotation = transform.getRotation();
        for (int i = 0; i < 4; ++i)
            Add(rotation[i]);
    }
    void Add(const btRigidBody& body) {
        Add(body.getWorldTransform());
        Add(body.getLinearVelocity());
        Add(body.getAngularVelocity());
    }
    uint64_t hash() const { return hash_; }

  private:
    uint64_t hash_ = kHashStart;
};

void AddSave(Hasher& hasher, const engine::PreferenceStore& store) {
    for (const auto& [key, value] : SavedValuesOf(store)) {
        // The string_view is needed: a std::string would match the template better and have its
        // internals, pointer included, hashed instead of its text.
        hasher.Add(std::string_view(key));
        if (const int* number = std::get_if<int>(&value)) {
            // The tag byte, 0 for a number and 1 for text, makes a change of type show.
            hasher.Add(uint8_t{0});
            hasher.Add(*number);
        } else {
            hasher.Add(uint8_t{1});
            hasher.Add(std::string_view(std::get<std::string>(value)));
        }
    }
}

}  // namespace

uint64_t StateHash(engine::Runtime& runtime) {
    Hasher hasher;
    for (auto* vehicle : engine::GameObject::FindObjectsOfType<platform::vehicle::VehicleController>()) {
        // A vehicle without a model or body adds nothing, not even a marker.
        if (platform::vehicle::VehicleModel* model = vehicle->Model(); model != nullptr && model->Body())
            hasher.Add(*model->Body());
    }
    for (auto* walker : engine::GameObject::FindObjectsOfType<platform::vehicle::OnFootCharacter>()) {
        if (platform::vehicle::WalkerModel* model = walker->Model(); model != nullptr && model->Body())
            hasher.Add(*model->Body());
    }
    hasher.Add(runtime.time().gameTime);
    hasher.Add(runtime.time().frameCount);
    hasher.Add(runtime.store().GetInt(core::keys::GameEconomy));
    AddSave(hasher, runtime.store());
    return hasher.hash();
}

}  // namespace scenes::replays
