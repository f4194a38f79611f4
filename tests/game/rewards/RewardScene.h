/*
 * Builds the small world in which the coin, magnet and checkpoint tests run, and gives them a
 * fixture to drive it. BuildRewardScene creates the objects, wires them into the controller and
 * leaves plain pointers to them in a RewardScene. RewardTest::BuildScene calls it inside the
 * engine's build and then runs a first frame; after that, a test moves the vehicle with DriveTo
 * and reads the results from the preferences, the widgets and the media log. The pointers are null
 * until BuildScene has run, so tests touch the scene only afterwards.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/media/MediaLog.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Widgets.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/CollectingCoins.h"
#include "game/rewards/ScorePopUps.h"
#include "game/rewards/coin.h"
#include "game/rewards/coinmove.h"
#include "game/rewards/set_coins_.h"
#include "support/GameFixture.h"

namespace rewards_test {

// Set as the controller's checkpoint points; the tests expect a collected coin to pay the same
// amount.
constexpr int PointsPerPickUp = 25;
constexpr double CoinPopUpSeconds = 1.0;
constexpr double PointsPopUpSeconds = 1.2;

// What the coin and magnet behaviours reach: the controller with its counter, pop-ups and sound
// source, a menu-style coin label, and the player's vehicle (root tagged "Player_Vehicle" with a
// kinematic body, a solid "Player" body and a hidden coin detector trigger around it).
struct RewardScene {
    GameManager* manager = nullptr;
    engine::Text* counter = nullptr;
    engine::Text* coinLabel = nullptr;  // carries set_coins_
    engine::GameObject* coinPopUp = nullptr;
    engine::GameObject* pointsPopUp = nullptr;
    engine::GameObject* particles = nullptr;
    engine::GameObject* vehicle = nullptr;
    engine::GameObject* detector = nullptr;
};

// The object is switched off before the caller adds components, so those are added and configured
// while it is inactive.
inline engine::GameObject* Hidden(std::string name, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name), parent);
    object->SetActive(false);
    return object;
}

// With radius 1, a sphere at z 5 begins at z 4. The vehicle's body reaches 2 ahead of its centre,
// so it touches the sphere when the vehicle is at z 2.
inline engine::GameObject* TriggerSphere(std::string name, engine::Vector3 at, std::string tag) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name));
    object->SetTag(std::move(tag));
    object->transform().SetPosition(at);
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1;
    return object;
}

// A track coin as the courses place them, collectable and attractable.
inline engine::GameObject* Coin(engine::Vector3 at, int speed = 30) {
    engine::GameObject* coin = TriggerSphere("Coin", at, "Coin");
    coin->AddComponent<CollectingCoins>();
    coin->AddComponent<coinmove>()->Movespeed = speed;
    return coin;
}

// The clip is assigned while the label is still hidden, so its length is in place before the label
// is first shown and starts to wait.
template <class PopUp>
engine::GameObject* PopUpLabel(std::string name, double seconds) {
    engine::GameObject* label = Hidden(std::move(name));
    label->AddComponent<engine::Text>();
    label->AddComponent<PopUp>()->anim = PopUpClip{"pop", seconds};
    return label;
}

// Expects to run inside a build and fills every field of `s`. Objects are created before the lines
// that hand them to the controller or to each other.
inline void BuildRewardScene(RewardScene& s) {
    using engine::GameObject;
    GameObject* root = GameObject::Create("Manager");
    root->AddComponent<engine::AudioSource>();
    s.manager = root->AddComponent<GameManager>();
    GameManager& m = *s.manager;
    m.CheckPointPassingPoints = PointsPerPickUp;
    m.CheckePointPassSound = std::make_shared<engine::AudioClip>(engine::AudioClip{"checkpoint", 0.8});
    GameObject* generalUI = GameObject::Create("GeneralUI");
    Hidden("PauseDialogue", generalUI);
    m.GeneralUI = generalUI;

    GameObject* counter = GameObject::Create("Counter");
    s.counter = counter->AddComponent<engine::Text>();
    // The controller takes the object that carries the text, while the tests keep the text itself.
    m.GameEconomyText = counter;
    GameObject* label = GameObject::Create("CoinLabel");
    s.coinLabel = label->AddComponent<engine::Text>();
    label->AddComponent<set_coins_>();

    s.coinPopUp = PopUpLabel<coinpopup>("CoinPopUp", CoinPopUpSeconds);
    s.coinPopUp->AddComponent<engine::Animator>();
    m.coinui = s.coinPopUp;
    s.pointsPopUp = PopUpLabel<points_pop_up>("PointsPopUp", PointsPopUpSeconds);
    s.particles = Hidden("Particles");
    s.pointsPopUp->GetComponent<points_pop_up>()->particles = s.particles;
    m.pointAnimationObject = s.pointsPopUp;

    s.vehicle = GameObject::Create("Vehicle");
    s.vehicle->SetTag("Player_Vehicle");
    // Kinematic, so the vehicle stays where a test puts it instead of being moved by forces.
    s.vehicle->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    GameObject* body = GameObject::Create("Body", s.vehicle);
    body->SetTag("Player");
    // Reaches 1 to either side and 2 ahead and behind. Coins must come this close to be collected.
    body->AddComponent<engine::BoxCollider>()->size = {2, 1, 4};
    s.detector = Hidden("CoinDetector", s.vehicle);
    s.detector->SetTag("CoinDetector");
    auto* range = s.detector->AddComponent<engine::BoxCollider>();
    range->isTrigger = true;
    // Reaches 6 to each side. A coin at x 4 with radius 1 spans x 3 to 5, which is inside this box
    // but clear of the body's edge at x 1, so only the detector can catch it.
    range->size = {12, 4, 12};
    s.detector->AddComponent<engine::AudioSource>();
    // Looks up the audio source on the same object, so that source has to be added first.
    s.detector->AddComponent<coin>()->audidoSource = s.detector->GetComponent<engine::AudioSource>();
    m.activePlayer = s.vehicle;
    m.carsCoinDetectors = {s.detector};
}

}  // namespace rewards_test

// One reward scene per test; `customize` adds the behaviour under test inside the build.
class RewardTest : public GameTest {
  protected:
    // The customization runs after the common scene exists, so it can use every pointer in
    // `scene`, and still within the build, so its behaviours start together with the rest.
    void BuildScene(const std::function<void(rewards_test::RewardScene&)>& customize = {}) {
        Build([&] {
            rewards_test::BuildRewardScene(scene);
            if (customize)
                customize(scene);
        });
        Step();
    }

    // One frame of one physics step with the vehicle at `at`, so a trigger it reaches reports now.
    void DriveTo(engine::Vector3 at) {
        // A jump, not a sweep: triggers lying between the old and the new place are not touched.
        // Tests that must cross things move in short steps.
        scene.vehicle->transform().SetPosition(at);
        Step(1, 0.02);
    }
    // Writes the stored balance only and needs no scene, so it can be called before BuildScene.
    static void SetBalance(int coins) { engine::Prefs::SetInt(core::keys::GameEconomy, coins); }
    static int Balance() { return engine::Prefs::GetInt(core::keys::GameEconomy); }
    // Counts only one-shot plays of the clip named "checkpoint", the one given to the controller
    // above.
    size_t PassSounds() {
        return runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "checkpoint");
    }

    GameManager& manager() { return *scene.manager; }

    rewards_test::RewardScene scene;
};
