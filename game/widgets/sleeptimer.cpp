/*
 * The first instance to start claims the class-wide slot, survives scene loads and turns device
 * sleep off.
 */
#include "game/widgets/sleeptimer.h"

#include "engine/device/Device.h"

void sleeptimer::Start() {
    if (instance.Value() && instance.Value().Get() != this) {
        engine::GameObject::Destroy(gameObject());
        // Without this return the duplicate would take over the slot.
        return;
    }
    instance = engine::Ref<sleeptimer>(this);
    gameObject()->KeepAcrossSceneLoads();
    engine::Device::SetNeverSleep(true);
}
