#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/Runtime.h"

namespace engine {

class GameObject;

// A runtime driven by hand, for tests, tools and the headless game: real time comes from a manual clock
// that each frame advances by the amount asked for, so runs are exactly repeatable.
class HeadlessRuntime {
  public:
    explicit HeadlessRuntime(RuntimeOptions options = {});

    Runtime& runtime() { return *runtime_; }
    ManualClock& clock() { return clock_; }

    // Frames of frameSeconds each; real time advances by realSeconds a frame (by default the same).
    void Step(int frames, double frameSeconds = 1.0 / 60.0, double realSeconds = -1.0);
    // Whole seconds of frames at 60 frames per second.
    void RunSeconds(double seconds, double frameSeconds = 1.0 / 60.0);
    // Steps until the condition holds or the timeout (game frames of frameSeconds) runs out.
    bool StepUntil(const std::function<bool()>& condition, double timeoutSeconds,
                   double frameSeconds = 1.0 / 60.0);

    // Registers a one-scene build list around the builder and loads it now, waking its objects.
    void BuildScene(const std::function<void()>& builder, std::string name = "Test");

    // Object by path from a root of the live scenes: names joined by "/", "NAME#k" for the k-th of
    // equal names (from 0). Null when nothing matches.
    static GameObject* FindPath(std::string_view path);
    // The path FindPath finds this object by.
    static std::string PathOf(const GameObject& object);
    // Text of the Text widget on the object at path ("" when none).
    static std::string TextAt(std::string_view path);

  private:
    ManualClock clock_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine
