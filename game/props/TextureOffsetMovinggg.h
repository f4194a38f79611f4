#pragma once

#include "engine/objects/Behaviour.h"

// Scrolls its renderer's texture along u by a fixed step per frame; the object named "Screen" scrolls
// twice as fast.
class TextureOffsetMovinggg : public engine::Behaviour {
  public:
    static constexpr float Step = 0.00078f;  // offset units per frame

    void Start() override;
    void Update() override;

  private:
    bool isScreen = false;
};
