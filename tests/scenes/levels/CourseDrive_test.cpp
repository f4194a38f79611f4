#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/VehicleModel.h"
#include "platform/vehicle/VehicleTuning.h"
#include "scenes/assets/Assets.h"
#include "scenes/levels/CentreLine.h"
#include "scenes/levels/CourseBuilder.h"
#include "scenes/levels/CourseLoader.h"
#include "scenes/levels/CoursePath.h"
#include "support/EngineFixture.h"

namespace scenes::levels {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Vector3;
using platform::vehicle::PathPoint;

bool IsPlayer(const Collider& other) {
    return other.gameObject()->CompareTag("Player");
}

// Counts the player's body entering one trigger.
class EntryCounter : public engine::Component {
  public:
    int entries = 0;
    void OnTriggerEnter(Collider& other) override { entries += IsPlayer(other) ? 1 : 0; }
};

// Stands in for the game's barrier behaviours: once the player's body enters the trigger, turns the
// barrier from its closed to its open angles over `seconds` of game time, axis by axis.
class GateOpener : public engine::Component {
  public:
    engine::Ref<GameObject> barrier;
    Vector3 closed, open;
    float seconds = 1;

    void OnTriggerEnter(Collider& other) override {
        if (IsPlayer(other))
            elapsed_ = 0;
    }
    void Update() override {
        if (elapsed_ < 0 || !barrier)
            return;
        elapsed_ += engine::Time::DeltaTime();
        float t = static_cast<float>(std::min(1.0, elapsed_ / seconds));
        barrier->transform().SetLocalEulerAngles(closed + (open - closed) * t);
    }

  private:
    double elapsed_ = -1;
};

// Stands in for the drag brake zone: swaps the body's drag while the player's body is inside.
class DragZone : public engine::Component {
  public:
    float drag = 2, angularDrag = 2;

    void OnTriggerEnter(Collider& other) override { Apply(other, drag, angularDrag); }
    void OnTriggerExit(Collider& other) override { Apply(other, 0, 0.05f); }

  private:
    static void Apply(Collider& other, float linear, float angular) {
        engine::Rigidbody* body = other.attachedRigidbody();
        if (!IsPlayer(other) || body == nullptr)
            return;
        body->SetDrag(linear);
        body->SetAngularDrag(angular);
    }
};

class AutopilotDriver;

// Stands in for the jump camera zone: the vehicle may level itself in the air while inside.
class Levelling : public engine::Component {
  public:
    void OnTriggerEnter(Collider& other) override { Apply(other, true); }
    void OnTriggerExit(Collider& other) override { Apply(other, false); }

  private:
    static void Apply(Collider& other, bool on);
};

// Vehicle 1 under the autopilot, on the vehicle's root: autopilot, then car, each fixed step (before
// the physics step). Its Rigidbody adopts the chassis so the "Player" child takes part in triggers.
class AutopilotDriver : public engine::Component {
  public:
    std::vector<PathPoint> path;

    void Awake() override {
        auto tuning = platform::vehicle::PresetTuning(1);
        const engine::Transform& t = transform();
        model_ = std::make_unique<platform::vehicle::VehicleModel>(
            engine::Physics::NativeWorld(), *tuning, engine::ToBullet(t.Position(), t.Rotation()));
        pilot_ = std::make_unique<platform::vehicle::Autopilot>(*model_, path);
        GetComponent<engine::Rigidbody>()->AdoptNativeBody(model_->Body());
    }
    void FixedUpdate() override {
        pilot_->Step();
        model_->Step(engine::Time::FixedDeltaTime());
    }
    void OnDestroy() override {
        GetComponent<engine::Rigidbody>()->AdoptNativeBody(nullptr);
        pilot_.reset();
        model_.reset();
    }

    platform::vehicle::VehicleModel& model() { return *model_; }

  private:
    std::unique_ptr<platform::vehicle::VehicleModel> model_;
    std::unique_ptr<platform::vehicle::Autopilot> pilot_;
};

void Levelling::Apply(Collider& other, bool on) {
    engine::Rigidbody* body = other.attachedRigidbody();
    if (!IsPlayer(other) || body == nullptr)
        return;
    if (auto* driver = body->GetComponent<AutopilotDriver>())
        driver->model().SetCanBalance(on);
}

// What a drive may differ in from the game as designed, to show the courses have margins.
struct Conditions {
    const char* name = "AsDesigned";
    float speedScale = 1;      // on every path speed
    bool levelling = true;     // in-air levelling inside jump zones
    bool openBarriers = true;  // the barrier stand-ins open them
};

void PrintTo(const Conditions& c, std::ostream* out) {
    *out << c.name;
}

struct Drive {
    CourseHandles course;
    AutopilotDriver* driver = nullptr;
    std::vector<EntryCounter*> checkpoints;
    EntryCounter* end = nullptr;
    EntryCounter* fall = nullptr;
    EntryCounter* rampArea = nullptr;
};

EntryCounter* Count(const engine::Ref<GameObject>& trigger) {
    return trigger->AddComponent<EntryCounter>();
}

void AddOpener(const engine::Ref<GameObject>& trigger, const engine::Ref<GameObject>& barrier, Vector3 closed,
               Vector3 open, float seconds) {
    auto* opener = trigger->AddComponent<GateOpener>();
    opener->barrier = barrier;
    opener->closed = closed;
    opener->open = open;
    opener->seconds = seconds;
}

void AddStandIns(const CourseHandles& built, const Conditions& conditions) {
    if (conditions.openBarriers) {
        const RampAreaHandles& area = built.rampArea;
        // The gameplay controller turns the ramp's barrier over three seconds.
        AddOpener(area.area, area.barrier, area.closedRotation, area.openRotation, 3);
        for (const BarrierDoorHandles& door : built.barrierDoors)
            AddOpener(door.trigger, door.barrier, door.closedRotation, door.openRotation, door.speed);
    }
    if (conditions.levelling) {
        for (const engine::Ref<GameObject>& zone : built.jumpZones)
            zone->AddComponent<Levelling>();
    }
    for (const BrakeZoneHandles& zone : built.brakeZones) {
        if (zone.kind != BrakeZoneKind::Drag)
            continue;  // the other kind only acts above 200 km/h
        auto* drag = zone.zone->AddComponent<DragZone>();
        drag->drag = zone.drag;
        drag->angularDrag = zone.angularDrag;
    }
}

// Builds the course with the stand-ins on its triggers, and vehicle 1 at the start point or at the
// spawn point of a checkpoint, driving from there. Call inside a scene build.
Drive SetUpDrive(const Course& course, int fromCheckpoint = -1, const Conditions& conditions = {}) {
    Drive drive;
    drive.course = BuildCourse(course);
    CourseHandles& built = drive.course;
    for (const CheckpointHandles& checkpoint : built.checkpoints)
        drive.checkpoints.push_back(Count(checkpoint.trigger));
    drive.end = Count(built.endPoint);
    drive.fall = Count(built.fallVolume);
    drive.rampArea = Count(built.rampArea.area);
    AddStandIns(built, conditions);

    bool fromStart = fromCheckpoint < 0;
    auto index = static_cast<size_t>(std::max(fromCheckpoint, 0));
    GameObject* placement = fromStart ? built.startPoint.Get() : built.checkpoints[index].spawnPoint.Get();
    float from = fromStart ? course.startAt : course.checkpoints[index].spawnAt;
    GameObject* car = GameObject::Create("Vehicle");
    car->SetTag("Player_Vehicle");
    car->transform().SetPositionAndRotation(placement->transform().Position(),
                                            placement->transform().Rotation());
    car->AddComponent<engine::Rigidbody>();
    drive.driver = car->AddComponent<AutopilotDriver>();
    drive.driver->path = AutopilotPath(course, built.root->transform().Position(), from);
    for (PathPoint& point : drive.driver->path)
        point.speedKmh *= conditions.speedScale;
    GameObject* body = GameObject::Create("Body", car);
    body->SetTag("Player");
    body->transform().SetLocalPosition({0, 0.3f, 0});
    body->AddComponent<engine::BoxCollider>()->size = {1.8f, 0.9f, 4.2f};
    return drive;
}

// Distance along the centre line nearest to a point of the course's frame, on the ground plane.
float Along(const Course& course, Vector3 local) {
    CentreLine line(course);
    float best = 0, nearest = 1e9f;
    for (float s = 0; s <= line.Length(); s += 1) {
        Vector3 d = line.At(s).position - local;
        float flat = d.x * d.x + d.z * d.z;
        if (flat < nearest) {
            nearest = flat;
            best = s;
        }
    }
    return best;
}

struct DriveResult {
    bool reachedEnd = false;
    int falls = 0;
    double seconds = 0;  // game time
    Vector3 position;    // of the car when the drive stopped
    float along = 0;     // the same as a distance along the course
    float speed = 0;

    bool Clean() const { return reachedEnd && falls == 0; }
    std::string Describe() const {
        std::ostringstream out;
        out << (reachedEnd ? "reached the end" : "did not reach the end") << " after " << seconds << " s, "
            << falls << " fall(s), last seen " << along << " m along the course at " << speed << " km/h";
        return out.str();
    }
};

// Frames of a tenth of a second (five physics steps each) until the car parks, falls or time runs out.
DriveResult RunDrive(engine::HeadlessRuntime& headless, const Course& course, const Drive& drive,
                     double timeout = 300) {
    constexpr double kFrame = 0.1;
    DriveResult result;
    while (result.seconds < timeout && drive.end->entries == 0 && drive.fall->entries == 0) {
        headless.Step(1, kFrame);
        result.seconds += kFrame;
    }
    result.reachedEnd = drive.end->entries > 0;
    result.falls = drive.fall->entries;
    result.position = drive.driver->transform().Position();
    result.along = Along(course, result.position - drive.course.root->transform().Position());
    result.speed = drive.driver->model().Speed();
    return result;
}

Course LoadShipped(int ramp) {
    CourseResult result = LoadCourse(LevelDirectory(), ramp);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? result.course() : Course{};
}

class CourseDriveTest : public EngineTest {};

class EveryCourse : public CourseDriveTest,
                    public ::testing::WithParamInterface<std::tuple<int, Conditions>> {};

// As the game is built, and with the margins a player's slightly different driving needs: 5 % off
// the path speeds either way, or no levelling in the air.
TEST_P(EveryCourse, VehicleOneDrivesFromTheStartToTheEndPoint) {
    const int ramp = std::get<0>(GetParam());
    const Conditions conditions = std::get<1>(GetParam());
    Course course = LoadShipped(ramp);
    ASSERT_FALSE(course.segments.empty());
    Drive drive;
    Build([&] { drive = SetUpDrive(course, -1, conditions); });
    DriveResult run = RunDrive(headless(), course, drive);
    EXPECT_TRUE(run.Clean()) << run.Describe();
    EXPECT_EQ(drive.rampArea->entries, 1);
    for (size_t i = 0; i < drive.checkpoints.size(); ++i)
        EXPECT_EQ(drive.checkpoints[i]->entries, 1) << "checkpoint " << i;
}

INSTANTIATE_TEST_SUITE_P(
    ShippedCourses, EveryCourse,
    ::testing::Combine(::testing::Range(1, 21),
                       ::testing::Values(Conditions{}, Conditions{"NoLevelling", 1, false},
                                         Conditions{"Slower", 0.95f}, Conditions{"Faster", 1.05f})),
    [](const auto& info) {
        char name[48];
        std::snprintf(name, sizeof name, "Ramp%02d_%s", std::get<0>(info.param),
                      std::get<1>(info.param).name);
        return std::string(name);
    });

class EveryRespawn : public CourseDriveTest, public ::testing::WithParamInterface<int> {};

// A fall past a checkpoint puts the car back at that checkpoint's spawn point, at rest: from there it
// must still make every jump that follows.
TEST_P(EveryRespawn, VehicleOneDrivesOnFromEachSpawnPoint) {
    Course course = LoadShipped(GetParam());
    for (size_t i = 0; i < course.checkpoints.size(); ++i) {
        Drive drive;
        Build([&] { drive = SetUpDrive(course, static_cast<int>(i)); });
        DriveResult run = RunDrive(headless(), course, drive);
        EXPECT_TRUE(run.Clean()) << "from checkpoint " << i << ": " << run.Describe();
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedCourses, EveryRespawn, ::testing::Range(1, 21));

TEST_F(CourseDriveTest, TheRampBarrierHoldsTheCarUntilItOpens) {
    Course course = LoadShipped(1);
    Drive drive;
    Build([&] { drive = SetUpDrive(course, -1, {"Closed", 1, true, false}); });
    DriveResult run = RunDrive(headless(), course, drive, 30);
    EXPECT_EQ(drive.rampArea->entries, 1);
    EXPECT_EQ(drive.checkpoints[0]->entries, 0);
    EXPECT_LT(run.along, course.rampArea.barrierAt);
    EXPECT_EQ(run.falls, 0);
}

TEST_F(CourseDriveTest, TheSameDriveEndsTheSameWayEveryTime) {
    Course course = LoadShipped(20);
    std::vector<DriveResult> runs;
    for (int i = 0; i < 2; ++i) {
        Drive drive;
        Build([&] { drive = SetUpDrive(course); });
        runs.push_back(RunDrive(headless(), course, drive));
    }
    EXPECT_EQ(runs[0].seconds, runs[1].seconds);
    EXPECT_EQ(runs[0].position, runs[1].position);
}

}  // namespace
}  // namespace scenes::levels
