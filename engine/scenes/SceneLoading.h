#pragma once

#include <memory>
#include <string_view>

#include "engine/scenes/SceneManager.h"

namespace engine {

// How game code loads scenes of the running game's build list. LoadScene replaces the current scene at
// the end of the frame; LoadSceneAsync builds the scene in the background and swaps it in when done.
// An unknown index or name is one error-log line and the current scene stays.
class SceneLoading {
  public:
    static bool LoadScene(int buildIndex);
    static bool LoadScene(std::string_view name);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
};

}  // namespace engine
