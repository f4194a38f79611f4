#pragma once

#include <memory>
#include <vector>

namespace engine {
class SceneBuild;
struct Material;
}  // namespace engine

namespace scenes::gameplay_scene {

// The builder of "MainMenu__GamePlay": the fixed parts first, then one step per ramp course, then the
// wiring of the controllers, so a background load shows real progress. When the course of the level
// about to be played was refused, the scene shows that refusal with a Home button and no level starts.
void BuildGameplayScene(engine::SceneBuild& build);

// One sky per map, by "map_is": the menu previews the one the gameplay scene will use.
std::vector<std::shared_ptr<engine::Material>> MapSkies();

}  // namespace scenes::gameplay_scene
