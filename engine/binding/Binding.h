#pragma once

#include <cassert>

namespace engine {

// The one T that the running game lends to code that has no other way to reach it: the static facades
// (Time, Input, Physics, scene loading) and component callbacks, which take no context. The runtime
// holds a Binding for each subsystem it owns, from its construction to its destruction; Get asserts
// when nothing is bound, Find returns null.
template <class T>
class Binding {
  public:
    explicit Binding(T& instance) {
        assert(bound_ == nullptr && "only one running game at a time");
        bound_ = &instance;
    }
    ~Binding() { bound_ = nullptr; }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    static T& Get() {
        assert(bound_ != nullptr && "no running game");
        return *bound_;
    }
    static T* Find() { return bound_; }

  private:
    inline static T* bound_ = nullptr;
};

}  // namespace engine
