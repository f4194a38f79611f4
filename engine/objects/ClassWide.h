#pragma once

#include <functional>
#include <utility>

namespace engine {

// Every class-wide member of a game class registers how to reset itself; a new runtime resets them
// all, so the game sees them live across scene loads while tests never see another test's values.
class ClassWideRegistry {
  public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

template <class T>
class ClassWide {
  public:
    explicit ClassWide(T initial = T{}) : initial_(initial), value_(initial) {
        ClassWideRegistry::Register([this] { value_ = initial_; });
    }
    ClassWide(const ClassWide&) = delete;

    ClassWide& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& Value() { return value_; }
    const T& Value() const { return value_; }
    // Chains through smart references (a class-wide Ref<T> reads as the T), else points at the value.
    decltype(auto) operator->() {
        if constexpr (requires { value_.operator->(); }) {
            return (value_);
        } else {
            return &value_;
        }
    }
    decltype(auto) operator->() const {
        if constexpr (requires { value_.operator->(); }) {
            return (value_);
        } else {
            return &value_;
        }
    }

  private:
    T initial_;
    T value_;
};

}  // namespace engine
