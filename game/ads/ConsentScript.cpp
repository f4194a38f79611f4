#include "game/ads/ConsentScript.h"

#include "engine/objects/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/gameplay/SceneTable.h"

void ConsentScript::No() {
    if (dialog)
        dialog->SetActive(false);
    engine::Runtime::Current().scenes().LoadScene(gameplay::MainMenuSceneIndex);
}
