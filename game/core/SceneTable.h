#pragma once

#include <string_view>

// The scenes of the build. The consent scene must stay first and the menu second: both are loaded by
// index, the gameplay scene only by name.
namespace core {

inline constexpr int ConsentSceneIndex = 0;
inline constexpr int MainMenuSceneIndex = 1;
inline constexpr std::string_view MainMenuScene = "MainMenu__";
inline constexpr std::string_view GamePlayScene = "MainMenu__GamePlay";

}  // namespace core
