#include "scenes/BuildList.h"

#include "engine/runtime/Runtime.h"

namespace scenes {

int RegisterBuildList(engine::Runtime& runtime) {
    return runtime.scenes().SceneCount();
}

}  // namespace scenes
