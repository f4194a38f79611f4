/*
 * Shifts the texture offset of the renderer's own material once per frame, by one of two routes
 * chosen in Update. The fixed route takes its sign from DirectionPositive. The alternating route
 * takes it from a pair of flags and a timer of seconds spent in the current direction. When the
 * timer reaches that direction's limit, one of the two switch methods swaps the flags and zeroes
 * the timer; Calls also lists both by name.
 */
#include "game/props/TextureOffsetMoving.h"

#include "engine/render/Rendering.h"
#include "game/props/TextureScroll.h"

const engine::CallTable& TextureOffsetMoving::Calls() const {
    static const engine::CallTable table{
        {"fromPositiveToNegative", &TextureOffsetMoving::fromPositiveToNegative},
        {"fromNegativeToPositive", &TextureOffsetMoving::fromNegativeToPositive},
    };
    return table;
}

void TextureOffsetMoving::Update() {
    engine::Material* material = props::OwnMaterial(*gameObject());
    if (material == nullptr)
        return;
    if (switchFromPositiveToNegative)
        StepAlternating(*material);
    else
        StepFixedDirection(*material);
}

// Each step reads the offset the previous one wrote; a single-axis step zeroes the other axis.
void TextureOffsetMoving::StepFixedDirection(engine::Material& material) const {
    const float s = DirectionPositive ? speed : -speed;
    auto step = [&material](float du, float dv, bool keepU, bool keepV) {
        const engine::Vector2 at = material.textureOffset;
        material.textureOffset = props::WrapOffset({keepU ? at.x + du : 0.0f, keepV ? at.y + dv : 0.0f});
    };
    if (OffSetX)
        step(s, 0, true, false);
    if (OffSetY)
        step(0, s, false, true);
    // With both axes on all three steps run: from (0.5, 0.5) at speed 0.0007 they give (0.5007,
    // 0), (0, 0.0007) and (0.0007, 0.0014).
    if (OffSetX && OffSetY)
        step(s, s, true, true);
}

void TextureOffsetMoving::StepAlternating(engine::Material& material) {
    const float s = fromNegativ ? speed : -speed;
    engine::Vector2 at = material.textureOffset;
    if (OffSetX)
        at.x += s;
    if (OffSetY)
        at.y += s;
    material.textureOffset = props::WrapOffset(at);

    directionSeconds_ += engine::Time::DeltaTime();
    // Checked after the move, so a switch shows from the next frame. The else keeps one frame from
    // switching twice.
    if (fromNegativ && directionSeconds_ >= timeForSwitchFromNegToPos)
        fromPositiveToNegative();
    else if (fromPositiv && directionSeconds_ >= timeForSwitchFromPosToNeg)
        fromNegativeToPositive();
}

void TextureOffsetMoving::fromPositiveToNegative() {
    fromNegativ = false;
    fromPositiv = true;
    directionSeconds_ = 0.0;
}

void TextureOffsetMoving::fromNegativeToPositive() {
    fromPositiv = false;
    fromNegativ = true;
    directionSeconds_ = 0.0;
}
