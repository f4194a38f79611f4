#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/math/Math.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/Object.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Widgets.h"

class play_fx;

// The hub of the gameplay scene: it sets a level up from what the menu saved, runs the count-down and
// the music, and owns the level's shared state. Triggers, buttons, pick-ups, cameras, cut-scenes and the
// vehicle package reach it through `instance`.
class GameManager : public engine::Behaviour {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using ObjectList = std::vector<ObjectRef>;

    // Class-wide: these outlive the scene.
    static inline engine::ClassWide<engine::Ref<GameManager>> instance{};
    static inline engine::ClassWide<int> curr{0};        // music track 0..4 that plays
    static inline engine::ClassWide<int> VehicleNum{0};  // vehicle chosen last, from 1
    static inline engine::ClassWide<bool> enable_mode_selection{false};
    static inline engine::ClassWide<bool> from_next{false};  // start with the vehicle chosen last

    // Scene references and settings.
    ObjectRef CanvasMain;
    ObjectRef GeneralUI;  // dialogs below it are found by name
    ObjectRef GameEconomyText;
    ObjectRef ThirdPersonControls;
    ObjectRef ThirdPersonCamera;
    ObjectRef ThirdPersonCharacter;
    ObjectRef VehicleControls;
    ObjectRef VehicleCamera;  // carries the follow camera
    ObjectRef SelectionVehicles;
    ObjectRef SelectionVehiclesObjects;
    ObjectRef Ramps;                 // ramp n at child n - 1; its child 0 is the start point
    ObjectRef SelectionRampObjects;  // one per ramp; each one's child 1 is a marker
    ObjectRef ConfiguredVehicles;    // vehicle n at child n - 1; its child 0 shows while it waits
    ObjectRef Start321AnimationObject;
    ObjectRef Reward_panel_level_complete;
    ObjectRef TimeGO;
    ObjectList OneToTenNumbersVehic;
    std::shared_ptr<const engine::AudioClip> CheckePointPassSound;
    int CheckPointPassingPoints = 0;
    int OnParkingPoints = 0;
    ObjectRef audioManager;  // its audio source is muted on pause and after parking
    ObjectList audioManager5;
    ObjectRef pointAnimationObject;
    ObjectList carsCoinDetectors;
    engine::Ref<engine::Text> GamePointsText;
    engine::Ref<engine::Text> time_taken;
    engine::Ref<engine::Text> randomcoins;
    engine::Ref<engine::Text> level_number_text;
    engine::Ref<engine::Text> collectable_text;
    ObjectList multiplayer_GO;
    std::vector<std::shared_ptr<engine::Material>> skyboxes;  // by "map_is"
    ObjectList multiplayer_env;                               // by race level
    engine::Ref<engine::Behaviour> race_manager;              // the racing kit's race manager
    engine::Ref<play_fx> audio_play;
    ObjectRef multiplayer_race_end_panel;
    ObjectRef multiplayer_race_start_panel;
    ObjectRef multiplayer_race__panel;
    ObjectRef _startText;
    ObjectList thingstooff;  // hidden while the player is on foot
    std::shared_ptr<const engine::AudioClip> respawnSound;
    ObjectRef respawnTextObject;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Slider> timerSlider;
    engine::Ref<engine::Text> timerTxt;
    float gameTime = 0.0f;
    ObjectRef coinui;
    ObjectList magnetui;
    ObjectRef magnetuiParent;
    ObjectRef PlayButton;
    ObjectRef BuyButton;
    int level_number = 0;
    float delay321 = 1.0f;
    ObjectRef fader;
    float startVehicleTime = 4.0f;
    ObjectRef Select_blueprint;
    ObjectRef Blueprintreward;
    ObjectRef canvas_main;
    ObjectRef carrewardobj;
    ObjectList buttons;
    ObjectRef blueprnt_close_btn;

    // Run-time state.
    int mode = -1;
    int rampNum = 0;  // the career level, at least 1 once created
    bool isCheckpoint = false;
    engine::Vector3 checkpointPosition;
    engine::Quaternion checkpointRotation{0, 0, 0, 0};
    int chance = 3;  // falls since the last checkpoint
    bool stopTimer = false;
    bool is_race_end = false;
    bool _is_multiplayer_race_start = false;
    bool raceFinished = false;  // the player crossed the race's finish line: nothing fails or pauses it now
    int int_mulitpler_is = 0;
    bool once_time_level_complete = false;
    bool flag = false;  // Next, Restart or Home asked for a scene load; later taps are ignored
    ObjectRef currentVehicle;
    ObjectRef activePlayer;
    ObjectRef barrierSelectedWhenInRampArea;
    engine::Vector3 FromBarrierRotationsSelectedWhenInRampArea;
    engine::Vector3 ToBarrierRotationsSelectedWhenInRampArea;
    bool is_clicked_ = false;
    std::pair<int, int> blueprint_received{0, 0};  // vehicle id, pieces
    bool is_blue_avail = false;                    // the rewarded vehicle's blueprint is complete
    bool isParking = false;  // set by a pedal control, cleared when the parking sequence ends

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const engine::CallTable& Calls() const override;

    // Writes the balance into the coin label; whoever changes "GameEconomy" in a level calls it.
    void RefreshCoinLabel(int balance);

    // First run and music.
    void make_ramp_on_off();
    void _enablestartTexT();
    void AudioCallingFunction();
    void BGMaudioSwitch();
    engine::Sequence PauseBGMAndPlay(float seconds);
    void NativeAddLoadedd();

    // Vehicle and ramp selection.
    void InVehicleArea(int vehicleNumber);
    void InRampArea(int rampNumber, ObjectRef barrier, engine::Vector3 from, engine::Vector3 to);
    void onSelectVehiclesBtn();
    void some_wait_for_fade();
    void onSelectRampBtn();
    engine::Sequence Start321Animation(float wait);
    void StartVehicle();
    engine::Sequence OpenBarrier(ObjectRef barrier, bool rotate, engine::Vector3 from, engine::Vector3 to,
                                 float duration);
    void onUnlockRampBtn();
    void onUnlockVehicleBtn();
    void CrossBtnPopUpForLockUnlockDg();
    void ChangingPopUpDialogueRect();

    // Checkpoints, respawn, revive and failure.
    void SetCheckpoint(const engine::Transform& placement);
    void SpawnToLastCheckpoint(engine::GameObject* vehicleRoot);
    engine::Sequence SpawnWithDelay(ObjectRef vehicleRoot, float delay);
    void PlayRespawnSound();
    void Reset_car();
    void OnRevivePanel();
    void OnFail();
    void PlayVideoReward();
    // The revive offer's watch-video button: the offer stops counting and play resumes after the video.
    void WatchVideoToRevive();
    void CancelVideoReward();

    // Completion, chest reward, pause and navigation.
    void OnComplete();
    void onCompleteVehiclesLockUnLock();
    void onCompleteRampsLockUnLock();
    void show_level_complete_reward_panel();
    void off_Reward_panel();
    void blueprint_Ui_clicked(engine::GameObject* chest);
    void BluePrintRewardIs(std::pair<int, int> reward);
    void BluePrintStatusIs(bool complete);
    void close_final();
    void close_reward_panel_BLUEPRINT();
    void onPauseBtn();
    void onResumeBtn();
    void onNextBtn(bool race);
    void onRestartBtn(bool solo);
    void onHomeBtn(bool race);
    void ShowInterstitialAd(int unused);

    // Race mode.
    void multiplayer_mode_vehicle_auto_on();
    void on_vehicle_controls();
    void OnComplete_multi();

  private:
    // The race interface that shows now: the in-race panel once the kit has started the race.
    const ObjectRef& CurrentRacePanel() const;
    void PlayClick();
    // Every source under audioManager: the bed on it and the tracks on its children.
    void SetMusicMuted(bool muted);
    // A level started by Next or Restart places the vehicle chosen last only when the player owns it
    // and the scene has it; otherwise it starts on foot.
    bool CanPlaceVehicleChosenLast() const;
    // Ends the revive panel's count-down; false when the offer was already answered.
    bool EndReviveOffer();
    // Takes the one scene load a level end allows; false when one was already asked for.
    bool ClaimSceneLoad();
};
