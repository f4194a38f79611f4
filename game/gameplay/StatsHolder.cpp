/*
 * Swaps two sets of scene objects according to isRestart and isNext. Awake claims the class-wide
 * instance slot or destroys a later copy, and OnEnable and Start check that slot so a copy does no
 * swapping. Both run the same Apply, which does nothing when neither flag is set.
 */
#include "game/gameplay/StatsHolder.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/gameplay/SceneSteps.h"

namespace {

constexpr int ShownOnNext = 3;
constexpr int HiddenOnNext = 10;

}  // namespace

void StatsHolder::Awake() {
    engine::Time::SetTimeScale(1.0);
    if (!instance.Value()) {
        instance = engine::Ref<StatsHolder>(this);
        return;
    }
    if (!IsInstance())
        engine::GameObject::Destroy(gameObject());
}

void StatsHolder::OnEnable() {
    if (!IsInstance())
        return;
    engine::Log::Info("Enable Stats Holder");
    Apply(true);
    engine::Time::SetTimeScale(1.0);
}

void StatsHolder::Start() {
    if (!IsInstance())
        return;
    engine::Log::Info("Start Stats Holder");
    Apply(false);
}

// Restart wins when both flags are set. Hiding comes before showing in both branches, so an object
// listed in both objectToDisable and objectToEnable ends up shown.
void StatsHolder::Apply(bool logPress) {
    if (isRestart) {
        if (logPress)
            engine::Log::Info("Restart Press");
        gameplay::SetAllShown(objectToDisable, false);
        gameplay::SetAllShown(objectToEnable, true);
    } else if (isNext) {
        if (logPress)
            engine::Log::Info("Next Or Home Press");
        gameplay::SetAllShown(objectToDisable, false);
        gameplay::SetChildrenShown(
            gameplay::EntryOrError(objToDisableOnNext, HiddenOnNext, "objToDisableOnNext"), false);
        gameplay::SetAllShown(objectToEnable, true);
        gameplay::SetChildrenShown(
            gameplay::EntryOrError(objToEnableOnNext, ShownOnNext, "objToEnableOnNext"), true);
    }
}
