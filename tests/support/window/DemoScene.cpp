/*
 * Builds a demo driving level from primitive meshes, with a car, a camera, a heads-up display and
 * an optional dialog, and runs it. BuildDemoScene creates the objects, keeps handles to the main
 * ones in a DemoScene and ends by placing the car through PlaceDemoVehicle. While it runs, pedals
 * write input axes, DemoDriver reads them in FixedUpdate to move the car and in Update shows the
 * speed and rolls the wheels, and the camera follows in LateUpdate. Some links are made by name,
 * such as the axis names and the child name Wheel, so these must agree.
 */
#include "support/window/DemoScene.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace window {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

std::shared_ptr<Material> Paint(const char* name, Color color, const char* texture = "",
                                Vector2 textureScale = {1, 1}) {
    auto material = Material::Make(name, color);
    material->texture = texture;
    material->textureScale = textureScale;
    return material;
}

std::shared_ptr<Material> Glow(const char* name, Color color, Color emission) {
    auto material = Material::Make(name, color);
    material->emissionColor = emission;
    material->EnableKeyword("_EMISSION");
    return material;
}

GameObject* Block(const char* name, GameObject* parent, Vector3 size, Vector3 position, Vector3 euler,
                  std::shared_ptr<Material> material) {
    return engine::CreateRendered(name, parent, Mesh::Box(size), position, euler, std::move(material));
}

// Repeatable scatter, so screenshots and benchmark runs see the same level.
struct Scatter {
    uint32_t state;
    float Next(float low, float high) {
        // Unsigned overflow wraps, which is part of the generator. The low 8 bits are dropped
        // because they repeat in short cycles, and the 24 left fit a float exactly, giving a
        // fraction below 1.
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// A road slab with a concrete deck under it, from z0 to z1 at height y.
void Road(GameObject* parent, float width, float z0, float z1, float y, float deck,
          const std::shared_ptr<Material>& asphalt, const std::shared_ptr<Material>& concrete) {
    float length = z1 - z0;
    // Each road gets its own material because the texture repeat depends on its length: one repeat
    // per 12 units, so 255 units give 21.25. From asphalt only the colour is taken.
    auto road = Paint("Road", asphalt->color, "road", {1, length / 12.0f});
    // The slab rests on y and is 0.1 thick, so its top is y + 0.1; the deck hangs from y
    // downwards. A deck of 0 leaves it out.
    Block("RoadSurface", parent, {width, 0.1f, length}, {0, y + 0.05f, (z0 + z1) * 0.5f}, {}, road);
    if (deck > 0)
        Block("Deck", parent, {width + 0.6f, deck, length}, {0, y - deck * 0.5f, (z0 + z1) * 0.5f}, {},
              concrete);
}

// A ramp rising along +z from its foot at z by `rise` over `length`.
void Ramp(GameObject* parent, const char* name, float width, float length, float rise, Vector3 foot,
          const std::shared_ptr<Material>& surface, const std::shared_ptr<Material>& side) {
    // For the sky ramp, rise 8 over length 36 gives about 12.5 degrees and a slope of about 36.9,
    // longer than the ground it covers.
    float angle = std::atan2(rise, length) * engine::kRadToDeg;
    float slope = std::sqrt(length * length + rise * rise);
    GameObject* ramp = GameObject::Create(name, parent);
    ramp->transform().SetLocalPosition(foot);
    // Centred halfway up and halfway along, the tilted slab runs from the foot to the lip. The
    // pitch is negative because that lifts the far end.
    Block("Surface", ramp, {width, 0.5f, slope}, {0, rise * 0.5f, length * 0.5f}, {-angle, 0, 0}, surface);
    // Side walls so the ramp reads as a solid wedge, not a floating plank.
    for (float x : {-width * 0.5f - 0.2f, width * 0.5f + 0.2f})
        Block("Rail", ramp, {0.4f, 0.9f, slope}, {x, rise * 0.5f + 0.3f, length * 0.5f}, {-angle, 0, 0},
              side);
    // Low ramps go without a support. With rise 8 it is 7.68 high and centred at 3.84, so it
    // stands level with the foot and ends just below the lip.
    if (rise > 2.0f)
        Block("Support", ramp, {width, rise * 0.96f, 1.0f}, {0, rise * 0.48f, length - 0.6f}, {}, side);
}

void Coins(GameObject* parent, Vector3 start, Vector3 step, int count) {
    static const auto coinMesh = Mesh::Cylinder(0.6f, 0.14f, 24, "Coin");
    auto gold = Glow("Coin", {0.95f, 0.68f, 0.12f, 1}, {0.18f, 0.11f, 0.0f, 1});
    for (int i = 0; i < count; ++i) {
        GameObject* coin = GameObject::Create("Coin", parent);
        coin->SetTag("Coin");
        // A gentle S-curve: a straight row of coins seen from behind reads as a pole.
        float sway = 2.2f * std::sin(static_cast<float>(i) * 0.7f);
        // The sway is always along x, whatever the step: coin 0 has none, coin 1 about 1.4.
        coin->transform().SetLocalPosition(start + step * static_cast<float>(i) + Vector3{sway, 0, 0});
        coin->transform().SetLocalEulerAngles({0, static_cast<float>(i) * 25.0f, 0});
        // The disc is a child so that its tilt, which stands it on edge, stays apart from the spin
        // on the coin object.
        engine::CreateRendered("Face", coin, coinMesh, {}, {90, 0, 0}, gold);
        coin->AddComponent<DemoSpin>();
    }
}

void Checkpoint(GameObject* parent, float z, float width) {
    GameObject* gate = GameObject::Create("Checkpoint", parent);
    gate->transform().SetLocalPosition({0, 0, z});
    auto post = Paint("Post", {0.95f, 0.95f, 0.97f, 1}, "stripes", {1, 3});
    for (float x : {-width * 0.5f, width * 0.5f})
        Block("Post", gate, {0.7f, 6.0f, 0.7f}, {x, 3.0f, 0}, {}, post);
    Block("Banner", gate, {width + 0.7f, 1.3f, 0.4f}, {0, 6.0f, 0}, {},
          Paint("Banner", {0.12f, 0.12f, 0.14f, 1}, "checker", {12, 1}));
    auto light = Glow("Gate", {0.2f, 1.0f, 0.45f, 0.22f}, {0.05f, 0.35f, 0.12f, 1});
    Block("Gate", gate, {width, 5.4f, 0.05f}, {0, 2.7f, 0}, {}, light);
}

void Barriers(GameObject* parent, float x, float z0, float z1) {
    static const auto block = Mesh::Box({0.5f, 0.9f, 2.2f});
    std::vector<Mesh::Part> parts;
    for (float z = z0; z < z1; z += 2.6f)
        parts.push_back({block, {x, 0.45f, z}, Quaternion::Identity()});
    // One mesh for the whole row: a single draw instead of a hundred.
    engine::CreateRendered("Barriers", parent, Mesh::Combine(parts, "Barriers"), {}, {},
                           Paint("Barrier", {1.0f, 0.78f, 0.1f, 1}, "hazard", {1, 1}));
}

void Scenery(GameObject* parent) {
    static const auto trunk = Mesh::Cylinder(0.35f, 3.0f, 8);
    static const auto crown = Mesh::Sphere(2.2f, 10);
    std::vector<Mesh::Part> trunks, crowns;
    // Trees and hills draw from this one sequence in a fixed order. Adding, removing or swapping a
    // draw moves everything placed after it.
    Scatter scatter{12345u};
    for (int i = 0; i < 140; ++i) {
        // Trees alternate between right and left, and start 18 out, clear of the 14-wide road and
        // its barriers at 7.6.
        float side = i % 2 == 0 ? 1.0f : -1.0f;
        float x = side * scatter.Next(18.0f, 170.0f);
        float z = scatter.Next(-120.0f, 420.0f);
        float s = scatter.Next(0.8f, 1.6f);
        trunks.push_back({trunk, {x, 1.5f * s, z}, Quaternion::Identity(), {s, s, s}});
        crowns.push_back({crown, {x, 3.0f * s + 1.6f * s, z}, Quaternion::Identity(), {s, s * 1.25f, s}});
    }
    engine::CreateRendered("Trunks", parent, Mesh::Combine(trunks, "Trunks"), {}, {},
                           Paint("Bark", {0.4f, 0.27f, 0.16f, 1}));
    engine::CreateRendered("Crowns", parent, Mesh::Combine(crowns, "Crowns"), {}, {},
                           Paint("Leaves", {0.2f, 0.48f, 0.2f, 1}, "grass"));
    static const auto hill = Mesh::Sphere(1.0f, 24, "Hill");
    auto slope = Paint("Hill", {0.33f, 0.55f, 0.3f, 1}, "grass");
    for (int i = 0; i < 14; ++i) {
        // Fourteen hills stand about 25.7 degrees apart, each shifted by at most 0.3 radians
        // (about 17 degrees), so no hill passes the next.
        float angle =
            static_cast<float>(i) / 14.0f * 2.0f * std::numbers::pi_v<float> + scatter.Next(0.0f, 0.3f);
        float distance = scatter.Next(380.0f, 620.0f);
        float radius = scatter.Next(90.0f, 180.0f);
        GameObject* h = engine::CreateRendered(
            "Hill", parent, hill,
            {std::sin(angle) * distance, -radius * 0.55f, 150.0f + std::cos(angle) * distance}, {}, slope);
        h->transform().SetLocalScale({radius * 1.4f, radius, radius * 1.2f});
    }
}

GameObject* Car(GameObject* parent) {
    GameObject* car = GameObject::Create("DemoCar", parent);
    car->SetTag("Player_Vehicle");
    auto paint = Paint("CarPaint", kDemoVehicleColor);
    auto glass = Paint("Glass", {0.1f, 0.13f, 0.18f, 1});
    auto tyre = Paint("Tyre", {0.07f, 0.07f, 0.08f, 1});
    auto rim = Paint("Rim", {0.75f, 0.76f, 0.8f, 1});
    Block("Body", car, {2.0f, 0.6f, 4.3f}, {0, 0.7f, 0}, {}, paint);
    Block("Hood", car, {1.9f, 0.25f, 1.3f}, {0, 1.05f, 1.35f}, {8, 0, 0}, paint);
    Block("Cabin", car, {1.7f, 0.6f, 2.0f}, {0, 1.28f, -0.35f}, {}, glass);
    Block("Roof", car, {1.6f, 0.1f, 1.7f}, {0, 1.62f, -0.4f}, {}, paint);
    Block("Spoiler", car, {2.0f, 0.08f, 0.45f}, {0, 1.35f, -2.05f}, {}, tyre);
    for (float x : {-0.85f, 0.85f}) {
        Block("Headlight", car, {0.4f, 0.16f, 0.05f}, {x * 0.9f, 0.82f, 2.16f}, {},
              Glow("Headlight", {1, 1, 0.9f, 1}, {0.9f, 0.9f, 0.75f, 1}));
        Block("BrakeLight", car, {0.45f, 0.14f, 0.05f}, {x * 0.9f, 0.85f, -2.16f}, {},
              Glow("BrakeLight", {0.5f, 0.02f, 0.02f, 1}, {0.6f, 0.0f, 0.0f, 1}));
    }
    static const auto wheel = Mesh::Cylinder(0.42f, 0.34f, 20, "Wheel");
    static const auto hub = Mesh::Cylinder(0.22f, 0.36f, 12, "Hub");
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.35f, 1.35f}) {
            // A cylinder stands along y, so 90 degrees about z lays its axle along x. The centre
            // is one radius up, which puts the car's origin at ground level. DemoDriver::Update
            // finds wheels by this name.
            GameObject* w = engine::CreateRendered("Wheel", car, wheel, {x, 0.42f, z}, {0, 0, 90}, tyre);
            engine::CreateRendered("Hub", w, hub, {}, {}, rim);
        }
    }
    return car;
}

engine::GameObject* Widget(const char* name, GameObject* parent, Vector2 anchor, Vector2 position,
                           Vector2 size) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // One point serves as both anchors and pivot, so the size is fixed and the position is
    // measured from that corner or edge: {1, 1} with {-24, -24} leaves 24 units to the parent's
    // top and right.
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

engine::Image* AddImage(GameObject* object, const char* sprite, Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

engine::Text* AddText(GameObject* object, const char* text, int size, Color color = Color::White(),
                      engine::TextAlignment alignment = engine::TextAlignment::Center) {
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->bold = true;
    // A label lies over its button or pedal; if it took raycasts it would catch the press meant
    // for them.
    label->raycastTarget = false;
    return label;
}

// Returns the speed number, the one text that BuildDemoScene hands to DemoDriver to rewrite.
engine::Text* Hud(GameObject* canvas) {
    const Color shade{0.04f, 0.06f, 0.12f, 0.62f};
    GameObject* coins = Widget("Coins", canvas, {0, 1}, {24, -24}, {230, 66});
    AddImage(coins, "panel", shade);
    AddImage(Widget("CoinIcon", coins, {0, 0.5f}, {10, 0}, {50, 50}), "coin", Color::White());
    AddText(Widget("CoinText", coins, {0, 0.5f}, {72, 0}, {150, 50}), "1,250", 34, {1, 0.9f, 0.45f, 1},
            engine::TextAlignment::Left);

    GameObject* nitro = Widget("Nitro", canvas, {0, 1}, {24, -104}, {230, 34});
    AddImage(nitro, "panel", shade);
    auto* fill =
        AddImage(Widget("NitroFill", nitro, {0, 0.5f}, {6, 0}, {218, 20}), "", {0.2f, 0.75f, 1.0f, 1});
    fill->type = engine::Image::Type::Filled;
    fill->SetFillAmount(0.65f);
    AddText(Widget("NitroLabel", nitro, {0.5f, 0.5f}, {0, 0}, {218, 30}), "NITRO", 20);

    AddText(Widget("Level", canvas, {0.5f, 1}, {0, -20}, {400, 50}), "LEVEL 3", 40);
    AddText(Widget("Task", canvas, {0.5f, 1}, {0, -66}, {500, 30}), "Jump the sky ramp and reach the finish",
            22, {1, 1, 1, 0.9f});

    GameObject* pause = Widget("PauseButton", canvas, {1, 1}, {-24, -24}, {76, 76});
    AddImage(pause, "round", shade);
    pause->AddComponent<engine::Button>();
    AddImage(Widget("PauseIcon", pause, {0.5f, 0.5f}, {0, 0}, {34, 34}), "pause", Color::White())
        ->raycastTarget = false;

    for (auto [name, sprite, x] :
         {std::tuple{"SteerLeft", "left", 40.0f}, std::tuple{"SteerRight", "right", 190.0f}}) {
        GameObject* steer = Widget(name, canvas, {0, 0}, {x, 40}, {126, 126});
        AddImage(steer, "round", {0.04f, 0.06f, 0.12f, 0.5f});
        AddImage(Widget("Arrow", steer, {0.5f, 0.5f}, {0, 0}, {60, 60}), sprite, {1, 1, 1, 0.95f})
            ->raycastTarget = false;
    }
    GameObject* gas = Widget("GasPedal", canvas, {1, 0}, {-40, 40}, {120, 190});
    AddImage(gas, "pedal", {0.2f, 0.75f, 0.3f, 0.85f});
    // The axis name must match the one DemoDriver::FixedUpdate reads, or the pedal has no effect
    // on the car.
    gas->AddComponent<DemoPedal>()->axis = "Throttle";
    AddText(Widget("Label", gas, {0.5f, 0.5f}, {0, 0}, {110, 40}), "GAS", 30);
    GameObject* brake = Widget("BrakePedal", canvas, {1, 0}, {-180, 40}, {120, 140});
    AddImage(brake, "pedal", {0.85f, 0.22f, 0.2f, 0.85f});
    brake->AddComponent<DemoPedal>()->axis = "Brake";
    AddText(Widget("Label", brake, {0.5f, 0.5f}, {0, 0}, {110, 40}), "BRAKE", 26);
    GameObject* boost = Widget("NitroButton", canvas, {1, 0}, {-60, 260}, {84, 84});
    AddImage(boost, "round", {1.0f, 0.55f, 0.1f, 0.9f});
    boost->AddComponent<engine::Button>();
    AddText(Widget("Label", boost, {0.5f, 0.5f}, {0, 0}, {84, 40}), "N2O", 26);

    GameObject* speed = Widget("Speed", canvas, {0.5f, 0}, {0, 24}, {240, 110});
    AddImage(speed, "panel", shade);
    engine::Text* number = AddText(Widget("SpeedValue", speed, {0.5f, 1}, {0, -6}, {230, 70}), "0", 62);
    AddText(Widget("SpeedUnit", speed, {0.5f, 0}, {0, 6}, {230, 30}), "KM/H", 22, {1, 1, 1, 0.8f});
    return number;
}

void Dialog(GameObject* canvas, DemoScene& scene) {
    GameObject* dialog = Widget("CompleteDialogue", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Stretching replaces the zero size given above, so the dark image covers the whole canvas
    // behind the panel.
    dialog->GetComponent<engine::RectTransform>()->Stretch();
    AddImage(dialog, "", {0, 0, 0, 0.55f});
    GameObject* panel = Widget("Panel", dialog, {0.5f, 0.5f}, {0, 0}, {640, 430});
    AddImage(panel, "panel", {0.1f, 0.15f, 0.3f, 0.97f});
    AddText(Widget("Title", panel, {0.5f, 1}, {0, -26}, {600, 64}), "LEVEL COMPLETE", 50,
            {1, 0.82f, 0.3f, 1});
    for (int i = 0; i < 3; ++i) {
        float size = i == 1 ? 104.0f : 84.0f;
        AddImage(Widget("Star", panel, {0.5f, 1},
                        {static_cast<float>(i - 1) * 120.0f, i == 1 ? -100.0f : -118.0f}, {size, size}),
                 "star", {1, 0.8f, 0.15f, 1});
    }
    GameObject* prize = Widget("Prize", panel, {0.5f, 0.5f}, {0, -30}, {300, 60});
    AddImage(Widget("Coin", prize, {0, 0.5f}, {40, 0}, {52, 52}), "coin", Color::White());
    AddText(Widget("Amount", prize, {0, 0.5f}, {104, 0}, {180, 56}), "+ 412", 44, Color::White(),
            engine::TextAlignment::Left);
    auto button = [&](const char* name, const char* label, float x, Color color) {
        GameObject* object = Widget(name, panel, {0.5f, 0}, {x, 36}, {230, 84});
        AddImage(object, "button", color);
        AddText(Widget("Label", object, {0.5f, 0.5f}, {0, 0}, {220, 60}), label, 36);
        return object->AddComponent<engine::Button>();
    };
    button("HomeButton", "HOME", -135, {0.3f, 0.4f, 0.6f, 1});
    scene.nextButton = button("NextButton", "NEXT", 135, {0.2f, 0.72f, 0.3f, 1});
    scene.dialog = dialog;
}

}  // namespace

DemoScene BuildDemoScene(const DemoOptions& options) {
    DemoScene scene;
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.skybox = Material::Make("DemoSky", {0.32f, 0.56f, 0.9f, 1});
    settings.ambient = {0.55f, 0.56f, 0.6f, 1};
    settings.sunDirection = {-0.5f, -0.75f, 0.45f};
    settings.fog = {0.74f, 0.83f, 0.94f, 1};
    settings.fogDensity = 0.0028f;

    GameObject* level = GameObject::Create("Level");
    Block("Ground", level, {1600, 1, 1600}, {0, -0.5f, 150}, {},
          Paint("Grass", {0.38f, 0.62f, 0.26f, 1}, "grass"));
    auto asphalt = Paint("Asphalt", {0.25f, 0.26f, 0.29f, 1});
    auto concrete = Paint("Concrete", {0.68f, 0.67f, 0.64f, 1}, "concrete");
    Road(level, 14, -80, 175, 0, 0, asphalt, concrete);
    auto rampTop = Paint("RampTop", {0.12f, 0.42f, 0.95f, 1}, "arrow", {1, 3});
    auto rampSide = Paint("RampSide", {0.9f, 0.92f, 0.95f, 1}, "stripes", {4, 1});
    Ramp(level, "Kicker", 9, 10, 1.6f, {0, 0, 42}, rampTop, rampSide);
    Coins(level, {0, 1.3f, 64}, {0, 0, 3.5f}, 8);
    Checkpoint(level, 105, 15);
    // Pieces meet by numbers: this ramp ends at z 176 and height 8, where the upper road begins.
    // The last kicker's foot at 8.1 is that road's top surface.
    Ramp(level, "SkyRamp", 12, 36, 8.0f, {0, 0, 140}, rampTop, rampSide);
    Road(level, 12, 176, 330, 8.0f, 1.4f, asphalt, concrete);
    auto rail = Paint("GuardRail", {0.95f, 0.95f, 0.97f, 1}, "stripes", {40, 1});
    // Rails 154 long centred on 253 run from 176 to 330, the length of the upper road, and rest on
    // its surface at 8.1.
    for (float x : {-6.2f, 6.2f})
        Block("GuardRail", level, {0.35f, 0.7f, 154}, {x, 8.45f, 253}, {}, rail);
    auto pillar = Paint("Pillar", {0.72f, 0.71f, 0.68f, 1}, "concrete");
    // Pillars reach from 0 to 6.6, the underside of the deck (8 minus 1.4). The loop sets seven,
    // from 190 to 322.
    for (float z = 190; z < 330; z += 22)
        Block("Pillar", level, {1.6f, 6.6f, 1.6f}, {0, 3.3f, z}, {}, pillar);
    Coins(level, {0, 9.4f, 200}, {0, 0, 4}, 10);
    Ramp(level, "FinalKicker", 12, 16, 4.5f, {0, 8.1f, 330}, rampTop, rampSide);
    Barriers(level, -7.6f, -70, 138);
    Barriers(level, 7.6f, -70, 138);
    Scenery(level);

    GameObject* car = Car(nullptr);
    auto* driver = car->AddComponent<DemoDriver>();
    driver->yawDegrees = 0;
    scene.vehicle = car;

    GameObject* rig = GameObject::Create("DemoCamera");
    auto* camera = rig->AddComponent<engine::Camera>();
    camera->fieldOfView = 60;
    camera->farClip = 3000;
    rig->AddComponent<DemoFollowCamera>()->target = car;
    scene.camera = rig;

    GameObject* canvas = GameObject::Create("HUD");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    engine::Text* speed = Hud(canvas);
    driver->speedText = speed;
    if (options.dialog)
        Dialog(canvas, scene);
    // Comes last because it needs the vehicle and camera handles, the driver and the follow camera
    // to be in place.
    PlaceDemoVehicle(scene, {0, 0, 18}, 0);
    return scene;
}

void PlaceDemoVehicle(const DemoScene& scene, Vector3 position, float yawDegrees) {
    GameObject* car = scene.vehicle.Get();
    if (car == nullptr)
        return;
    car->transform().SetPositionAndRotation(position, Quaternion::Euler(0, yawDegrees, 0));
    if (auto* driver = car->GetComponent<DemoDriver>()) {
        driver->speed = 0;
        // FixedUpdate rebuilds the rotation from yawDegrees, so with the transform alone set the
        // car would turn back at the next step.
        driver->yawDegrees = yawDegrees;
    }
    if (GameObject* rig = scene.camera.Get()) {
        if (auto* follow = rig->GetComponent<DemoFollowCamera>()) {
            // Running LateUpdate at once puts the camera in place before the next frame instead of
            // letting it glide over from the old spot.
            follow->snap = true;
            follow->LateUpdate();
        }
    }
}

void DemoDriver::FixedUpdate() {
    auto dt = static_cast<float>(engine::Time::DeltaTime());
    float throttle = engine::Input::GetAxis("Throttle");
    float brake = engine::Input::GetAxis("Brake");
    float steer = engine::Input::GetAxis("Steer");
    // Strictly above 1: an axis at exactly 1 does not boost.
    bool boosting = engine::Input::GetAxis("Boost") > 1.0f;
    // The brake doubles as reverse: above speed 0.5 it slows with 18, below that it pushes
    // backwards with 5.
    float push = throttle * (boosting ? 15.0f : 8.0f) - brake * (speed > 0.5f ? 18.0f : 5.0f);
    if (engine::Input::GetAxis("Handbrake") > 0.5f)
        push -= std::copysign(std::min(std::abs(speed) / dt, 25.0f), speed);
    // Drag grows with speed, so full throttle levels off near 8 / 0.22, about 36, or 68 with
    // boost, unless the cap comes first. When boost ends above maxSpeed, the clamp cuts the speed
    // at once.
    speed = std::clamp(speed + (push - speed * 0.22f) * dt, -9.0f, maxSpeed * (boosting ? 1.4f : 1.0f));
    float grip = std::clamp(std::abs(speed) / 8.0f, 0.0f, 1.0f);
    // A standing car does not turn; at speed 4 grip is 0.5, so full steer gives 37.5 degrees a
    // second. In reverse the sign flips, as with a real car.
    yawDegrees += steer * 75.0f * dt * grip * (speed < 0 ? -1.0f : 1.0f);
    Quaternion facing = Quaternion::Euler(0, yawDegrees, 0);
    // The facing has yaw only, so the move is level and the car keeps its height.
    transform().SetPositionAndRotation(transform().Position() + facing * Vector3::Forward() * (speed * dt),
                                       facing);
}

void DemoDriver::Update() {
    // The factor 3.6 turns metres per second into km/h: 10 shows as 36, in reverse too.
    if (engine::Text* text = speedText.Get())
        text->text = std::to_string(static_cast<int>(std::lround(std::abs(speed) * 3.6f)));
    // Wheels roll with the speed.
    static constexpr float kWheelRadius = 0.42f;
    // Distance over radius is the angle rolled. The radius has to match the wheel mesh in Car, or
    // the tyres would seem to slip.
    float roll = speed * static_cast<float>(engine::Time::DeltaTime()) / kWheelRadius * engine::kRadToDeg;
    for (size_t i = 0; i < gameObject()->ChildCount(); ++i) {
        GameObject* child = gameObject()->Child(i);
        if (child->name() == "Wheel") {
            // The roll goes on the left, so it turns about the car's x axis. On the right it would
            // use the wheel's own x, which its 90-degree turn has made vertical.
            child->transform().SetLocalRotation(Quaternion::AngleAxis(roll, Vector3::Right()) *
                                                child->transform().LocalRotation());
        }
    }
}

void DemoFollowCamera::LateUpdate() {
    GameObject* car = target.Get();
    if (car == nullptr)
        return;
    Vector3 focus = car->transform().Position() + Vector3::Up() * 0.9f;
    Vector3 ahead = car->transform().Forward();
    ahead.y = 0;
    ahead = ahead.Normalized();
    ahead = Quaternion::AngleAxis(orbitDegrees, Vector3::Up()) * ahead;
    Vector3 wanted = focus - ahead * distance + Vector3::Up() * height;
    if (snap) {
        transform().SetPosition(wanted);
        snap = false;
    } else {
        // Exponential easing closes the gap to a resting target at the same rate whatever the
        // frame rate: one frame of 1/30 second closes about 15 percent, as do two of 1/60 at 8
        // percent each.
        float follow = 1.0f - std::exp(-5.0f * static_cast<float>(engine::Time::DeltaTime()));
        transform().SetPosition(Vector3::Lerp(transform().Position(), wanted, follow));
    }
    transform().LookAt(focus);
}

void DemoSpin::Update() {
    transform().Rotate({0, degreesPerSecond * static_cast<float>(engine::Time::DeltaTime()), 0});
}

// The axis keeps 1 until OnPointerUp clears it, so a held pedal acts in each physics step without
// further events.
void DemoPedal::OnPointerDown(const engine::PointerEvent&) {
    engine::Input::SetAxis(axis, 1.0f);
}

void DemoPedal::OnPointerUp(const engine::PointerEvent&) {
    engine::Input::SetAxis(axis, 0.0f);
}

}  // namespace window
