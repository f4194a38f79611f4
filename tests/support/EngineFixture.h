/*
 * Gives each test its own headless engine, created with the fixture and destroyed with it, plus
 * short helpers to step frames, run for a time or build a scene.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/runtime/HeadlessRuntime.h"

// A fresh headless runtime per test: class-wide members are reset, real time is a manual clock.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() : headless_(std::make_unique<engine::HeadlessRuntime>()) {}

    engine::HeadlessRuntime& headless() { return *headless_; }
    engine::Runtime& runtime() { return headless_->runtime(); }
    // A default frame is a sixtieth of a second, so Step(30) runs half a second.
    void Step(int frames = 1, double frameSeconds = 1.0 / 60.0) { headless_->Step(frames, frameSeconds); }
    void RunSeconds(double seconds) { headless_->RunSeconds(seconds); }
    void Build(const std::function<void()>& builder) { headless_->BuildScene(builder); }
    std::vector<std::string> ErrorLines() { return runtime().log().ErrorLines(); }

  private:
    std::unique_ptr<engine::HeadlessRuntime> headless_;
};
