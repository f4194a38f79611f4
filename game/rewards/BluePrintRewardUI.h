#pragma once

#include <string>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/ui/Widgets.h"

// The reward panel under a level-end chest: the vehicle won, its pieces and a bar that fills towards
// them. The bar eases by the fixed physics step rather than the frame time, so it still moves while
// level completion holds the time scale at 0.
class BluePrintRewardUI : public engine::Behaviour {
  public:
    std::vector<std::string> carimages;  // sprites, vehicle 1 at position 0
    std::vector<std::string> carnames;   // vehicle 1 at position 0
    engine::Ref<engine::Image> carimage;
    engine::Ref<engine::Text> carname;
    engine::Ref<engine::Text> totalvalue;
    engine::Ref<engine::Text> xcounttext;
    engine::Ref<engine::Image> FillingBar;
    float speed = 4.0f;
    bool is_on_level_complte = false;  // the bar animates only when set

    int playerIDis = 0;
    int give_value = 0;
    int total_value = 0;
    float variable = 0.0f;  // the fill shown; kept between showings
    float PercentageValueForImage = 0.0f;
    bool BoolForFillingImage = false;

    void OnEnable() override;
    void Update() override;

    // `givenvalueis` is not shown: the panel shows the vehicle's total, not the pieces just won.
    void values_is(int playerId, int givenvalueis);
    float CalculatePercentageForImageFilling(int a, int b);
};
