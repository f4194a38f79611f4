/*
 * Places every display vehicle in one scene, draws it and searches the captured picture for each
 * vehicle's paint. The picture is written to disk before the colours are counted, so that a
 * vehicle that fails can be looked up in it. The count covers the whole picture and does not look
 * at where a vehicle stands.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/window/Screenshot.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "game/core/Numbering.h"
#include "scenes/gameplay/Vehicles.h"
#include "support/GameFixture.h"
#include "support/window/WindowTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class VehicleLineUpTest : public GameTest {};

// The ten display vehicles side on in two rows, seen from the front quarter.
TEST_F(VehicleLineUpTest, EveryVehicleIsDrawnInItsOwnPaint) {
    OPEN_WINDOW_OR_SKIP(front, 1280, 720);
    constexpr float kSpacing = 6.5f, kRowGap = 7;
    Build([] {
        engine::RenderSettings::Current().skybox =
            engine::Material::Make("LineUpSky", {0.5f, 0.68f, 0.9f, 1});
        engine::CreateRendered("Floor", nullptr, engine::Mesh::Box({80, 0.1f, 40}, "Floor"), {0, -0.05f, 0},
                               {}, engine::Material::Make("Floor", {0.55f, 0.56f, 0.58f, 1}));
        for (int number = 1; number <= core::VehicleCount; ++number) {
            // Five vehicles to a row: number 7 gets column 1 and row 1, which puts it at x = (1 -
            // 2) * 6.5 = -6.5 and z = 7.
            const int column = (number - 1) % 5, row = (number - 1) / 5;
            scenes::gameplay_scene::BuildDisplayVehicle(
                nullptr, number, {(static_cast<float>(column) - 2) * kSpacing, 0, row * kRowGap}, -70);
        }
        GameObject* camera = GameObject::Create("LineUpCamera");
        camera->AddComponent<engine::Camera>()->fieldOfView = 40;
        // Raised and tilted down, so that the back row shows over the front one.
        camera->transform().SetPosition({0, 9, -22});
        camera->transform().SetEulerAngles({20, 0, 0});
    });
    Step(3);
    front->Draw();
    window::Picture picture = front->Capture();
    std::string problem;
    ASSERT_TRUE(window::WritePng(PicturePath("vehicle-lineup.png"), picture, problem)) << problem;

    for (int number = 1; number <= core::VehicleCount; ++number) {
        const engine::Color paint = scenes::gameplay_scene::VehiclePaint(number);
        int matching = 0;
        for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
            // Lit or in shade, the paint keeps its hue: compare the colour's direction.
            const float r = picture.pixels[i] / 255.0f, g = picture.pixels[i + 1] / 255.0f,
                        b = picture.pixels[i + 2] / 255.0f;
            // The pixel's brightness relative to the paint. Paint (0.8, 0.2, 0.2) in half light
            // gives (0.4, 0.1, 0.1), a scale of 0.5 and no difference at all. Pixels at 0.3 or
            // below are left out, because near black the differences are small for any paint.
            const float scale = (r + g + b) / (paint.r + paint.g + paint.b);
            matching += scale > 0.3f && std::abs(r - paint.r * scale) + std::abs(g - paint.g * scale) +
                                                std::abs(b - paint.b * scale) <
                                            0.06f;
        }
        EXPECT_GT(matching, 400) << scenes::gameplay_scene::VehicleTitle(number) << " in "
                                 << PicturePath("vehicle-lineup.png");
    }
}

}  // namespace
