#pragma once

#include "engine/objects/GameObject.h"
#include "engine/ui/Widgets.h"

namespace scenes::ghosts {

// A career level's best-run parts, when the game keeps files: the sampler of this run's track, the
// keeper that sets it against the best on the completion dialog (a line under `timeTaken`) and keeps it
// when faster, and the ghost of the kept best, with a note on the HUD when other physics drove it. A
// best run of another course file shows no ghost and is replaced by the next completion. Race levels
// and runs without a data folder get none of it.
void BuildBestRunParts(engine::GameObject* hud, engine::Text* timeTaken);

}  // namespace scenes::ghosts
