/*
 * Reads one vehicle's pieces and target from the blueprint store and turns them into text, a lock
 * state and an easing bar. Refresh does the whole job and must run again after PlayerID or
 * price_to_buy changes, since nothing here watches those fields. It also arms a delayed call that
 * clears the flag Update tests, which ends the easing.
 */
#include "game/rewards/GetBluePrintValueUI.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "game/rewards/BluePrintFill.h"
#include "game/rewards/BluePrintManager.h"

namespace {

// How long the bar eases after a refresh before it freezes.
constexpr double kEasingSeconds = 2.0;

// These lists are indexed by the vehicle number itself.
const std::string* VehicleEntry(const std::vector<std::string>& list, int vehicle, const char* listName) {
    // The number is used without an offset, so vehicle 3 reads position 3, unlike
    // BluePrintRewardUI, where it reads position 2.
    if (vehicle >= 0 && static_cast<size_t>(vehicle) < list.size())
        return &list[static_cast<size_t>(vehicle)];
    engine::Log::Error(std::string("GetBluePrintValueUI.") + listName + ": no entry for vehicle " +
                       std::to_string(vehicle));
    return nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& widget, const std::string& text) {
    if (widget)
        widget->text = text;
}

}  // namespace

const engine::CallTable& GetBluePrintValueUI::Calls() const {
    // The key has to match the string Refresh passes to Invoke and CancelInvoke, so rename them
    // together.
    static const engine::CallTable table{
        {"AfterSomeTimeOffUpdate", &GetBluePrintValueUI::AfterSomeTimeOffUpdate},
    };
    return table;
}

void GetBluePrintValueUI::OnEnable() {
    Refresh();
}

void GetBluePrintValueUI::Refresh() {
    // Both the stored fill and the widget go back to 0, so the bar refills from empty even when
    // the numbers have not changed.
    variable = 0.0f;
    if (FillingBar)
        FillingBar->SetFillAmount(0.0f);
    // Without a store the panel reads like a vehicle without a row.
    BluePrintManager* store = BluePrintManager::Instance.Value().Get();
    BluePrintFinalvalue = store != nullptr ? store->GetBluePrintFinalValueById(PlayerID) : 0;
    BluePrintvalue = store != nullptr ? store->GetBluePrintValueById(PlayerID) : -1;

    const std::string progress = std::to_string(BluePrintvalue) + " / " + std::to_string(BluePrintFinalvalue);
    SetText(BluePrintvalueText, progress);
    if (is_selection) {
        SetText(BluePrintvalueText_ingame, progress);
        // Has to follow the two store reads above, because the lock state is worked out from their
        // results.
        ShowSelection();
    }
    SetText(BluePrintvalueTextX, "x" + std::to_string(BluePrintvalue));

    BoolForFillingImage = true;
    PercentageValueForImage = CalculatePercentageForImageFilling(BluePrintvalue, BluePrintFinalvalue);
    // A refresh restarts the two seconds, so an earlier refresh cannot freeze this one's bar early.
    CancelInvoke("AfterSomeTimeOffUpdate");
    Invoke("AfterSomeTimeOffUpdate", kEasingSeconds);
}

void GetBluePrintValueUI::ShowSelection() {
    // The list is searched before the widget is tested, so a missing entry is logged even when no
    // widget is set. The widget then keeps its previous picture.
    if (const std::string* picture = VehicleEntry(carimages, PlayerID, "carimages"); picture && CarImage)
        CarImage->sprite = *picture;
    if (const std::string* name = VehicleEntry(carnames, PlayerID, "carnames"); name && CarName)
        CarName->text = *name;
    // Reaching the target exactly unlocks: 9 of 10 is locked, 10 of 10 is not. Without a store the
    // values are -1 and 0, which counts as locked.
    const bool locked = BluePrintvalue < BluePrintFinalvalue;
    SetShown(buy_btn, locked);
    SetShown(play_btn, !locked);
    SetText(lock_unlock, locked ? "VEHICLE IS LOCKED" : "DRIVE CARDS");
    if (!locked || !buy_btn)
        return;
    engine::GameObject* label = buy_btn->Child(0);
    if (auto* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr)
        text->text = std::to_string(price_to_buy);
}

void GetBluePrintValueUI::Update() {
    if (!BoolForFillingImage)
        return;
    // The clamp stops a long frame from overshooting: at speed 4 a frame of 0.3 s gives 1.2, which
    // is cut to 1 and lands on the target.
    const float factor = engine::math::Clamp01(speed * static_cast<float>(engine::Time::DeltaTime()));
    variable = engine::math::Lerp(variable, PercentageValueForImage, factor);
    if (FillingBar)
        FillingBar->SetFillAmount(variable);
}

void GetBluePrintValueUI::AfterSomeTimeOffUpdate() {
    // Lerp leaves a small gap when the bar freezes. At speed 4 and 60 frames a second, two seconds
    // leave less than a thousandth of the starting distance.
    BoolForFillingImage = false;
}

float GetBluePrintValueUI::CalculatePercentageForImageFilling(int a, int b) {
    return BluePrintFillFraction(a, b);
}
