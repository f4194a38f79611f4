/*
 * Builds a complete gameplay scene in code and provides the fixture that runs levels in it.
 * BuildLevel makes sure an AdsManager exists, clears the GameplayScene record, fills it through
 * BuildGameplayScene, lets the test customize it, and then runs one step. GameplayScene keeps
 * plain pointers to the objects a test wants to inspect, while the same objects are wired into
 * GameManager's fields. Those pointers belong to the latest build, so take them again from scene
 * after another BuildLevel. The free helpers read the records of the analytics and ad services.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdsManager.h"
#include "game/gameplay/FaderScript.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/Respawn.h"
#include "game/props/play_fx.h"
#include "game/props/vehicle_audio_off.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/analytics_sdk/Analytics.h"
#include "support/GameFixture.h"

// A small gameplay scene with everything the controller indexes: 20 ramps whose start points stand
// apart, the 20 ramp-selection children, three vehicles, five music tracks and the named dialogs.
struct GameplayScene {
    GameManager* manager = nullptr;
    engine::GameObject* generalUI = nullptr;
    engine::GameObject* ramps = nullptr;
    engine::GameObject* selectionRamps = nullptr;
    engine::GameObject* vehicles = nullptr;
    engine::GameObject* vehicleCamera = nullptr;
    engine::GameObject* vehicleControls = nullptr;
    engine::GameObject* thirdPersonCamera = nullptr;
    engine::GameObject* fader = nullptr;
    engine::GameObject* startHint = nullptr;
    engine::GameObject* countdown321 = nullptr;
    engine::GameObject* respawnNotice = nullptr;
    engine::GameObject* traffic = nullptr;  // one of thingstooff
    engine::GameObject* vehicleSound = nullptr;
    std::vector<engine::GameObject*> music;
    engine::AudioSource* bgm = nullptr;  // the bed; the tracks have their own sources
    engine::Text* coinLabel = nullptr;

    engine::GameObject* Dialog(std::string_view name) const { return generalUI->FindChild(name); }
    // Vehicles count from 1 and children from 0, so vehicle 1 is child 0. The number must lie
    // within the children present, 1 to 3 in the usual scene.
    engine::GameObject* Vehicle(int number) const { return vehicles->Child(number - 1); }
    // Goes by position, not by name: taking a ramp out of the middle would shift every number
    // after it.
    engine::GameObject* Ramp(int number) const { return ramps->Child(number - 1); }
    // The source of the track that plays (it is what the player hears), or null.
    engine::AudioSource* PlayingTrackSource() const {
        // Any negative result means there is no single playing track, whether none is shown or
        // several are.
        const int playing = PlayingTrack();
        return playing < 0 ? nullptr
                           : music[static_cast<size_t>(playing)]->GetComponent<engine::AudioSource>();
    }
    // Index of the one music track shown, or -1.
    int PlayingTrack() const {
        // Besides -1 for none, the result is -2 when more than one track is shown. With tracks 1
        // and 3 active it goes from -1 to 1 and then to -2, where it stays, so a test expecting an
        // index fails on overlapping music.
        int playing = -1;
        for (size_t i = 0; i < music.size(); ++i) {
            if (music[i]->activeSelf())
                playing = playing == -1 ? static_cast<int>(i) : -2;
        }
        return playing;
    }
};

namespace gameplay_test {

// For objects that the game code has to switch on itself. Because they start inactive, finding one
// active later shows that the code under test did it.
inline engine::GameObject* Hidden(std::string name, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name), parent);
    object->SetActive(false);
    return object;
}

// Used both to place the start points and to state expected positions, so the two cannot drift
// apart. Each ramp gets its own point, for example (30, 2, -3) for ramp 3, so a vehicle on the
// wrong ramp does not match.
inline engine::Vector3 RampStart(int ramp) {
    return {ramp * 10.0f, 2.0f, -ramp * 1.0f};
}

// Must run inside Build, because the controller's fields are filled in after the component is
// added and have to be complete before it wakes. It also needs a fresh GameplayScene: the tracks
// are appended to s.music, so a second run on the same record would leave ten entries, the first
// five from the older scene.
inline void BuildGameplayScene(GameplayScene& s) {
    using engine::GameObject;
    GameObject* root = GameObject::Create("Manager");
    root->AddComponent<engine::AudioSource>();
    s.manager = root->AddComponent<GameManager>();
    GameManager& m = *s.manager;

    s.generalUI = GameObject::Create("GeneralUI");
    Hidden("PopUpForLockUnlockDialogue", s.generalUI)->AddComponent<engine::RectTransform>();
    GameObject* revive = Hidden("3rdRevivePanel", s.generalUI);
    revive->AddComponent<revivefiller>()->textReference = revive->AddComponent<engine::Text>();
    for (const char* name : {"FailDialogue", "CompleteDialogue", "PauseDialogue"})
        Hidden(name, s.generalUI);
    m.GeneralUI = s.generalUI;

    GameObject* coins = GameObject::Create("Coins");
    s.coinLabel = coins->AddComponent<engine::Text>();
    m.GameEconomyText = coins;

    s.ramps = GameObject::Create("Ramps");
    s.selectionRamps = GameObject::Create("SelectionRampObjects");
    // Creation order is what gives a ramp its number, since lookups go by child position. The
    // selection objects are made in the same loop and so keep the same numbering.
    for (int ramp = 1; ramp <= 20; ++ramp) {
        GameObject* rampObject = GameObject::Create("Ramp" + std::to_string(ramp), s.ramps);
        GameObject* start = GameObject::Create("Start", rampObject);
        start->transform().SetPosition(RampStart(ramp));
        // The heading differs per ramp as well, from 5 degrees on ramp 1 to 100 degrees on ramp
        // 20.
        start->transform().SetEulerAngles({0, ramp * 5.0f, 0});
        GameObject* selection = GameObject::Create("Select" + std::to_string(ramp), s.selectionRamps);
        GameObject::Create("Base", selection);
        GameObject::Create("Marker", selection);
    }
    m.Ramps = s.ramps;
    m.SelectionRampObjects = s.selectionRamps;

    s.vehicles = GameObject::Create("ConfiguredVehicles");
    for (int number = 1; number <= 3; ++number) {
        GameObject* vehicle = Hidden("Vehicle" + std::to_string(number), s.vehicles);
        auto* body = vehicle->AddComponent<engine::Rigidbody>();
        // Without gravity a placed vehicle does not fall during the step that BuildLevel runs, so
        // tests can compare its position with RampStart exactly.
        body->SetUseGravity(false);
        Hidden("Waiting", vehicle);
    }
    m.ConfiguredVehicles = s.vehicles;

    // The scene starts in the on-foot state: vehicle camera and controls hidden, third-person
    // objects active. Placing a vehicle has to change this.
    s.vehicleCamera = Hidden("VehicleCamera");
    s.vehicleControls = Hidden("VehicleControls");
    s.thirdPersonCamera = GameObject::Create("ThirdPersonCamera");
    m.VehicleCamera = s.vehicleCamera;
    m.VehicleControls = s.vehicleControls;
    m.ThirdPersonCamera = s.thirdPersonCamera;
    m.ThirdPersonCharacter = GameObject::Create("ThirdPersonCharacter");
    m.ThirdPersonControls = GameObject::Create("ThirdPersonControls");
    m.SelectionVehicles = GameObject::Create("SelectionVehicles");
    m.SelectionVehiclesObjects = GameObject::Create("SelectionVehiclesObjects");

    // As in the game: a bed on the manager, each track on a child with its own source.
    GameObject* bgm = GameObject::Create("AudioManager");
    s.bgm = bgm->AddComponent<engine::AudioSource>();
    m.audioManager = bgm;
    for (int track = 0; track < 5; ++track) {
        s.music.push_back(Hidden("Track" + std::to_string(track), bgm));
        s.music.back()->AddComponent<engine::AudioSource>();
    }
    // Same objects in the same order as s.music, so an index from PlayingTrack is also the
    // controller's index. The lists are separate: a test can shorten this one and still watch all
    // five tracks.
    m.audioManager5.assign(s.music.begin(), s.music.end());

    s.fader = Hidden("Fader");
    s.fader->AddComponent<engine::Image>();
    s.fader->AddComponent<FaderScript>();
    m.fader = s.fader;
    s.startHint = Hidden("StartHint");
    m._startText = s.startHint;
    s.countdown321 = Hidden("Countdown321");
    m.Start321AnimationObject = s.countdown321;
    s.respawnNotice = Hidden("RespawnNotice");
    s.respawnNotice->AddComponent<RespawnText>();
    m.respawnTextObject = s.respawnNotice;
    m.respawnSound = std::make_shared<engine::AudioClip>(engine::AudioClip{"respawn", 1.0});
    m.pointAnimationObject = Hidden("PointsPopUp");
    // Starts active, the opposite of the hidden objects, so that a test can see the controller
    // turn it off.
    s.traffic = GameObject::Create("Traffic");
    m.thingstooff = {s.traffic};

    m.timerTxt = GameObject::Create("TimerText")->AddComponent<engine::Text>();
    m.timerSlider = GameObject::Create("TimerSlider")->AddComponent<engine::Slider>();
    m.level_number_text = GameObject::Create("LevelText")->AddComponent<engine::Text>();
    // Hidden at first because the level start is expected to show it.
    GameObject* collectables = Hidden("Collectables");
    m.collectable_text = collectables->AddComponent<engine::Text>();

    GameObject* sounds = GameObject::Create("VehicleSounds");
    // BuildLevel finds this object again by its tag and uses the result without a null check, so
    // the tag and the component must both stay.
    sounds->SetTag("vehicle_audio_off");
    sounds->AddComponent<vehicle_audio_off>();
    s.vehicleSound = GameObject::Create("EngineSound");

    GameObject* click = GameObject::Create("Click");
    click->AddComponent<engine::AudioSource>();
    auto* fx = click->AddComponent<play_fx>();
    fx->button_sound = std::make_shared<engine::AudioClip>(engine::AudioClip{"click", 0.1});
    m.audio_play = fx;

    GameObject::Create("Loader")->AddComponent<LevelLoader>();
}

// Returns the texts in the order the service lists its events, which lets a test compare the full
// sequence and notice missing, extra or swapped ones.
inline std::vector<std::string> EventTexts() {
    std::vector<std::string> texts;
    for (const auto& event : platform::analytics::Analytics::Instance().Events())
        texts.push_back(event.text);
    return texts;
}

// Banners created so far (each ShowBanner makes a new one).
inline int BannersCreated() {
    int count = 0;
    for (const auto& record : platform::ads::AdService::Instance().Records()) {
        // Counts creations only. Records of other actions on a banner, or of other kinds of ad,
        // are passed over.
        if (record.action == platform::ads::AdAction::Create && record.kind == platform::ads::AdKind::Banner)
            ++count;
    }
    return count;
}

}  // namespace gameplay_test

// A gameplay scene per test; `customize` runs inside the build, before anything wakes.
class GameplayTest : public GameTest {
  protected:
    // The consent scene would have started it.
    GameplayTest() { platform::analytics::Analytics::Instance().Initialize(std::nullopt); }

    // Keys and static fields that a level reads at its start must be set before this call. It may
    // be called again in one test to play the next level, and the AdsManager is then reused. One
    // step has already run when it returns, so a test's own waiting begins slightly into the
    // level. An empty customize is skipped, since calling an empty std::function throws.
    void BuildLevel(const std::function<void(GameplayScene&)>& customize = {}) {
        // The ad controller comes from an earlier scene and is kept across loads, as in the game.
        if (!AdsManager::Instance.Value())
            Build([] { engine::GameObject::Create("Ads")->AddComponent<AdsManager>(); });
        // Clears the pointers and the music list of the previous level before the builder appends
        // to them.
        scene = GameplayScene{};
        Build([&] {
            gameplay_test::BuildGameplayScene(scene);
            if (customize)
                customize(scene);
        });
        // The vehicle sound switch takes its list when it first runs.
        Step();
        auto* sounds =
            engine::GameObject::FindWithTag("vehicle_audio_off")->GetComponent<vehicle_audio_off>();
        sounds->get_all_audiosources(scene.vehicleSound);
    }

    // Usable only after BuildLevel, as the pointer is null until then.
    GameManager& manager() { return *scene.manager; }
    static void SetKey(std::string_view key, int value) { engine::Prefs::SetInt(key, value); }
    static int Key(std::string_view key) { return engine::Prefs::GetInt(key); }
    static double TimeScale() { return engine::Time::TimeScale(); }

    GameplayScene scene;
};
