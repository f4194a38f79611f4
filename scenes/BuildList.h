#pragma once

namespace engine {
class Runtime;
}

namespace scenes {

// Registers the game's scenes in build order and the start-up hooks; returns how many scenes there are.
int RegisterBuildList(engine::Runtime& runtime);

}  // namespace scenes
