/*
 * Runs a level in the headless runtime and checks what a fall leads to: failure, a free respawn at
 * the last checkpoint, or a revive offer that is taken, declined or left to run out. BuildTrack
 * has to come first, as it writes the level key before the scene is built and lays out the volumes
 * and the player's body. PlaceVehicle then puts the player in vehicle 1, and DriveTo and Fall
 * teleport that vehicle into a volume and run one frame so that its trigger reports. The results
 * are read from the dialogs, the time scale, the media log and the event texts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/media/MediaLog.h"
#include "engine/physics/Collider.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/CheckPointsScript.h"
#include "game/gameplay/GameplayScene.h"

using engine::GameObject;
using engine::Vector3;
using gameplay_test::EventTexts;
namespace keys = core::keys;

namespace {

constexpr Vector3 FallZone{0, -50, 0};
constexpr Vector3 CheckpointAt{500, 0, 0};
// Five units past the checkpoint's centre, while the checkpoint's box is only 5 wide, so a
// position check can tell a respawn from a vehicle still standing at the checkpoint.
constexpr Vector3 SpawnAt{505, 1, 0};

GameObject* TriggerBox(std::string name, Vector3 at, Vector3 size) {
    GameObject* object = GameObject::Create(std::move(name));
    object->transform().SetPosition(at);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return object;
}

// A body like the vehicle's: the "Player" collider is a direct child of the root.
void GivePlayerBody(GameObject& root) {
    GameObject* body = GameObject::Create("Body", &root);
    body->SetTag("Player");
    body->AddComponent<engine::BoxCollider>();
}

// A level with a fall volume under the track and one checkpoint; vehicle 1 carries the player's body.
class RespawnTest : public GameplayTest {
  protected:
    void BuildTrack(const std::function<void(GameplayScene&)>& customize = {}) {
        // Level 6 is the number expected back in "Mode Career Level 6 Failed". The key is written
        // before BuildLevel so that the scene finds it when it starts.
        SetKey(keys::selected_level_is, 6);
        BuildLevel([&](GameplayScene& s) {
            TriggerBox("FallZone", FallZone, {2000, 10, 2000})->AddComponent<VehicleFallScript>();
            GameObject* checkpoint = TriggerBox("Checkpoint", CheckpointAt, {5, 5, 5});
            GameObject::Create("PopUp", checkpoint);
            GameObject* spawn = GameObject::Create("Spawn");
            spawn->transform().SetPosition(SpawnAt);
            spawn->transform().SetEulerAngles({0, 90, 0});
            checkpoint->AddComponent<CheckPointsScript>()->spawnPoint = spawn;
            GivePlayerBody(*s.Vehicle(1));
            // Runs last inside the build, so a test can add to a finished track before the first
            // frame. The default argument is an empty function, which tests as false and is
            // skipped.
            if (customize)
                customize(s);
        });
    }

    // Tests that leave this call out stay on foot, where a fall fails the level at once instead of
    // offering a revive.
    void PlaceVehicle() {
        manager().InVehicleArea(1);
        manager().onSelectVehiclesBtn();
        Step(2);
    }
    GameObject& Vehicle() { return *scene.Vehicle(1); }
    // Moves the vehicle into a volume; the frame has exactly one physics step, so its trigger reports.
    void DriveTo(Vector3 at) {
        Vehicle().transform().SetPosition(at);
        Step(1, 0.02);
    }
    void Fall() { DriveTo(FallZone); }
    // Counts since the runtime began, not since the last call, so the expected number grows with
    // each respawn in a test.
    size_t RespawnSounds() {
        return runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "respawn");
    }
    bool Shown(std::string_view dialog) { return scene.Dialog(dialog)->activeSelf(); }
    // Counts exact matches over all events sent so far. Looking only at the last event could not
    // show that a failure was sent once and not twice.
    static long CareerFailures() {
        const std::vector<std::string> texts = EventTexts();
        return std::count(texts.begin(), texts.end(), "Mode Career Level 6 Failed");
    }
};

TEST_F(RespawnTest, AFallWhileStillOnFootFailsTheLevel) {
    BuildTrack();
    GameObject* walker = GameObject::Create("Walker");
    // Gravity is off so that the walker stays where it is put, inside the fall volume, for both
    // frames.
    walker->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    GivePlayerBody(*walker);
    walker->transform().SetPosition(FallZone);
    Step(2);

    EXPECT_TRUE(Shown("FailDialogue"));
    EXPECT_FALSE(Shown("3rdRevivePanel"));
    EXPECT_EQ(TimeScale(), 0.0);
    EXPECT_EQ(EventTexts().back(), "Mode Career Level 6 Failed");
    EXPECT_EQ(scene.PlayingTrack(), -1);
    EXPECT_FALSE(scene.vehicleSound->activeSelf());
}

TEST_F(RespawnTest, BeforeAnyCheckpointEveryFallOffersARevive) {
    BuildTrack();
    PlaceVehicle();
    Fall();
    EXPECT_TRUE(Shown("3rdRevivePanel"));
    EXPECT_EQ(TimeScale(), 0.0);
    // The countdown text is read after one more frame, which still runs although the fall has set
    // the time scale to 0.
    Step();
    EXPECT_EQ(scene.Dialog("3rdRevivePanel")->GetComponent<engine::Text>()->text, "5");
    EXPECT_FALSE(scene.vehicleSound->activeSelf());
    EXPECT_EQ(RespawnSounds(), 0u);
}

TEST_F(RespawnTest, ACheckpointGivesTwoFreeRespawnsThenEachFallOffersARevive) {
    BuildTrack();
    PlaceVehicle();
    DriveTo(CheckpointAt);
    EXPECT_EQ(runtime().log().Count("CHECKPOINTS SET!!!!"), 1u);
    EXPECT_TRUE(manager().pointAnimationObject->activeSelf());
    EXPECT_FALSE(engine::HeadlessRuntime::FindPath("Checkpoint")->activeSelf());
    EXPECT_EQ(manager().chance, 0);

    for (int fall = 1; fall <= 2; ++fall) {
        // The trigger reports in this frame but the vehicle has not moved yet; the free respawn
        // takes effect in the next one.
        Fall();
        EXPECT_EQ(Vehicle().transform().Position(), FallZone);
        Step();
        EXPECT_EQ(Vehicle().transform().Position(), SpawnAt) << "fall " << fall;
        // 90 is the yaw BuildTrack gave the spawn object, so the respawn has to copy the rotation
        // as well as the position.
        EXPECT_NEAR(Vehicle().transform().EulerAngles().y, 90.0f, 1e-3f);
        EXPECT_EQ(RespawnSounds(), static_cast<size_t>(fall));
        EXPECT_TRUE(scene.respawnNotice->activeSelf());
        EXPECT_FALSE(Shown("3rdRevivePanel"));
    }

    // Passing the hidden checkpoint again changes nothing.
    DriveTo(CheckpointAt);
    // The count stays at 1 because the checkpoint was switched off when first reached. Falls 3 and
    // 4 below rely on this: a fresh set of free respawns would keep the offer from appearing.
    EXPECT_EQ(runtime().log().Count("IN SetCheckpoint()"), 1u);

    for (int fall = 3; fall <= 4; ++fall) {
        Fall();
        ASSERT_TRUE(Shown("3rdRevivePanel")) << "fall " << fall;
        Step(60);  // the respawn waits while the offer stands
        EXPECT_EQ(Vehicle().transform().Position(), FallZone);

        manager().PlayVideoReward();
        EXPECT_FALSE(Shown("3rdRevivePanel"));
        EXPECT_EQ(TimeScale(), 1.0);
        EXPECT_TRUE(scene.vehicleSound->activeSelf());
        // Brackets the delay of a paid respawn at about one second: after 0.9 s the vehicle is
        // still in the fall zone, and after 1.1 s in all it stands at the spawn.
        RunSeconds(0.9);
        EXPECT_EQ(Vehicle().transform().Position(), FallZone);
        RunSeconds(0.2);
        EXPECT_EQ(Vehicle().transform().Position(), SpawnAt);
    }
    // Two free respawns and two after a revive, with one sound each.
    EXPECT_EQ(RespawnSounds(), 4u);
    EXPECT_FALSE(Shown("FailDialogue"));
}

TEST_F(RespawnTest, DecliningTheReviveOpensTheFailureOverIt) {
    BuildTrack();
    PlaceVehicle();
    Fall();
    // Taken after the fall, so the one extra banner expected below can only come from declining
    // the offer.
    const int bannersBefore = gameplay_test::BannersCreated();
    manager().CancelVideoReward();

    EXPECT_TRUE(Shown("FailDialogue"));
    EXPECT_TRUE(Shown("3rdRevivePanel"));
    EXPECT_EQ(TimeScale(), 0.0);
    EXPECT_EQ(EventTexts().back(), "Mode Career Level 6 Failed");
    EXPECT_EQ(gameplay_test::BannersCreated(), bannersBefore + 1);
    EXPECT_EQ(runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "click"), 1u);
    // The pending respawn never runs.
    RunSeconds(2);
    EXPECT_EQ(Vehicle().transform().Position(), FallZone);

    // The panel's animation plays on under the failure dialog, and the buttons are still there:
    // the answered offer fails nothing twice and revives nothing.
    auto* filler = scene.Dialog("3rdRevivePanel")->GetComponent<revivefiller>();
    // CallByName stands in for the calls the panel's animation makes. With the offer already
    // answered, the time must stay at 5, and the counts of failures, banners and clicks must not
    // move.
    filler->CallByName("decrementTime");
    filler->CallByName("RewardFail");
    manager().CancelVideoReward();
    manager().PlayVideoReward();
    EXPECT_EQ(filler->time, 5);
    EXPECT_EQ(CareerFailures(), 1);
    EXPECT_EQ(gameplay_test::BannersCreated(), bannersBefore + 1);
    EXPECT_EQ(runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "click"), 1u);
    EXPECT_EQ(TimeScale(), 0.0);
}

TEST_F(RespawnTest, TheReviveCountdownEndsInFailure) {
    BuildTrack();
    PlaceVehicle();
    Fall();
    auto* filler = scene.Dialog("3rdRevivePanel")->GetComponent<revivefiller>();
    // One tick takes the count from 5 to 4. RewardFail is then called directly, so the test does
    // not have to tick down to the end.
    filler->CallByName("decrementTime");
    Step();
    EXPECT_EQ(filler->textReference->text, "4");
    filler->CallByName("RewardFail");
    EXPECT_TRUE(Shown("FailDialogue"));
    // Run out, the offer takes no answer.
    manager().PlayVideoReward();
    manager().CancelVideoReward();
    EXPECT_EQ(TimeScale(), 0.0);
    EXPECT_EQ(CareerFailures(), 1);

    // Reopened, the offer starts from five again.
    scene.Dialog("3rdRevivePanel")->SetActive(false);
    scene.Dialog("3rdRevivePanel")->SetActive(true);
    Step();
    EXPECT_EQ(filler->textReference->text, "5");
}

TEST_F(RespawnTest, TheRespawnNoticeHidesAfterThreeSecondsOfGameTime) {
    BuildTrack();
    scene.respawnNotice->SetActive(true);
    // 300 frames at scale 0 must not age the notice. Once time runs again it is still up after 2.9
    // s and gone after 3.1 s.
    engine::Time::SetTimeScale(0);
    Step(300);
    EXPECT_TRUE(scene.respawnNotice->activeSelf());
    engine::Time::SetTimeScale(1);
    RunSeconds(2.9);
    EXPECT_TRUE(scene.respawnNotice->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(scene.respawnNotice->activeSelf());
}

// The first field is the state to set; the other three are whether each panel is expected to be
// active after the revive panel opens and after the failure.
struct RaceFailCase {
    bool raceStarted;
    bool startPanelAfterRevive;
    bool racePanelAfterRevive;
    bool racePanelAfterFail;
};

// GoogleTest finds this by its argument type and uses it in failure messages; otherwise it would
// print the struct's raw bytes.
void PrintTo(const RaceFailCase& c, std::ostream* out) {
    *out << (c.raceStarted ? "race started" : "before the start");
}

// RespawnTest is already a test fixture, so only the parameter interface is mixed in;
// TestWithParam would bring a second Test base.
class RaceRespawnTest : public RespawnTest, public ::testing::WithParamInterface<RaceFailCase> {};

TEST_P(RaceRespawnTest, TheReviveAndTheFailureHideTheCurrentRacePanel) {
    const RaceFailCase c = GetParam();
    SetKey(keys::mode_is, 1);
    // BuildTrack still writes 6 to the career key, so "Level 4" in the final event shows that a
    // race failure reads the race key.
    SetKey(keys::selected_multi_level_is, 4);
    BuildTrack([](GameplayScene& s) {
        s.manager->multiplayer_race_start_panel = GameObject::Create("StartPanel");
        s.manager->multiplayer_race__panel = GameObject::Create("RacePanel");
    });
    manager()._is_multiplayer_race_start = c.raceStarted;
    manager().OnRevivePanel();
    EXPECT_EQ(manager().multiplayer_race_start_panel->activeSelf(), c.startPanelAfterRevive);
    EXPECT_EQ(manager().multiplayer_race__panel->activeSelf(), c.racePanelAfterRevive);

    // The revive may have hidden this panel, so it is shown again to see what OnFail does by
    // itself.
    manager().multiplayer_race__panel->SetActive(true);
    manager().OnFail();
    EXPECT_EQ(manager().multiplayer_race__panel->activeSelf(), c.racePanelAfterFail);
    EXPECT_EQ(EventTexts().back(), "Mode Multiplayer Level 4 Failed");
}

// A finished car knocked off the raised road afterwards: the race stays won, the results stay live.
TEST_F(RespawnTest, AfterThePlayersFinishAFallFailsNothing) {
    SetKey(keys::mode_is, 1);
    SetKey(keys::selected_multi_level_is, 5);
    BuildTrack();
    manager()._is_multiplayer_race_start = true;
    manager().OnComplete_multi();
    // Called directly with the current vehicle, since this test neither places the vehicle nor
    // drives it into the volume.
    manager().SpawnToLastCheckpoint(manager().currentVehicle.Get());
    manager().OnFail();
    EXPECT_FALSE(scene.Dialog("FailDialogue")->activeSelf());
    EXPECT_EQ(TimeScale(), 1.0);
    for (const std::string& event : EventTexts())
        EXPECT_EQ(event.find("Failed"), std::string::npos) << event;
}

// Before the start, the revive hides the start panel and the race panel outlasts both steps. Once
// the race has started, the start panel is left alone and the race panel is hidden by the revive
// and again by the failure.
INSTANTIATE_TEST_SUITE_P(RaceStates, RaceRespawnTest,
                         ::testing::Values(RaceFailCase{false, false, true, true},
                                           RaceFailCase{true, true, false, false}));

}  // namespace
