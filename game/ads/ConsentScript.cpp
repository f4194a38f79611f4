#include "game/ads/ConsentScript.h"

#include "engine/objects/GameObject.h"
#include "engine/scenes/SceneLoading.h"
#include "game/gameplay/SceneTable.h"

void ConsentScript::No() {
    if (dialog)
        dialog->SetActive(false);
    engine::SceneLoading::LoadScene(gameplay::MainMenuSceneIndex);
}
