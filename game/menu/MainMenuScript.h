#pragma once

#include <string>
#include <string_view>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"

// The menu layer inside the gameplay scene. While it shows, the gameplay controller is switched off;
// its play button switches the controller on, swaps the gameplay interface in behind a short loading
// bar, and five seconds of real time later switches the menu and the stats holder off. The back key
// opens the exit dialog.
class MainMenuScript : public engine::Behaviour {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static constexpr float PlayFillRate = 4.0f;  // the bar fills in a quarter second
    static constexpr double SwitchOffSeconds = 5.0;
    static constexpr double RateLaterSeconds = 3.0;

    ObjectRef Canvas;  // its children "ExitDialogue" and "RateUsDialogue" are the two dialogs
    ObjectRef loadingScreen;
    ObjectRef MainMenuObject;
    ObjectRef StatsHolderObject;
    ObjectRef GameManagerObject;
    engine::Ref<engine::Image> loadFillerImage;
    engine::Ref<engine::Text> GamePointsText;
    std::string storePageLink;
    std::string moreGamesLink;

    const engine::CallTable& Calls() const override;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void onPlay();
    void StartGamePlayScene();
    engine::Sequence MainMenuObjectFalse();
    // Fills the bar at `time` per second of game time, then takes the loading screen away.
    engine::Sequence LevelLoadKar(engine::Ref<engine::Image> fillerImage, float time);
    void OnExitButton();
    void onExit();
    void onYes();
    void onNo();
    void onRateUs();
    void Later();
    void RateNow();
    void onMoreGames();

  private:
    void SetDialogShown(std::string_view name, bool shown);
    void EndLoadingScreen(engine::Image* fillerImage);

    int gameCurrency = 0;
};
