/*
 * Checks falling bodies, constraints, raycasts and above all the order of trigger events in the
 * engine's physics. The tests build small scenes, advance them by steps or seconds, and then
 * compare positions or the list of contact lines. That list is shared by the whole file: logging
 * components append to it as events arrive, so it shows the order across objects as well as the
 * events themselves. The fixture empties it before each test.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Each line reads receiver, event, other object, as in "Zone enter BallBody". The receiver is the
// object that carries the log, the last name the one whose collider was met.
std::vector<std::string> contacts;

class TriggerLog : public Component {
  public:
    void OnTriggerEnter(Collider& other) override {
        contacts.push_back(gameObject()->name() + " enter " + other.gameObject()->name());
    }
    void OnTriggerExit(Collider& other) override {
        contacts.push_back(gameObject()->name() + " exit " + other.gameObject()->name());
    }
};

GameObject* Ground() {
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, which puts its upper face at height 0.
    ground->AddComponent<BoxCollider>()->size = {50, 1, 50};
    ground->transform().SetPosition({0, -0.5f, 0});
    return ground;
}

// The rigidbody sits on the parent and the collider on a child. Tests can therefore tell the
// object that owns a collider, "BallBody", from the one that owns the body, "Ball".
GameObject* Ball(Vector3 at) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(at);
    ball->AddComponent<Rigidbody>();
    GameObject* body = GameObject::Create("BallBody", ball);
    body->SetTag("Player");
    body->AddComponent<SphereCollider>()->radius = 0.5f;
    return ball;
}

class PhysicsTest : public EngineTest {
  protected:
    // Without this, lines from an earlier test in the same process would turn up in the
    // comparisons.
    PhysicsTest() { contacts.clear(); }
};

TEST_F(PhysicsTest, BodyFallsAndRestsOnAStaticCollider) {
    GameObject* ball = nullptr;
    Build([&] {
        Ground();
        ball = Ball({0, 5, 0});
    });
    RunSeconds(3);
    // At rest the centre is one radius, 0.5, above the ground's upper face at 0; the tolerance
    // leaves room for the solver.
    EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodyStaysWhereItIsPut) {
    GameObject* ball = nullptr;
    Build([&] { ball = Ball({0, 5, 0}); });
    ball->GetComponent<Rigidbody>()->SetKinematic(true);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(ball->transform().Position().y, 5.0f);
    ball->transform().SetPosition({3, 2, 0});  // moved by game code: the body follows
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(ball->transform().Position().x, 3.0f);
}

TEST_F(PhysicsTest, PositionConstraintHoldsAnAxis) {
    GameObject* ball = nullptr;
    Build([&] { ball = Ball({0, 5, 0}); });
    Rigidbody* body = ball->GetComponent<Rigidbody>();
    body->SetConstraints(kFreezePositionY);
    body->SetVelocity({1, 0, 0});
    RunSeconds(1);
    EXPECT_FLOAT_EQ(ball->transform().Position().y, 5.0f);
    // At 1 unit per second for one second the ball would get to about 1. The loose bound only asks
    // that the free axis still moves while the frozen one holds against gravity.
    EXPECT_GT(ball->transform().Position().x, 0.5f);
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOnBothSidesAndTheBodyObject) {
    GameObject* ball = nullptr;
    Build([&] {
        GameObject* zone = GameObject::Create("Zone");
        zone->transform().SetPosition({0, 2, 0});
        auto* box = zone->AddComponent<BoxCollider>();
        box->isTrigger = true;
        // The zone reaches from height 1.5 to 2.5, so a ball of radius 0.5 enters with its centre
        // near 3 and leaves near 1.
        box->size = {4, 1, 4};
        zone->AddComponent<TriggerLog>();
        ball = Ball({0, 6, 0});
        ball->AddComponent<TriggerLog>();
        // The log is on the child as well as on the parent, because the event goes to the
        // collider's object and then to the body's. The zone has no body, so it hears each event
        // once, which makes three lines for entering and three for leaving.
        ball->Child(0)->AddComponent<TriggerLog>();
    });
    RunSeconds(1.3);  // falls through the zone
    EXPECT_EQ(contacts,
              (std::vector<std::string>{"Zone enter BallBody", "BallBody enter Zone", "Ball enter Zone",
                                        "Zone exit BallBody", "BallBody exit Zone", "Ball exit Zone"}));
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderAndItsBody) {
    Build([] {
        Ground();
        Ball({0, 3, 0})->GetComponent<Rigidbody>()->SetKinematic(true);
    });
    Step();
    auto down = Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(down.has_value());
    // The ball's centre is at 3 and its radius is 0.5, so the ray meets it at 3.5, before the
    // ground.
    EXPECT_NEAR(down->point.y, 3.5f, 1e-3);
    ASSERT_NE(down->rigidbody, nullptr);
    EXPECT_EQ(down->rigidbody->gameObject()->name(), "Ball");
    // Five units to the side the ray passes the ball and meets the ground.
    auto side = Physics::Raycast({5, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(side.has_value());
    EXPECT_EQ(side->collider->gameObject()->name(), "Ground");
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 1, 0}, 20).has_value());
}

TEST_F(PhysicsTest, DestroyedTriggerLeavesWithoutEvents) {
    GameObject* zone = nullptr;
    Build([&] {
        zone = GameObject::Create("Zone");
        auto* box = zone->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 4, 4};
        zone->AddComponent<TriggerLog>();
        Ball({0, 0, 0})->GetComponent<Rigidbody>()->SetKinematic(true);
    });
    Step(3);
    // Three steps of overlap give a single line: entering is reported once and not repeated while
    // the contact lasts. The ball carries no log, so only the zone's side shows.
    EXPECT_EQ(contacts, (std::vector<std::string>{"Zone enter BallBody"}));
    GameObject::Destroy(zone);
    Step(3);
    EXPECT_EQ(contacts.size(), 1u);
    // The pair must be forgotten too, not merely kept quiet, or it would still refer to the
    // destroyed zone.
    EXPECT_EQ(runtime().physics().TriggerPairCount(), 0u);
}

}  // namespace

namespace {

// A trigger without a rigidbody, which hears events only through its own object.
GameObject* StaticTrigger(const std::string& name, Vector3 at) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(at);
    object->AddComponent<SphereCollider>()->isTrigger = true;
    object->AddComponent<TriggerLog>();
    return object;
}

std::vector<std::string> LinesOf(const std::string& receiver) {
    std::vector<std::string> lines;
    for (const std::string& line : contacts) {
        // Matches only at the start of the line, and the added space makes the name match as a
        // whole. For "Sensor" it keeps "Sensor enter A" but neither "A enter Sensor" nor "Car
        // enter A".
        if (line.rfind(receiver + " ", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// A kinematic body whose only collider is a trigger child "Sensor", 3 units wide.
GameObject* SensorCar(Vector3 at) {
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPosition(at);
    car->AddComponent<Rigidbody>()->SetKinematic(true);
    car->AddComponent<TriggerLog>();
    GameObject* sensor = GameObject::Create("Sensor", car);
    auto* box = sensor->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {3, 1, 1};
    sensor->AddComponent<TriggerLog>();
    return car;
}

struct TriggerMeeting {
    bool coinFirst;
    std::vector<std::string> expected;
};

// GoogleTest finds this function through the parameter's type, so it has to stay in the same
// namespace; it puts readable text into failure messages.
void PrintTo(const TriggerMeeting& c, std::ostream* out) {
    *out << (c.coinFirst ? "the coin's trigger enabled first" : "the car's trigger enabled first");
}

class TriggerMeetingTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerMeeting> {};

// Both triggers hear of each other, then the body that carries one; the trigger enabled first leads.
TEST_P(TriggerMeetingTest, TriggerOnABodyMeetsAStaticTrigger) {
    GameObject* car = nullptr;
    Build([&] {
        if (GetParam().coinFirst)
            StaticTrigger("Coin", {0, 0, 0});
        car = SensorCar({10, 0, 0});
        if (!GetParam().coinFirst)
            StaticTrigger("Coin", {0, 0, 0});
    });
    // The first step runs with the car 10 units away, so the contact comes from the move and not
    // from the way the scene was built.
    Step();
    car->transform().SetPosition({0, 0, 0});
    Step(2);
    // Three objects are told of the contact, but it is still one pair.
    EXPECT_EQ(runtime().physics().TriggerPairCount(), 1u);
    car->transform().SetPosition({-10, 0, 0});
    Step(2);
    EXPECT_EQ(contacts, GetParam().expected);
}

// The two cases differ only in which trigger is created first, and that swaps the first two lines
// of each group. The car, told as the owner of the body, comes third in both. The last argument
// names the cases; such names must be unique and may not contain spaces.
INSTANTIATE_TEST_SUITE_P(
    , TriggerMeetingTest,
    ::testing::Values(TriggerMeeting{true,
                                     {"Coin enter Sensor", "Sensor enter Coin", "Car enter Coin",
                                      "Coin exit Sensor", "Sensor exit Coin", "Car exit Coin"}},
                      TriggerMeeting{false,
                                     {"Sensor enter Coin", "Coin enter Sensor", "Car enter Coin",
                                      "Sensor exit Coin", "Coin exit Sensor", "Car exit Coin"}}),
    [](const auto& info) { return std::string(info.param.coinFirst ? "CoinFirst" : "CarFirst"); });

// Exits of a step come before its enters; several enters come in the order the triggers were enabled.
TEST_F(PhysicsTest, TriggerPairsOfOneStepExitFirstThenInEnableOrder) {
    GameObject* car = nullptr;
    Build([&] {
        car = SensorCar({-10, 0, 0});
        StaticTrigger("A", {0, 0, 0});
        StaticTrigger("B", {2, 0, 0});
        StaticTrigger("C", {4, 0, 0});
    });
    Step();
    // The sensor is 3 wide, so at 1 it spans -0.5 to 2.5: the centres of A at 0 and B at 2 lie
    // inside, C at 4 does not.
    car->transform().SetPosition({1, 0, 0});  // covers A and B
    Step(2);
    EXPECT_EQ(LinesOf("Sensor"), (std::vector<std::string>{"Sensor enter A", "Sensor enter B"}));
    // Cleared so that the next check sees only what the second move causes.
    contacts.clear();
    car->transform().SetPosition({3.5f, 0, 0});  // B and C
    Step(2);
    // Now the sensor spans 2 to 5. B stays in contact and gives no line, A is left and C is met.
    EXPECT_EQ(LinesOf("Sensor"), (std::vector<std::string>{"Sensor exit A", "Sensor enter C"}));
}

TEST_F(PhysicsTest, StaticTriggersAndTriggersOfOneBodyNeverMeet) {
    Build([&] {
        StaticTrigger("A", {0, 0, 0});
        StaticTrigger("B", {0.5f, 0, 0});
        GameObject* car = SensorCar({20, 0, 0});
        GameObject* second = GameObject::Create("SecondSensor", car);
        // A second trigger under the same car, so it shares the car's body with the first sensor.
        second->AddComponent<BoxCollider>()->isTrigger = true;
        second->AddComponent<TriggerLog>();
    });
    Step(3);
    EXPECT_TRUE(contacts.empty());
    // Such pairs must not be tracked at all; a silent pair would leave the list empty but still be
    // counted here.
    EXPECT_EQ(runtime().physics().TriggerPairCount(), 0u);
}

// The bounds a static trigger is tested by follow it when game code moves it, also onto a body that
// stands still.
TEST_F(PhysicsTest, StaticTriggerMovedOntoAStillBodyMeetsIt) {
    GameObject* coin = nullptr;
    Build([&] {
        SensorCar({0, 0, 0});
        coin = StaticTrigger("Coin", {30, 0, 0});
    });
    Step(2);
    // The sensor spans -1.5 to 1.5, so the coin's new centre lies well inside it. The car never
    // moves in this test, so the coin's move alone has to bring about both events.
    coin->transform().SetPosition({0.5f, 0, 0});
    Step(2);
    coin->transform().SetPosition({30, 0, 0});
    Step(2);
    EXPECT_EQ(LinesOf("Sensor"), (std::vector<std::string>{"Sensor enter Coin", "Sensor exit Coin"}));
}

}  // namespace
