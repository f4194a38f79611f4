/*
 * Plays a list of timed calls as a coroutine started on enable, sleeping only for the gaps between
 * events.
 */
#include "scenes/gameplay/AnimationEvents.h"

#include <algorithm>

namespace scenes::gameplay_scene {

void AnimationEvents::OnEnable() {
    if (firstShowingOnly && played_)
        return;
    played_ = true;
    StartCoroutine(Play());
}

engine::Sequence AnimationEvents::Play() {
    double clock = 0;
    for (const Event& event : events) {
        if (event.at > clock)
            co_await engine::WaitRealSeconds(event.at - clock);
        // The clock never runs back: events at 1, 0.5 and 2 wait 1, 0 and 1 seconds.
        clock = std::max(clock, event.at);
        if (event.target)
            event.target->CallByName(event.operation);
    }
    if (length > clock)
        co_await engine::WaitRealSeconds(length - clock);
    if (hideAtEnd)
        gameObject()->SetActive(false);
}

}  // namespace scenes::gameplay_scene
