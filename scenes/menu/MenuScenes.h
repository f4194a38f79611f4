#pragma once

namespace engine {
class SceneBuild;
}

namespace scenes::menu {

// "MainMenu__": a small menu that stands in until the main menu is built.
void BuildInterimMainMenu(engine::SceneBuild& build);

}  // namespace scenes::menu
