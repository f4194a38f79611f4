/*
 * Registers the first holder on waking; on start, any holder shows its own two objects.
 */
#include "game/gameplay/LevelTaskData.h"

#include "game/gameplay/SceneSteps.h"

void LevelTaskData::Awake() {
    if (!instance.Value())
        instance = engine::Ref<LevelTaskData>(this);
}

void LevelTaskData::Start() {
    gameplay::SetShown(LevelDummyIcon, true);
    gameplay::SetShown(LevelTaskObject, true);
}
