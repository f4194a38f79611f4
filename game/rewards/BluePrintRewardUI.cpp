/*
 * Loads a vehicle's piece count and target from the blueprint store, shows them as text, and eases
 * a bar towards their ratio. values_is has to run before the panel is enabled, because OnEnable
 * draws from the id and numbers it stored and nothing here redraws the texts afterwards. OnEnable
 * also sets the bar's target, which Update then approaches frame by frame.
 */
#include "game/rewards/BluePrintRewardUI.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "game/rewards/BluePrintFill.h"
#include "game/rewards/BluePrintManager.h"

namespace {

// The lists hold vehicle 1 at position 0.
const std::string* VehicleEntry(const std::vector<std::string>& list, int vehicle, const char* listName) {
    const int index = vehicle - 1;
    // The sign is tested before the cast, since -1 (vehicle 0) would turn into a huge size_t.
    if (index >= 0 && static_cast<size_t>(index) < list.size())
        return &list[static_cast<size_t>(index)];
    engine::Log::Error(std::string("BluePrintRewardUI.") + listName + ": no entry for vehicle " +
                       std::to_string(vehicle));
    return nullptr;
}

}  // namespace

void BluePrintRewardUI::values_is(int playerId, int /*givenvalueis*/) {
    playerIDis = playerId;
    BluePrintManager* store = BluePrintManager::Instance.Value().Get();
    // Without a store the id has already changed, but both numbers keep their earlier values.
    if (store == nullptr)
        return;
    give_value = store->GetBluePrintValueById(playerId);
    total_value = store->GetBluePrintFinalValueById(playerId);
}

void BluePrintRewardUI::OnEnable() {
    if (const std::string* picture = VehicleEntry(carimages, playerIDis, "carimages"); picture && carimage)
        carimage->sprite = *picture;
    if (const std::string* name = VehicleEntry(carnames, playerIDis, "carnames"); name && carname)
        carname->text = *name;
    if (totalvalue)
        totalvalue->text = std::to_string(give_value) + " / " + std::to_string(total_value);
    if (xcounttext)
        xcounttext->text = "x" + std::to_string(give_value);
    BoolForFillingImage = true;
    PercentageValueForImage = CalculatePercentageForImageFilling(give_value, total_value);
}

void BluePrintRewardUI::Update() {
    if (!is_on_level_complte || !BoolForFillingImage)
        return;
    // The fixed step keeps its length at time scale 0, which the completion dialog sets.
    const float factor = engine::math::Clamp01(speed * static_cast<float>(engine::Time::FixedDeltaTime()));
    // Each frame closes a share of the remaining gap. With speed 4 and a fixed step of 0.02 the
    // factor is 0.08, so a fill going from 0 to 0.5 reads 0.04, then 0.0768.
    variable = engine::math::Lerp(variable, PercentageValueForImage, factor);
    if (FillingBar)
        FillingBar->SetFillAmount(variable);
}

float BluePrintRewardUI::CalculatePercentageForImageFilling(int a, int b) {
    return BluePrintFillFraction(a, b);
}
