/*
 * Checks that brake lights glow while the pedal is held, and that the glow stays on the light's
 * own material. The fixture builds a car whose meshes share one material and a separate button
 * that carries the pedal, then lets each test attach the component it wants. A test sets the
 * pedal, steps once so the component can read it, and looks at the emission keyword. The shared
 * material is checked as well, because a change to it would light the whole car.
 */
#include <gtest/gtest.h>

#include "engine/render/Rendering.h"
#include "game/props/BrakeLightsArrayOnOff.h"
#include "game/props/BrakeLightsOnOff.h"
#include "platform/vehicle/PedalControl.h"
#include "support/GameFixture.h"

using engine::GameObject;
using platform::vehicle::PedalControl;

namespace {

// Two brake lights and the car's body share one material, as a vehicle's meshes do.
class BrakeLightsTest : public GameTest {
  protected:
    // The callback runs last inside the build, when the lights and the button already exist, so it
    // can copy those pointers into the component's fields. All of it happens before the first
    // step.
    void BuildCar(const std::function<void(GameObject& car)>& addLights) {
        Build([&] {
            shared = engine::Material::Make("CarPaint", engine::Color::White());
            GameObject* car = GameObject::Create("Car");
            for (GameObject*& light : lights) {
                light = GameObject::Create("BrakeLight", car);
                light->AddComponent<engine::Renderer>()->SetSharedMaterial(shared);
            }
            // A third user of the material that is no brake light: it would glow too if a
            // component switched on the shared material.
            GameObject::Create("Paint", car)->AddComponent<engine::Renderer>()->SetSharedMaterial(shared);
            GameObject* button = GameObject::Create("BrakeBtn");
            pedal = button->AddComponent<PedalControl>();
            brakeButton = button;
            addLights(*car);
        });
    }
    // Reads the material that belongs to this renderer, not the shared one. The index is 0 or 1,
    // and BuildCar has to run first because the pointers are null until then.
    bool Lit(int light) const {
        return lights[light]->GetComponent<engine::Renderer>()->material().IsKeywordEnabled("_EMISSION");
    }

    std::shared_ptr<engine::Material> shared;
    GameObject* lights[2] = {};
    GameObject* brakeButton = nullptr;
    PedalControl* pedal = nullptr;
};

TEST_F(BrakeLightsTest, OneLightFollowsThePedalOnItsOwnMaterial) {
    BuildCar([&](GameObject& car) {
        auto* brake = car.AddComponent<BrakeLightsOnOff>();
        brake->BrakeBtn = brakeButton;
        brake->BrakeLights = lights[0];
    });
    // A step with the pedal up gives the dark state to compare with, so the later glow is tied to
    // the press.
    Step();
    EXPECT_FALSE(Lit(0));
    pedal->SetHeld(true);
    Step();
    EXPECT_TRUE(Lit(0));
    const engine::Material& own = lights[0]->GetComponent<engine::Renderer>()->material();
    // Full red and no green shows that the glow has its own colour and is not the white of the
    // paint.
    EXPECT_EQ(own.emissionColor.r, 1.0f);
    EXPECT_EQ(own.emissionColor.g, 0.0f);
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION")) << "the paint shares the material and stays dark";
    pedal->SetHeld(false);
    Step();
    EXPECT_FALSE(Lit(0));
}

TEST_F(BrakeLightsTest, AnArrayWithAnEmptyEntryLightsTheOthers) {
    BuildCar([&](GameObject& car) {
        auto* brake = car.AddComponent<BrakeLightsArrayOnOff>();
        brake->BrakeBtn = brakeButton;
        // The empty entry comes first on purpose: a loop that stopped or failed on it would never
        // reach the second light.
        brake->BrakeLights = {nullptr, lights[1]};
    });
    pedal->SetHeld(true);
    Step();
    EXPECT_TRUE(Lit(1));
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
}

}  // namespace
