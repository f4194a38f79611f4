/*
 * Each show callback starts a coroutine that waits in real seconds, then switches one object on or
 * off.
 */
#include "game/widgets/TimedSwitches.h"

void enable_close_btn::OnEnable() {
    StartCoroutine(enable_btn());
}

engine::Sequence enable_close_btn::enable_btn() {
    co_await engine::WaitRealSeconds(DelaySeconds);
    if (close_btn)
        close_btn->SetActive(true);
}

void disable_after::OnEnable() {
    StartCoroutine(disable());
}

engine::Sequence disable_after::disable() {
    co_await engine::WaitRealSeconds(time);
    gameObject()->SetActive(false);
}
