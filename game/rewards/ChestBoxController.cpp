/*
 * Takes the child count once, sizes the list to it, then records and renames each direct child by
 * index.
 */
#include "game/rewards/ChestBoxController.h"

#include <string>

#include "engine/objects/GameObject.h"

void ChestBoxController::Start() {
    const size_t count = gameObject()->ChildCount();
    ChestBoxObj.resize(count);
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* chest = gameObject()->Child(i);
        ChestBoxObj[i] = chest;
        chest->SetName(std::to_string(i));
    }
}
