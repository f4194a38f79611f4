/*
 * Assembles the gameplay scene in steps, so that a background load can spread the work.
 * BuildGameplayScene makes one shared assembly, builds its fixed parts at once, then queues a step
 * per ramp, the race step and the wiring. The queued closures share ownership of the assembly, so
 * it lives until the last of them is released. Order matters: courses take their parents, palette
 * and scenery from the fixed parts, and the wiring indexes the finished course list by number - 1.
 * MapSkies stands apart and turns a fixed table into sky materials.
 */
#include "scenes/gameplay/GameplayScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "engine/scenes/SceneManager.h"
#include "game/ads/AdmobRewardedVideo.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/BackKey.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/LevelTaskData.h"
#include "game/gameplay/StatsHolder.h"
#include "game/props/play_fx.h"
#include "game/props/vehicle_audio_off.h"
#include "game/unlock/StoreManagerScript.h"
#include "game/upgrades/PlayerInventory.h"
#include "game/widgets/ShowSwitches.h"
#include "game/widgets/sleeptimer.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/gameplay/Cameras.h"
#include "scenes/gameplay/Courses.h"
#include "scenes/gameplay/Cutscenes.h"
#include "scenes/gameplay/DressingPlaza.h"
#include "scenes/gameplay/GameTables.h"
#include "scenes/gameplay/InSceneMenu.h"
#include "scenes/gameplay/Interface.h"
#include "scenes/gameplay/NitroFlame.h"
#include "scenes/gameplay/RaceEnvironments.h"
#include "scenes/gameplay/Rider.h"
#include "scenes/gameplay/SelectionArea.h"
#include "scenes/gameplay/Vehicles.h"
#include "scenes/ghosts/BestRuns.h"

namespace scenes::gameplay_scene {

using engine::GameObject;
using engine::Material;
using ObjectList = GameManager::ObjectList;

namespace {

// The count also forms names: BuildSound makes "Track1" to "Track5", playing "music1" to "music5".
constexpr int kMusicTracks = 5;
constexpr float kLevelSeconds = 180;
constexpr int kCoinsPerPickUp = 25;
constexpr int kParkingCoins = 100;
constexpr float kDrivingPitch = 14;

std::shared_ptr<const engine::AudioClip> Clip(std::string name, double seconds) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{std::move(name), seconds});
}

// The range constructor converts each raw pointer to the element type the manager stores, and
// keeps the order.
ObjectList List(const std::vector<GameObject*>& objects) {
    return ObjectList(objects.begin(), objects.end());
}

GameObject* Root(std::string name) {
    return GameObject::Create(std::move(name));
}

// The objects of one gameplay scene while it is built: made by the first step, filled in by the course
// steps, wired by the last. All of them belong to the scene being built, which outlives the steps.
class GameplayAssembly {
  public:
    // Must run first and once: the other steps use the parents, palette, scenery and interface
    // that it fills in.
    void BuildFixedParts();
    // Call with 1, 2, 3 and so on without a gap: the slot is appended, and the wiring expects ramp
    // n at courses_[n - 1].
    void BuildCourse(int ramp);
    void BuildRace();
    // Needs a slot for the played ramp and at least one per vehicle, so it comes after the
    // BuildCourse calls.
    void Wire();

  private:
    void BuildSound();
    void BuildVehicles();
    void WireManager();
    void WireShop();
    void WireHelpers();
    void ShowOnlyPlayedCourse(int ramp);
    void ShowCourseError(const std::string& message);

    // The raw pointers below own nothing and stay null until BuildFixedParts sets them.
    GameManager* manager_ = nullptr;
    LevelLoader* loader_ = nullptr;
    StoreManagerScript* store_ = nullptr;
    LevelTaskData* task_ = nullptr;
    GameObject* stats_ = nullptr;
    GameObject* music_ = nullptr;
    std::vector<GameObject*> tracks_;
    play_fx* click_ = nullptr;
    GameObject* vehicles_ = nullptr;
    GameObject* vehicleCamera_ = nullptr;
    // Kept after the area is built because WireShop hands the shop the same unlocked materials.
    SelectionMaterials selectionMaterials_;
    SelectionArea selection_;
    Interface ui_;
    std::shared_ptr<const SceneryKit> scenery_;
    CourseParents parents_;
    // Slot i belongs to ramp i + 1. A refused course still takes its slot, with `course` empty and
    // the reason in `error`.
    std::vector<CourseSlot> courses_;
};

// The order here follows the dependencies: palette, then selection materials, then the area made
// with them, then the interface, which needs one of the area's checks.
void GameplayAssembly::BuildFixedParts() {
    GameObject* hub = Root("GameManager");
    // Its own source plays the respawn sound and the pop-ups' clips.
    hub->AddComponent<engine::AudioSource>();
    manager_ = hub->AddComponent<GameManager>();
    hub->AddComponent<BackKey>();
    loader_ = Root("LevelLoader")->AddComponent<LevelLoader>();
    store_ = Root("StoreManagerScript")->AddComponent<StoreManagerScript>();
    GameObject* task = Root("LevelTaskData");
    // WireHelpers later fetches this source by type to fill the task's _AudioSource.
    task->AddComponent<engine::AudioSource>();
    task_ = task->AddComponent<LevelTaskData>();
    stats_ = Root("StatsHolder");
    stats_->AddComponent<StatsHolder>();
    Root("RewardedVideo")->AddComponent<AdmobRewardedVideo>();
    Root("ScreenAwake")->AddComponent<sleeptimer>();
    BuildSound();

    parents_.palette = GamePalette();
    // Shared with the courses' and circuits' fields, which are built when one is shown, maybe after
    // this assembly is gone.
    scenery_ = std::make_shared<const SceneryKit>(
        BuildSceneryKit(PlazaLookOf(engine::Prefs::GetInt(core::keys::map_is)).field));
    // BuildRace passes this same kit on, so courses and circuits share one set of scenery.
    parents_.scenery = scenery_;
    // The marker colours come from the palette; the parking colours are made here, with an alpha
    // of 0.7.
    selectionMaterials_ = {parents_.palette->markerLocked, parents_.palette->markerUnlocked,
                           Material::Make("ParkingLocked", {0.6f, 0.2f, 0.2f, 0.7f}),
                           Material::Make("ParkingUnlocked", {0.2f, 0.7f, 0.35f, 0.7f})};
    selection_ = BuildSelectionArea(selectionMaterials_, *scenery_);
    parents_.rampSelection = Root("SelectionRampObjects");
    parents_.ramps = Root("Ramps");
    parents_.inventory = parents_.ramps->AddComponent<PlayerInventory>();
    parents_.rampAreas = Root("RampAreas");
    BuildVehicles();
    // front() needs a non-empty list of checks, so the selection area must already stand. One
    // check is enough, as the interface uses it just for the BUY button.
    ui_ = BuildInterface(*manager_, selection_.checks.front());
    // Set here because the counter exists only once the interface does, and still before the first
    // course step reads parents_.
    parents_.itemCounter = ui_.itemCount;
}

void GameplayAssembly::BuildSound() {
    // The pause mutes this bed; the five tracks take turns, one level each.
    music_ = Root("Music");
    auto* bed = music_->AddComponent<engine::AudioSource>();
    bed->clip = Clip("ambience_wind", 8);
    bed->loop = true;
    bed->playOnAwake = true;
    bed->volume = 0.3f;
    for (int track = 1; track <= kMusicTracks; ++track) {
        GameObject* object = GameObject::Create("Track" + std::to_string(track), music_);
        // Switched off before it gets a source with playOnAwake, so that building the scene does
        // not start the tracks together.
        object->SetActive(false);
        auto* source = object->AddComponent<engine::AudioSource>();
        source->clip = Clip("music" + std::to_string(track), 90);
        source->loop = true;
        source->playOnAwake = true;
        // Track n lands at index n - 1, the order in which WireManager passes the list on.
        tracks_.push_back(object);
    }
    GameObject* click = Root("ClickSound");
    click->AddComponent<engine::AudioSource>();
    click_ = click->AddComponent<play_fx>();
    // This one click player serves both the manager, as audio_play, and the cutscenes.
    click_->button_sound = Clip("click", 0.1);
    GameObject* vehicleSounds = Root("VehicleSounds");
    vehicleSounds->SetTag("vehicle_audio_off");
    vehicleSounds->AddComponent<vehicle_audio_off>();
}

void GameplayAssembly::BuildVehicles() {
    vehicles_ = Root("ConfiguredVehicles");
    for (int number = 1; number <= core::VehicleCount; ++number)
        BuildConfiguredVehicle(vehicles_, number);
    // The follow camera's lens is the first child of its first child.
    vehicleCamera_ = Root("VehicleCamera");
    // Off while it is put together; the manager receives it as VehicleCamera.
    vehicleCamera_->SetActive(false);
    vehicleCamera_->AddComponent<platform::vehicle::FollowCamera>();
    // The inner Create runs first, giving VehicleCamera > Pivot > Lens. An extra object put in
    // front of either would break the first-child path.
    GameObject* lens = GameObject::Create("Lens", GameObject::Create("Pivot", vehicleCamera_));
    // Above the menu camera's depth of -1, so the driving view wins when both are on.
    lens->AddComponent<engine::Camera>()->depth = 1;
    // Comes last because it needs both the vehicles and the camera to exist.
    ConnectNitro(vehicles_, vehicleCamera_);
}

void GameplayAssembly::BuildCourse(int ramp) {
    courses_.push_back(BuildRampCourse(ramp, parents_));
}

// Only a race needs the circuits; a career level leaves the race fields empty.
void GameplayAssembly::BuildRace() {
    // The mode is read when this step runs, not when it is queued.
    if (engine::Prefs::GetInt(core::keys::mode_is) == core::RaceMode)
        BuildRaceMode(*manager_, {ui_.hud, ui_.generalUI, parents_.palette, scenery_});
}

// Hands the manager the parts made by the earlier steps, and links brake lights and riders to the
// pedals. It has to precede BuildInSceneMenu, which may switch off objects through the fields set
// here.
void GameplayAssembly::WireManager() {
    GameManager& m = *manager_;
    // CanvasMain and canvas_main differ by more than spelling: the first is the whole canvas, the
    // second just the HUD below the banner's strip.
    m.CanvasMain = ui_.canvas;
    m.canvas_main = ui_.hud;
    m.GeneralUI = ui_.generalUI;
    m.GameEconomyText = ui_.coinText;
    m.ThirdPersonControls = ui_.onFootControls;
    m.ThirdPersonCamera = selection_.camera;
    m.ThirdPersonCharacter = selection_.character;
    m.VehicleControls = ui_.vehicleControls;
    m.VehicleCamera = vehicleCamera_;
    // Each drive starts with the camera looking a little down the road.
    auto* drivingView = ui_.vehicleControls->AddComponent<enableObject>();
    drivingView->followCamera = vehicleCamera_->GetComponent<platform::vehicle::FollowCamera>();
    drivingView->_pitchAngl = kDrivingPitch;
    m.SelectionVehicles = selection_.selectionVehicles;
    m.SelectionVehiclesObjects = selection_.selectionObjects;
    m.OneToTenNumbersVehic = List(selection_.numbers);
    m.Ramps = parents_.ramps;
    m.SelectionRampObjects = parents_.rampSelection;
    m.ConfiguredVehicles = vehicles_;
    m.Reward_panel_level_complete = ui_.levelRewardPanel;
    m.TimeGO = ui_.timer;
    m.CheckePointPassSound = Clip("checkpoint", 0.8);
    m.CheckPointPassingPoints = kCoinsPerPickUp;
    m.OnParkingPoints = kParkingCoins;
    // The bed's object is also the parent of the five tracks, so switching it off would silence
    // them too.
    m.audioManager = music_;
    m.audioManager5 = List(tracks_);
    m.pointAnimationObject = ui_.pointsPopUp;
    // The balance in the completion dialog; the HUD's coin counter went into GameEconomyText
    // above.
    m.GamePointsText = ui_.balance;
    m.time_taken = ui_.timeTaken;
    m.randomcoins = ui_.prize;
    m.level_number_text = ui_.levelText;
    m.collectable_text = ui_.itemCount;
    m.skyboxes = MapSkies();
    m.audio_play = click_;
    m._startText = ui_.startHint;
    // The speedometer means nothing on foot.
    m.thingstooff = {ui_.speed, ui_.speedPanel};
    m.respawnSound = Clip("respawn", 1.0);
    m.respawnTextObject = ui_.respawnNotice;
    m.speedText = ui_.speedText;
    m.timerSlider = ui_.timerSlider;
    m.timerTxt = ui_.timerText;
    m.gameTime = kLevelSeconds;
    m.coinui = ui_.coinPopUp;
    m.magnetui = List(ui_.magnetIcons);
    m.magnetuiParent = ui_.magnetParent;
    m.carsCoinDetectors = List(CoinDetectorsOf(vehicles_));
    // The pedals are found by the names BuildTouchControls gives them, so a rename has to be made
    // in both places.
    ConnectBrakeLights(vehicles_, ui_.vehicleControls->FindChild("Brake"));
    ConnectRiders(vehicles_, ui_.vehicleControls->FindChild("Brake"),
                  ui_.vehicleControls->FindChild("Accelerator"));
    m.PlayButton = ui_.playButton;
    m.BuyButton = ui_.buyButton;
    m.fader = ui_.fader;
    // Two fields of the manager, this and the next, point at the one chest panel.
    m.Select_blueprint = ui_.chestPanel;
    m.carrewardobj = ui_.chestPanel;
    m.Blueprintreward = ui_.blueprintReward;
    m.buttons = List(ui_.chests);
    m.blueprnt_close_btn = ui_.chestCloseButton;
}

// Fills the shop's lists in parallel, with index number - 1 meaning the same number in each,
// prices included. The loop counts vehicles but reads courses_ too, so there must be at least as
// many ramps as vehicles.
void GameplayAssembly::WireShop() {
    StoreManagerScript& shop = *store_;
    shop.NotHaveEnoughCashDialogue = ui_.notEnoughCash;
    shop.NotHaveEnoughCashDescText = ui_.notEnoughCashText;
    shop.AfterUnlockDialogue = ui_.afterUnlock;
    shop.AfterUnlockDescText = ui_.afterUnlockText;
    shop.PopUpDialogue = ui_.popUp;
    shop.vehiclesVirtualCurrToUnlock = VehiclePrices();
    shop.rampsVirtualCurrToUnlock = RampPrices();
    shop.UnLockMaterialVehic = parents_.palette->markerUnlocked;
    shop.BarrierUnlockMat = parents_.palette->barrierUnlocked;
    shop.ParkingPlaneUnlockMat = selectionMaterials_.parkingUnlocked;
    for (int number = 1; number <= core::VehicleCount; ++number) {
        const size_t index = static_cast<size_t>(number - 1);
        shop.LockVehicObjs.emplace_back(selection_.lockMarkers[index]);
        shop.ParkingPlane.emplace_back(selection_.parkingPlanes[index]);
        shop._vehiclesNo.emplace_back(selection_.areas[index]);
        // A refused course leaves its ramp's entries empty; the shop skips them.
        const auto& course = courses_[index].course;
        // A null is pushed rather than skipped to keep the lists aligned: with course 2 refused,
        // index 1 is null and ramp 3 still sits at index 2.
        shop.LockRampObjs.push_back(course ? course->rampArea.lockMarker : nullptr);
        shop.Barrier.push_back(course ? course->rampArea.barrier : nullptr);
    }
}

// Gives the level loader and the task display their widgets; both components were made before the
// interface existed.
void GameplayAssembly::WireHelpers() {
    loader_->loadingScreen = ui_.loadingScreen;
    loader_->fillerImage = ui_.loadingBar;
    loader_->ProgressText = ui_.loadingText;
    task_->LevelItemIcon = ui_.itemIcon;
    task_->IconAnimation = ui_.itemAnimation;
    task_->LevelDummyIcon = ui_.dummyIcon;
    task_->LevelTaskObject = ui_.levelTask;
    task_->_AudioSource = task_->GetComponent<engine::AudioSource>();
    task_->HitSound = Clip("item_collect", 0.4);
}

// The controller shows the level's course when it first runs; until then the others need not wake.
void GameplayAssembly::ShowOnlyPlayedCourse(int ramp) {
    // Relies on child i of Ramps belonging to courses_[i]. For ramp 3 only child 2 can stay on,
    // and if its course was refused none does.
    for (size_t i = 0; i < parents_.ramps->ChildCount(); ++i)
        parents_.ramps->Child(i)->SetActive(static_cast<int>(i) == ramp - 1 &&
                                            courses_[i].course.has_value());
}

// Switches off the controller, HUD, selection area and character so that no level runs behind the
// message. The error dialog hangs from the canvas itself, so hiding the HUD leaves it visible.
void GameplayAssembly::ShowCourseError(const std::string& message) {
    manager_->gameObject()->SetActive(false);
    ui_.hud->SetActive(false);
    selection_.root->SetActive(false);
    selection_.character->SetActive(false);
    ui_.courseErrorMessage->text = message;
    ui_.courseError->SetActive(true);
}

// Joins everything once the courses exist. The menu follows WireManager because it reads the
// manager's fields, and the refusal check comes last so that it can hide what was just built.
void GameplayAssembly::Wire() {
    WireManager();
    WireShop();
    WireHelpers();
    const InSceneMenuParts menu = BuildInSceneMenu(ui_, *manager_, stats_);
    const int level = core::PlayedCareerLevel(engine::Prefs::GetInt(core::keys::selected_level_is));
    const bool career = engine::Prefs::GetInt(core::keys::mode_is) == core::CareerMode;
    BuildCameras({vehicleCamera_, ui_.vehicleControls, &courses_});
    BuildCutscenes({manager_, &ui_, click_, parents_.ramps, &courses_, level, career});
    ghosts::BuildBestRunParts(ui_.hud, ui_.timeTaken);
    const int ramp = core::RampOfLevel(level);
    ShowOnlyPlayedCourse(ramp);
    // Requires a ramp from 1 to RampCount, since the index is not checked.
    const CourseSlot& played = courses_[static_cast<size_t>(ramp - 1)];
    // A race does not play the career course, so a refusal matters in career mode alone. The
    // opaque menu page goes off as well, or it could cover the error.
    if (!played.course && career) {
        menu.menuObject->SetActive(false);
        menu.page->SetActive(false);
        ShowCourseError(played.error);
    }
}

}  // namespace

// The position in the list is the map's number in "map_is", so reordering the rows changes the sky
// of existing saves.
std::vector<std::shared_ptr<Material>> MapSkies() {
    // Overhead colour, the haze at the horizon (distant ground fades into it) and the weather.
    struct Sky {
        const char* name;
        engine::Color overhead, horizon;
        const char* weather;
    };
    static constexpr Sky kSkies[] = {
        {"Sky_Morning", {0.36f, 0.62f, 0.96f, 1}, {0.78f, 0.88f, 0.98f, 1}, ""},
        {"Sky_Noon", {0.16f, 0.45f, 0.95f, 1}, {0.62f, 0.8f, 1.0f, 1}, ""},
        {"Sky_Dusk", {0.36f, 0.3f, 0.62f, 1}, {1.0f, 0.58f, 0.32f, 1}, ""},
        {"Sky_Night", {0.03f, 0.05f, 0.14f, 1}, {0.1f, 0.14f, 0.26f, 1}, "_STARS"},
        {"Sky_Desert", {0.55f, 0.68f, 0.85f, 1}, {0.93f, 0.82f, 0.62f, 1}, ""},
        {"Sky_Storm", {0.3f, 0.33f, 0.38f, 1}, {0.5f, 0.53f, 0.56f, 1}, "_OVERCAST"},
    };
    std::vector<std::shared_ptr<Material>> skies;
    for (const Sky& sky : kSkies) {
        auto material = Material::Make(sky.name, sky.overhead);
        material->texture = "sky";
        // The emission colour carries the horizon haze, while the material's main colour is the
        // overhead one.
        material->emissionColor = sky.horizon;
        // Rows without weather enable no keyword; night gets "_STARS" and storm "_OVERCAST".
        if (*sky.weather != '\0')
            material->EnableKeyword(sky.weather);
        skies.push_back(material);
    }
    return skies;
}

// The fixed parts run during this call and the rest as queued steps. Each lambda copies the shared
// pointer, and the ramp number by value, since the loop variable is gone when the step runs.
void BuildGameplayScene(engine::SceneBuild& build) {
    auto scene = std::make_shared<GameplayAssembly>();
    scene->BuildFixedParts();
    for (int ramp = 1; ramp <= core::RampCount; ++ramp)
        build.AddStep([scene, ramp] { scene->BuildCourse(ramp); });
    build.AddStep([scene] { scene->BuildRace(); });
    build.AddStep([scene] { scene->Wire(); });
}

}  // namespace scenes::gameplay_scene
