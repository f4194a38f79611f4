#pragma once

#include "engine/objects/GameObject.h"

class GameManager;

// The menu layer of the gameplay scene. A player reaches it from the pause dialog's MENU button, which
// reloads the level with the menu in front; every other load of the scene leaves the menu off, so no
// level starts behind it. Its PLAY hands over to the level on foot.
namespace scenes::gameplay_scene {

struct Interface;

// The pause dialog's MENU: reloads the level, and that next build opens with its menu showing. Like the
// other level-end buttons it takes the one scene load the level allows.
void ReloadIntoInSceneMenu(GameManager& manager);

struct InSceneMenuParts {
    engine::GameObject* menuObject = nullptr;  // "MainMenu", carries MainMenuScript
    engine::GameObject* page = nullptr;        // "MainMenuUI" under the gameplay canvas
    engine::GameObject* dialogs = nullptr;     // the menu's canvas with its exit and rate dialogs
};

// Adds "MainMenuUI" to the gameplay canvas and builds the menu around the scene's controller and stats
// holder. When the menu was asked for, it shows and the level's on-foot interface waits for PLAY.
InSceneMenuParts BuildInSceneMenu(const Interface& ui, GameManager& manager, engine::GameObject* statsHolder);

}  // namespace scenes::gameplay_scene
