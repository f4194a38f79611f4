/*
 * Keeps its own u offset, advances it by speed times the frame's duration and writes it to the
 * material of the renderer found in Awake.
 */
#include "game/props/WaterMover.h"

#include "engine/render/Rendering.h"
#include "engine/time/Time.h"
#include "game/props/TextureScroll.h"

void WaterMover::Awake() {
    renderer_ = GetComponent<engine::Renderer>();
    if (renderer_)
        renderer_->material();
}

void WaterMover::Update() {
    if (!renderer_)
        return;
    x = props::WrapOffset(x + static_cast<float>(engine::Time::DeltaTime()) * speed);
    renderer_->material().textureOffset = {x, 0.0f};
}
