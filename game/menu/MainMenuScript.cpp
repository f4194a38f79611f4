/*
 * Runs the menu that sits in the same scene as the gameplay. OnEnable switches the manager's
 * object and component off, and onPlay reverses that, reveals the gameplay interface and starts
 * two sequences side by side. LevelLoadKar animates the loading bar in game time and removes the
 * loading screen, while MainMenuObjectFalse waits in real time and then switches off the menu and
 * stats holder objects. The remaining handlers open or close dialogs and links.
 */
#include "game/menu/MainMenuScript.h"

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SceneSteps.h"
#include "game/gameplay/StatsHolder.h"

namespace {

// Acts on an object that is active in the hierarchy and leaves others untouched. The component is
// disabled as well as its object, so reactivating the object is not enough: the component must be
// enabled again too, as onPlay does for the manager.
template <class T>
void SwitchOff(const engine::Ref<engine::GameObject>& object) {
    if (!object || !object->activeInHierarchy())
        return;
    object->SetActive(false);
    if (auto* component = object->GetComponent<T>())
        component->SetEnabled(false);
}

void OpenLink(const std::string& link, std::string_view what) {
    if (!engine::Device::OpenURL(link))
        engine::Log::Error(std::string("could not open the ") + std::string(what) + " link");
}

}  // namespace

const engine::CallTable& MainMenuScript::Calls() const {
    static const engine::CallTable table{{"Later", &MainMenuScript::Later}};
    return table;
}

void MainMenuScript::OnEnable() {
    engine::Time::SetTimeScale(1.0);
    engine::Log::Info("Enable Main Menu");
    SwitchOff<GameManager>(GameManagerObject);
}

void MainMenuScript::Start() {
    engine::Log::Info("Start Main Menu");
    engine::Time::SetTimeScale(1.0);
    // The coin count is read once here; nothing else in this class refreshes the label.
    gameCurrency = engine::Prefs::GetInt(core::keys::GameEconomy);
    if (GamePointsText)
        GamePointsText->text = std::to_string(gameCurrency);
}

void MainMenuScript::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape))
        SetDialogShown("ExitDialogue", true);
}

void MainMenuScript::onPlay() {
    StartCoroutine(MainMenuObjectFalse());
    // The manager is brought back before StartGamePlayScene, which shows the objects the manager
    // refers to. Object and component are both switched on because OnEnable switched both off.
    if (GameManagerObject && !GameManagerObject->activeInHierarchy()) {
        GameManagerObject->SetActive(true);
        if (auto* manager = GameManagerObject->GetComponent<GameManager>())
            manager->SetEnabled(true);
    }
    gameplay::SetShown(loadingScreen, true);
    StartGamePlayScene();
    StartCoroutine(LevelLoadKar(loadFillerImage, PlayFillRate));
}

void MainMenuScript::StartGamePlayScene() {
    // All the objects swapped below are reached through the manager, so without one the interface
    // stays as it is.
    GameManager* manager = GameManagerObject ? GameManagerObject->GetComponent<GameManager>() : nullptr;
    if (manager == nullptr)
        return;
    gameplay::SetShown(gameplay::ChildNamed(manager->CanvasMain, "MainMenuUI"), false);
    gameplay::SetShown(manager->GeneralUI, true);
    gameplay::SetShown(manager->ThirdPersonControls, true);
    gameplay::SetShown(manager->ThirdPersonCamera, true);
    gameplay::SetShown(manager->ThirdPersonCharacter, true);
}

engine::Sequence MainMenuScript::MainMenuObjectFalse() {
    // Real time keeps this wait at five seconds even if the game's time scale changes or is zero.
    co_await engine::WaitRealSeconds(SwitchOffSeconds);
    // Switching this object off ends the sequence at its next wait; the rest of this step still runs.
    SwitchOff<MainMenuScript>(MainMenuObject);
    SwitchOff<StatsHolder>(StatsHolderObject);
}

// The image reference is taken by value because the sequence outlives the call that starts it; a
// reference parameter could dangle after the first wait.
engine::Sequence MainMenuScript::LevelLoadKar(engine::Ref<engine::Image> fillerImage, float time) {
    float filled = 0.0f;
    if (fillerImage)
        fillerImage->SetFillAmount(0.0f);
    co_await engine::NextFrame();
    while (true) {
        // At rate 4 with frames of 0.1 seconds the fill goes 0.4, 0.8, then 1.2, which ends the
        // loop without being drawn. Exactly 1.0 is still drawn and ends one frame later. At a time
        // scale of zero the bar stands still.
        filled += static_cast<float>(engine::Time::DeltaTime()) * time;
        if (filled > 1.0f)
            break;
        if (fillerImage)
            fillerImage->SetFillAmount(filled);
        co_await engine::NextFrame();
    }
    // Also when a coarse frame jumped past the last fills: the screen must not stay over play.
    EndLoadingScreen(fillerImage.Get());
}

// Emptying the bar after hiding the screen keeps a full bar from showing when the screen is next
// opened.
void MainMenuScript::EndLoadingScreen(engine::Image* fillerImage) {
    gameplay::SetShown(loadingScreen, false);
    if (fillerImage != nullptr)
        fillerImage->SetFillAmount(0.0f);
}

void MainMenuScript::SetDialogShown(std::string_view name, bool shown) {
    gameplay::SetShown(gameplay::ChildNamed(Canvas, name), shown);
}

void MainMenuScript::OnExitButton() {
    SetDialogShown("ExitDialogue", true);
}

void MainMenuScript::onExit() {
    SetDialogShown("ExitDialogue", true);
}

void MainMenuScript::onYes() {
    engine::Device::Quit();
}

void MainMenuScript::onNo() {
    SetDialogShown("ExitDialogue", false);
}

void MainMenuScript::onRateUs() {
    SetDialogShown("RateUsDialogue", true);
}

void MainMenuScript::Later() {
    SetDialogShown("RateUsDialogue", false);
}

void MainMenuScript::RateNow() {
    OpenLink(storePageLink, "store page");
    // Scheduled even when the link could not be opened, so the dialog closes after three seconds
    // either way.
    Invoke("Later", RateLaterSeconds);
}

void MainMenuScript::onMoreGames() {
    OpenLink(moreGamesLink, "more games");
}
