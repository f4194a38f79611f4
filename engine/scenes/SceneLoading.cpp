/*
 * Forwards each load call to the SceneManager bound by the running runtime, which decides whether
 * to load at once, queue or refuse.
 */
#include "engine/scenes/SceneLoading.h"

#include "engine/binding/Binding.h"

namespace engine {

bool SceneLoading::LoadScene(int buildIndex) {
    return Binding<SceneManager>::Get().LoadScene(buildIndex);
}

bool SceneLoading::LoadScene(std::string_view name) {
    return Binding<SceneManager>::Get().LoadScene(name);
}

std::shared_ptr<SceneLoadOperation> SceneLoading::LoadSceneAsync(std::string_view name) {
    return Binding<SceneManager>::Get().LoadSceneAsync(name);
}

}  // namespace engine
