// Cost of one fixed physics step with the vehicle layer (model steps, autopilots, world step), alone and
// against raw Bullet replaying the layer's own inputs, so that both drive the very same trajectory.

#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/VehicleModel.h"
#include "platform/vehicle/VehicleTestWorld.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using platform::vehicle::Autopilot;
using platform::vehicle::PathPoint;
using platform::vehicle::VehicleModel;
using platform::vehicle::VehicleTuning;
using platform::vehicle::testing::kStep;
using platform::vehicle::testing::Place;
using platform::vehicle::testing::TestWorld;

constexpr float kStraight = 150;  // a stadium circuit: two straights joined by half circles
constexpr float kRadius = 30;
constexpr int kLaps = 40;  // more than any run drives, so the autopilots never finish
constexpr int kOpponents = 3;

// A point at distance s round the stadium's centre line, starting on the straight at x = 0.
btVector3 OnCircuit(float s, float radiusOffset = 0) {
    const float r = kRadius + radiusOffset;
    const float turn = SIMD_PI * kRadius;
    const float lap = 2 * kStraight + 2 * turn;
    s = std::fmod(s, lap);
    const float x = -radiusOffset;
    if (s < kStraight) {
        return btVector3(x, 0, s);
    }
    if (s < kStraight + turn) {
        const float a = (s - kStraight) / kRadius;
        return btVector3(kRadius - r * std::cos(a), 0, kStraight + r * std::sin(a));
    }
    if (s < 2 * kStraight + turn) {
        return btVector3(2 * kRadius + radiusOffset, 0, kStraight - (s - kStraight - turn));
    }
    const float a = (s - 2 * kStraight - turn) / kRadius;
    return btVector3(kRadius + r * std::cos(a), 0, -r * std::sin(a));
}

float LapLength() {
    return 2 * kStraight + 2 * SIMD_PI * kRadius;
}

// Posts along both edges of the track and bumps in the infield: 300 static boxes.
void AddCourse(TestWorld& world) {
    world.AddPlane();
    int boxes = 0;
    for (float s = 0; boxes < 150; s += LapLength() / 150, ++boxes) {
        world.AddBox(btVector3(0.3f, 1, 0.3f), Place(OnCircuit(s, 8) + btVector3(0, 1, 0)));
    }
    for (float s = 0; boxes < 275; s += LapLength() / 125, ++boxes) {
        world.AddBox(btVector3(0.3f, 1, 0.3f), Place(OnCircuit(s, -8) + btVector3(0, 1, 0)));
    }
    for (int i = 0; boxes < 300; ++i, ++boxes) {
        world.AddBox(btVector3(2, 0.25f, 2), Place(btVector3(30, 0, 10 + 5.2f * static_cast<float>(i)), 20));
    }
}

std::vector<PathPoint> CircuitPath() {
    std::vector<PathPoint> path;
    for (float s = 0; s < kLaps * LapLength(); s += 8) {
        path.push_back({OnCircuit(s), 70});
    }
    return path;
}

struct Scene {
    Scene() {
        AddCourse(world);
        player =
            std::make_unique<VehicleModel>(world.world, VehicleTuning{}, Place(btVector3(30, 0.8f, -60), 90));
        for (int i = 0; i < kOpponents; ++i) {
            cars.push_back(std::make_unique<VehicleModel>(
                world.world, VehicleTuning{}, Place(btVector3(0, 0.8f, 20 + 15 * static_cast<float>(i)))));
        }
    }

    TestWorld world;
    std::unique_ptr<VehicleModel> player;
    std::vector<std::unique_ptr<VehicleModel>> cars;
};

constexpr int kSteps = 20000;

// The layer at work: autopilots and models step, then the world.
class LayerRun {
  public:
    LayerRun() {
        for (auto& car : scene.cars) {
            pilots.push_back(std::make_unique<Autopilot>(*car, CircuitPath()));
        }
        scene.player->SetThrottle(0.6f);
        scene.player->SetSteer(0.3f);
    }

    std::vector<VehicleModel*> Models() {
        std::vector<VehicleModel*> models = {scene.player.get()};
        for (auto& car : scene.cars) {
            models.push_back(car.get());
        }
        return models;
    }

    void StepLayer() {
        for (auto& pilot : pilots) {
            pilot->Step();
        }
        for (VehicleModel* model : Models()) {
            model->Step(kStep);
        }
    }

    Scene scene;
    std::vector<std::unique_ptr<Autopilot>> pilots;
};

// What the layer handed Bullet for one vehicle in one step.
struct VehicleInputs {
    float engine[4];
    float brake[4];
    float steering[4];
    btVector3 force;
};

// The inputs of a layer run, step by step, so raw Bullet can drive the very same trajectory.
const std::vector<std::vector<VehicleInputs>>& Recording() {
    static const std::vector<std::vector<VehicleInputs>> recording = [] {
        std::vector<std::vector<VehicleInputs>> steps;
        LayerRun run;
        for (int i = 0; i < kSteps; ++i) {
            run.StepLayer();
            std::vector<VehicleInputs>& step = steps.emplace_back();
            for (VehicleModel* model : run.Models()) {
                VehicleInputs& inputs = step.emplace_back();
                for (int wheel = 0; wheel < 4; ++wheel) {
                    const btWheelInfo& info = model->Raycast()->getWheelInfo(wheel);
                    inputs.engine[wheel] = info.m_engineForce;
                    inputs.brake[wheel] = info.m_brake;
                    inputs.steering[wheel] = info.m_steering;
                }
                inputs.force = model->Body()->getTotalForce();
            }
            run.scene.world.Step();
        }
        return steps;
    }();
    return recording;
}

void BM_VehicleLayerStep(benchmark::State& state) {
    LayerRun run;
    for (auto _ : state) {
        run.StepLayer();
        run.scene.world.Step();
    }
    benchmark::DoNotOptimize(run.scene.player->Position());
}

// Hands a vehicle the inputs the layer gave it at that step, the way the layer does (wheels
// updated before the world steps), so the trajectory stays the layer's to the bit.
void Replay(const VehicleInputs& inputs, VehicleModel& model) {
    btRaycastVehicle* vehicle = model.Raycast();
    for (int wheel = 0; wheel < 4; ++wheel) {
        vehicle->applyEngineForce(inputs.engine[wheel], wheel);
        vehicle->setBrake(inputs.brake[wheel], wheel);
        vehicle->setSteeringValue(inputs.steering[wheel], wheel);
    }
    vehicle->updateVehicle(kStep);
    model.Body()->applyCentralForce(inputs.force);
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The layer and raw Bullet fed the layer's recorded inputs, stepped in turn: the same trajectory,
// so the same contacts and ray hits, and the same machine load on both. What the layer adds is
// the difference. Counters in microseconds a step.
void BM_LayerAgainstReplayedBullet(benchmark::State& state) {
    const auto& recording = Recording();
    LayerRun layer;
    LayerRun raw;
    const std::vector<VehicleModel*> layerModels = layer.Models();
    const std::vector<VehicleModel*> rawModels = raw.Models();
    std::chrono::steady_clock::duration layerTime{};
    std::chrono::steady_clock::duration rawTime{};
    size_t step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        layer.StepLayer();
        layer.scene.world.Step();
        const auto middle = std::chrono::steady_clock::now();
        for (size_t v = 0; v < rawModels.size(); ++v) {
            Replay(recording[step][v], *rawModels[v]);
        }
        raw.scene.world.Step();
        rawTime += std::chrono::steady_clock::now() - middle;
        layerTime += middle - start;
        ++step;
    }
    if (!(layerModels[1]->Position() == rawModels[1]->Position())) {
        state.SkipWithError("the replay left the layer's trajectory: the figures do not compare");
        return;
    }
    const double steps = static_cast<double>(step);
    state.counters["layer_us"] = Seconds(layerTime) / steps * 1e6;
    state.counters["raw_us"] = Seconds(rawTime) / steps * 1e6;
    state.counters["ratio"] = Seconds(layerTime) / Seconds(rawTime);
}

// The recording holds kSteps steps, so the replay runs exactly that many; repetitions come from the
// command line (--benchmark_repetitions).
BENCHMARK(BM_VehicleLayerStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerAgainstReplayedBullet)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
