#pragma once

namespace engine {
class SceneBuild;
}

namespace scenes::menu {

// The first scene: a first-time player answers the consent card; a returning one watches the loading
// bar fill. Either way the main menu comes next.
void BuildConsentScene(engine::SceneBuild& build);

}  // namespace scenes::menu
