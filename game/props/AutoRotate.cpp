/*
 * Turns the object each frame by rate times speed times elapsed seconds, so the pace does not
 * depend on the frame rate.
 */
#include "game/props/AutoRotate.h"

#include "engine/time/Time.h"

void AutoRotate::Start() {
    AutoRotateScrippt = true;
}

void AutoRotate::Update() {
    if (!AutoRotateScrippt)
        return;
    const engine::Vector3 turn = rotation * (static_cast<float>(engine::Time::DeltaTime()) * speed);
    engine::Transform& pose = transform();
    // Self turns about the object's own axes; multiplying on the left applies the turn about the
    // world's axes.
    if (space == Space::Self)
        pose.Rotate(turn);
    else
        pose.SetRotation(engine::Quaternion::Euler(turn) * pose.Rotation());
}
