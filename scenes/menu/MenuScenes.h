#pragma once

namespace engine {
class SceneBuild;
}

namespace scenes::menu {

// The first scene: a loading bar that fills in a couple of seconds and then goes on to the menu
// through the consent screen's decline.
void BuildConsentScene(engine::SceneBuild& build);

}  // namespace scenes::menu
