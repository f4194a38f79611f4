#include "game/ads/ConsentScript.h"

#include "engine/objects/GameObject.h"
#include "engine/scenes/SceneLoading.h"
#include "game/core/SceneTable.h"

void ConsentScript::No() {
    if (dialog)
        dialog->SetActive(false);
    engine::SceneLoading::LoadScene(core::MainMenuSceneIndex);
}
