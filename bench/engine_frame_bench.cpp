// Cost of the engine's frame against the least a frame could do: one virtual call per behaviour.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "RatioReporter.h"
#include "engine/objects/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"

namespace {

constexpr int kBehaviours = 10000;

class Trivial : public engine::Component {
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

std::vector<Trivial*> BuildWorld(engine::HeadlessRuntime& headless) {
    std::vector<Trivial*> behaviours;
    headless.BuildScene([&] {
        for (int i = 0; i < kBehaviours; ++i) {
            behaviours.push_back(engine::GameObject::Create("Object")->AddComponent<Trivial>());
        }
    });
    headless.Step(1);  // past Start
    return behaviours;
}

void BM_EngineFrame(benchmark::State& state) {
    engine::HeadlessRuntime headless;
    auto behaviours = BuildWorld(headless);
    for (auto _ : state)
        headless.Step(1);
    benchmark::DoNotOptimize(behaviours.front()->ticks);
}

void BM_BareVirtualLoop(benchmark::State& state) {
    engine::HeadlessRuntime headless;
    auto behaviours = BuildWorld(headless);
    std::vector<engine::Component*> components(behaviours.begin(), behaviours.end());
    for (auto _ : state) {
        for (engine::Component* component : components)
            component->Update();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(behaviours.front()->ticks);
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

SKYRAMP_BENCHMARK_MAIN_WITH_RATIOS({"BM_EngineFrame", "BM_BareVirtualLoop"})
