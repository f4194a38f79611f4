#pragma once

#include "engine/math/Math.h"
#include "engine/objects/Behaviour.h"

namespace engine {
struct Material;
}

// Scrolls its renderer's texture by a fixed step per frame (screens, arrows). With both axes on, the
// steps of one frame cancel out to the same offset each frame, so the texture stands still.
class TextureOffsetMoving : public engine::Behaviour {
  public:
    bool switchFromPositiveToNegative = false;  // alternate the direction instead
    bool DirectionPositive = true;
    bool OffSetX = true;
    bool OffSetY = true;
    float timeForSwitchFromPosToNeg = 5.0f;  // seconds scrolling negative before turning positive
    float timeForSwitchFromNegToPos = 5.0f;  // seconds scrolling positive before turning negative
    float speed = 0.0007f;                   // offset units per frame

    const engine::CallTable& Calls() const override;
    void Update() override;

    // Turn the alternating scroll negative, or positive; the time in that direction starts again.
    void fromPositiveToNegative();
    void fromNegativeToPositive();

  private:
    void StepFixedDirection(engine::Material& material) const;
    void StepAlternating(engine::Material& material);

    bool fromPositiv = true;   // alternating: scrolling towards negative offsets
    bool fromNegativ = false;  // alternating: scrolling towards positive offsets
    double directionSeconds_ = 0.0;
};
