/*
 * Raises the gameplay controller's parking flag on a press; with no controller present, the press
 * does nothing.
 */
#include "game/widgets/ButtonUpDownScript.h"

#include "game/gameplay/GameManager.h"

void ButtonUpDownScript::OnPointerDown(const engine::PointerEvent& /*event*/) {
    if (GameManager* manager = GameManager::instance.Value().Get())
        manager->isParking = true;
}

void ButtonUpDownScript::OnPointerUp(const engine::PointerEvent& /*event*/) {}
