/*
 * Adds Step to the u offset once per frame, or twice for the object whose name Start matched,
 * wrapping after each step and holding v at 0.
 */
#include "game/props/TextureOffsetMovinggg.h"

#include "engine/render/Rendering.h"
#include "game/props/TextureScroll.h"

void TextureOffsetMovinggg::Start() {
    isScreen = gameObject()->name() == "Screen";
}

void TextureOffsetMovinggg::Update() {
    engine::Material* material = props::OwnMaterial(*gameObject());
    if (material == nullptr)
        return;
    const int steps = isScreen ? 2 : 1;
    for (int i = 0; i < steps; ++i)
        material->textureOffset = props::WrapOffset({material->textureOffset.x + Step, 0.0f});
}
