#pragma once

#include <array>
#include <string>

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"

namespace platform::vehicle {
class OnFootCharacter;
}

// The game's person: a low-poly figure of separate limbs on pivots, so behaviours can move them. The
// same build walks at the plaza and rides the open vehicles.
namespace scenes::gameplay_scene {

enum class Headwear { Cap, Helmet };

struct Outfit {
    engine::Color skin{0.93f, 0.74f, 0.58f, 1};
    engine::Color hair{0.25f, 0.16f, 0.1f, 1};
    engine::Color shirt{0.95f, 0.35f, 0.22f, 1};
    engine::Color trousers{0.25f, 0.36f, 0.6f, 1};
    engine::Color shoes{0.12f, 0.12f, 0.13f, 1};
    engine::Color headwear{0.95f, 0.8f, 0.2f, 1};
    Headwear wears = Headwear::Cap;
};

// The joints, each turned about its local x axis; a limb hangs along its joint's -y axis and the
// person faces +z. The root's origin is between the hip joints.
struct Person {
    engine::GameObject* root = nullptr;
    engine::GameObject* spine = nullptr;  // the upper body, at the waist
    engine::GameObject* chest = nullptr;  // the shirt alone, which breathes
    engine::GameObject* neck = nullptr;
    std::array<engine::GameObject*, 2> shoulders{}, elbows{}, hips{}, knees{};  // left, right
};

struct PersonSize {
    static constexpr float hipHeight = 0.9f;        // from the soles, standing
    static constexpr float shoulderWidth = 0.25f;   // from the middle to a shoulder joint
    static constexpr float shoulderHeight = 0.52f;  // above the hip joints
    static constexpr float upperArm = 0.3f, forearm = 0.26f, hand = 0.08f;
    static constexpr float hipWidth = 0.1f;
    static constexpr float thigh = 0.44f, shin = 0.4f, ankle = 0.06f;
};

Person BuildPerson(engine::GameObject* parent, const std::string& name, const Outfit& outfit);

// The person under the walker's object, standing on the ground its capsule stands on, animated by
// its walking.
void BuildWalkingFigure(engine::GameObject* character, platform::vehicle::OnFootCharacter* walker);

}  // namespace scenes::gameplay_scene
