#pragma once

namespace engine {
class SceneBuild;
}

namespace scenes::menu {

// The builder of "MainMenu__": home, the mode, map and level panels, the profile, the daily reward
// panel and the exit and rate dialogs, with the header of coins, name and icon over them all.
void BuildMainMenuScene(engine::SceneBuild& build);

}  // namespace scenes::menu
