/*
 * Each switch applies its effect from the show or hide callback; the camera and label switches do
 * nothing while their reference is unset.
 */
#include "game/widgets/ShowSwitches.h"

#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"

void enableObject::OnEnable() {
    if (followCamera)
        followCamera->pitch = _pitchAngl;
}

void on_enable_color_change::OnEnable() {
    if (text_color_change)
        text_color_change->color = engine::Color::Black();
}

void on_enable_color_change::OnDisable() {
    if (text_color_change)
        text_color_change->color = engine::Color::White();
}

void FirstTimeArrow::OnEnable() {
    // Checked again at each show, and only a stored 1 hides the hint.
    if (engine::Prefs::GetInt(core::keys::FirstTimePlay) == 1)
        gameObject()->SetActive(false);
}
