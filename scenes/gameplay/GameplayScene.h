#pragma once

namespace engine {
class SceneBuild;
}

namespace scenes::gameplay_scene {

// The builder of "MainMenu__GamePlay": the fixed parts first, then one step per ramp course, then the
// wiring of the controllers, so a background load shows real progress. When the course of the level
// about to be played was refused, the scene shows that refusal with a Home button and no level starts.
void BuildGameplayScene(engine::SceneBuild& build);

}  // namespace scenes::gameplay_scene
