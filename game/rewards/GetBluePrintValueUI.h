#pragma once

#include <string>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/ui/Widgets.h"

// The blueprint progress panel of the vehicle pop-up (object "Blueprint_value_selection"). The vehicle
// area sets PlayerID (and price_to_buy for a locked vehicle) and refreshes it; it also refreshes each
// time it is shown. The bar eases for two seconds after a refresh and then freezes where it is.
class GetBluePrintValueUI : public engine::Behaviour {
  public:
    bool is_selection = false;           // the pop-up version: also the picture, name, lock text and buttons
    std::vector<std::string> carnames;   // indexed by the vehicle number (position 0 holds none)
    std::vector<std::string> carimages;  // sprites, indexed likewise
    int PlayerID = 0;
    engine::Ref<engine::Image> FillingBar;
    engine::Ref<engine::Image> CarImage;
    engine::Ref<engine::Text> CarName;
    engine::Ref<engine::Text> BluePrintvalueText;
    engine::Ref<engine::Text> BluePrintvalueText_ingame;
    engine::Ref<engine::Text> BluePrintvalueTextX;
    engine::Ref<engine::Text> lock_unlock;
    engine::Ref<engine::GameObject> buy_btn;  // its first child's text shows the price
    engine::Ref<engine::GameObject> play_btn;
    int price_to_buy = 0;
    float speed = 4.0f;

    int BluePrintvalue = 0;
    int BluePrintFinalvalue = 0;
    float variable = 0.0f;
    float PercentageValueForImage = 0.0f;
    bool BoolForFillingImage = false;

    void OnEnable() override;
    void Update() override;

    void Refresh();
    void AfterSomeTimeOffUpdate();
    float CalculatePercentageForImageFilling(int a, int b);

    const engine::CallTable& Calls() const override;

  private:
    void ShowSelection();
};
