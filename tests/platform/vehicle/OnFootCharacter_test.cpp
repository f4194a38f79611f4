/*
 * Drives a walking character through input axes on a flat floor and checks where its feet end up
 * and which triggers it trips. The camera here is a bare object whose rotation the tests set by
 * hand, so the walking direction can be checked apart from any camera logic. Axes keep their value
 * between calls, and several tests rely on that.
 */
#include "platform/vehicle/OnFootCharacter.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/touch_input/TouchInput.h"
#include "support/EngineFixture.h"

using namespace engine;
using platform::vehicle::OnFootCharacter;

namespace {

// Shared by the TriggerLog components and longer-lived than a single test, so the fixture empties
// it before building its scene.
std::vector<std::string> triggers;

class TriggerLog : public Component {
  public:
    // Logs the name of the object that listens and the tag of the one that came in, so a match
    // also proves that the tag is readable from the collider.
    void OnTriggerEnter(Collider& other) override {
        triggers.push_back(gameObject()->name() + "<-" + other.gameObject()->tag());
    }
    void OnTriggerExit(Collider& other) override {
        triggers.push_back(gameObject()->name() + "->" + other.gameObject()->tag());
    }
};

void Floor() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    GameObject::Create("Floor")->AddComponent<MeshCollider>()->mesh = mesh;
}

class OnFootCharacterTest : public EngineTest {
  protected:
    OnFootCharacterTest() {
        triggers.clear();
        Build([&] {
            Floor();
            camera = GameObject::Create("ThirdPersonCamera");
            GameObject* object = GameObject::Create("ThirdPersonCharacter");
            object->SetTag("ThirdPersonPlayer");
            // Half the capsule's height of 1.8, which puts the feet at y = 0.
            object->transform().SetPosition({0, 0.9f, 0});
            walker = object->AddComponent<OnFootCharacter>();
            auto* capsule = object->AddComponent<CapsuleCollider>();
            capsule->radius = 0.35f;
            capsule->height = 1.8f;
            walker->cameraObject = camera;
            GameObject* area = GameObject::Create("VehicleArea");
            area->transform().SetPosition({0, 1, 5});
            auto* box = area->AddComponent<BoxCollider>();
            box->isTrigger = true;
            // Centred on z = 5 and 2 deep, the area spans z 4 to 6. With its radius of 0.35 the
            // capsule touches it from about z = 3.65 to 6.35.
            box->size = {3, 2, 2};
            area->AddComponent<TriggerLog>();
        });
    }

    // Leaves the axes set on return: a RunSeconds that follows keeps walking until another Walk
    // changes them or the character stops reading input.
    void Walk(float horizontal, float vertical, double seconds) {
        runtime().input().SetAxis(platform::touch_input::kHorizontalAxis, horizontal);
        runtime().input().SetAxis(platform::touch_input::kVerticalAxis, vertical);
        RunSeconds(seconds);
    }

    GameObject* camera = nullptr;
    OnFootCharacter* walker = nullptr;
};

TEST_F(OnFootCharacterTest, WalksIntoAVehicleAreaAndOutAgainTrippingItsTrigger) {
    Walk(0, 1, 1.8);
    EXPECT_EQ(triggers, std::vector<std::string>{"VehicleArea<-ThirdPersonPlayer"});
    // The walk simply continues. To be clear of the area after 3.3 s in all, the character must
    // average at least 6.35 / 3.3 = 1.9 m/s.
    Walk(0, 1, 1.5);
    EXPECT_EQ(triggers,
              (std::vector<std::string>{"VehicleArea<-ThirdPersonPlayer", "VehicleArea->ThirdPersonPlayer"}));
    EXPECT_NEAR(walker->Feet().y, 0, 0.05);
    EXPECT_NEAR(walker->transform().Position().y, 0.9, 0.05) << "the object follows the body's middle";
}

TEST_F(OnFootCharacterTest, WalksRelativeToTheCamerasHeadingNotItsOwn) {
    struct Case {
        float cameraHeading;
        float horizontal, vertical;
        Vector3 direction;
    } cases[] = {
        {0, 0, 1, {0, 0, 1}},
        {90, 0, 1, {1, 0, 0}},
        {90, 1, 0, {0, 0, -1}},  // right of a camera looking along +X
        {180, 0, -1, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // Starting each case from the origin makes the feet's position equal to the distance
        // moved. The 45 degree heading matches none of the expected directions, so walking along
        // the body's own heading would fail.
        walker->Teleport({0, 0, 0}, 45);  // facing neither way
        camera->transform().SetRotation(Quaternion::Euler(0, c.cameraHeading, 0));
        Walk(c.horizontal, c.vertical, 1);
        Vector3 moved = walker->Feet();
        moved.y = 0;
        EXPECT_GT(Vector3::Dot(moved, c.direction), 2.5f) << c.cameraHeading;
        // Taking away the part along the expected direction, a unit vector, leaves the sideways
        // drift.
        EXPECT_LT((moved - c.direction * Vector3::Dot(moved, c.direction)).Length(), 0.1f) << c.cameraHeading;
    }
}

TEST_F(OnFootCharacterTest, StandsStillWhileNotReadingInputAndTeleportsAtRest) {
    Walk(0, 1, 0.5);
    // The forward axis is still at 1 here, so coming to a halt shows that the input is ignored and
    // not merely absent.
    walker->SetReadsInput(false);
    RunSeconds(0.5);
    const Vector3 stopped = walker->Feet();
    RunSeconds(1);
    EXPECT_LT((walker->Feet() - stopped).Length(), 0.01f);

    walker->Teleport({10, 0, -4}, 90);
    RunSeconds(0.5);
    EXPECT_LT((walker->Feet() - Vector3{10, 0, -4}).Length(), 0.05f);
    walker->SetReadsInput(true);
    // The body was turned to 90 degrees but the camera still faces +Z, so walking forward raises z
    // from -4.
    Walk(0, 1, 0.5);
    EXPECT_GT(walker->Feet().z, -3) << "walks again";
}

TEST_F(OnFootCharacterTest, OneThatFallsOffTheWorldStandsAgainWhereItWoke) {
    walker->Teleport({0, 0, 98}, 0);
    Walk(0, 1, 1.5);  // over the floor's edge
    // Letting go of the axis matters: with it held, the character would walk away from the spot it
    // is put back on. That spot is the origin, where it woke, and not the z = 98 it was teleported
    // to.
    Walk(0, 0, 2.5);
    EXPECT_LT((walker->Feet() - Vector3{0, 0, 0}).Length(), 0.05f);
    EXPECT_LT(walker->Model()->Velocity().length(), 0.5f) << "at rest";
    RunSeconds(1);
    EXPECT_NEAR(walker->Feet().y, 0, 0.05) << "and stays on the floor";
}

}  // namespace
