#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A generational id: index into the object table plus the generation of the slot when the object was
// made. Index 0 is never used, so a zero id means "none".
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsNone() const { return index == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

// Base of game objects and components: owns its slot in the object table for as long as it lives, so
// weak references find out when it is gone.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

  private:
    ObjectId id_;
};

// Slots of every live object. Reset when a new runtime is made, after the old one destroyed its objects.
class ObjectTable {
  public:
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);
    static Object* Find(ObjectId id);
    static size_t LiveCount();
    static void Reset();
};

// Weak reference: reads as null once its target is destroyed (or when it never had one).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target != nullptr ? target->Id() : ObjectId{}) {}

    T* Get() const { return id_.IsNone() ? nullptr : static_cast<T*>(ObjectTable::Find(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

  private:
    ObjectId id_;
};

}  // namespace engine
