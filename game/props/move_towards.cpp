#include "game/props/move_towards.h"

#include <cmath>

#include "engine/time/Time.h"

namespace {

// The clock's phase over one length, rising from 0 to 1 and falling back to 0.
float PingPong(double gameSeconds, float secondsForOneLength) {
    const double t = std::fmod(gameSeconds / secondsForOneLength, 2.0);
    return static_cast<float>(t <= 1.0 ? t : 2.0 - t);
}

}  // namespace

void move_towards::Start() {
    frometh = transform().Position();
    if (farEnd)
        untoeth = farEnd->transform().Position();
}

void move_towards::Update() {
    // A zero or negative period has no phase; moving would put NaN into the pose.
    if (!farEnd || !(secondsForOneLength > 0))
        return;
    if (engine::Vector3::Distance(transform().Position(), farEnd->transform().Position()) < 1.0f)
        gameObject()->SetActive(false);
    const float p = PingPong(engine::Time::GameTime(), secondsForOneLength);
    transform().SetPosition(engine::Vector3::Lerp(frometh, untoeth, p * p * (3 - 2 * p)));
}
