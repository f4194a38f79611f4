// Cost of the engine's frame against the least a frame could do: one virtual call per behaviour over
// objects that sit side by side in memory. Both sides update the same three behaviour classes, in turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "RatioReporter.h"
#include "engine/objects/Behaviour.h"
#include "engine/runtime/HeadlessRuntime.h"

namespace {

// Three classes, so that neither side's calls can be turned into direct ones.
class CountsOnes : public engine::Behaviour {
  public:
    int ticks = 0;
    void Update() override { ticks += 1; }
};
class CountsTwos : public engine::Behaviour {
  public:
    int ticks = 0;
    void Update() override { ticks += 2; }
};
class CountsThrees : public engine::Behaviour {
  public:
    int ticks = 0;
    void Update() override { ticks += 3; }
};

// Time of one frame divided by the number of behaviours, shown in seconds ("2.1ns").
void ReportPerBehaviour(benchmark::State& state) {
    state.counters["per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EngineFrame(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    engine::HeadlessRuntime headless;
    std::vector<engine::Component*> behaviours;
    headless.BuildScene([&] {
        for (size_t i = 0; i < count; ++i) {
            engine::GameObject* object = engine::GameObject::Create("Object");
            switch (i % 3) {
                case 0:
                    behaviours.push_back(object->AddComponent<CountsOnes>());
                    break;
                case 1:
                    behaviours.push_back(object->AddComponent<CountsTwos>());
                    break;
                default:
                    behaviours.push_back(object->AddComponent<CountsThrees>());
                    break;
            }
        }
    });
    headless.Step(1);  // past Start
    for (auto _ : state)
        headless.Step(1);
    benchmark::DoNotOptimize(static_cast<CountsOnes*>(behaviours.front())->ticks);
    ReportPerBehaviour(state);
}

// The same behaviours in one contiguous array, interleaved as in the scene, called through base pointers
// the optimiser cannot see through.
void BM_ContiguousVirtualLoop(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    constexpr size_t stride = std::max({sizeof(CountsOnes), sizeof(CountsTwos), sizeof(CountsThrees)});
    struct alignas(alignof(CountsOnes)) Slot {
        std::byte bytes[stride];
    };
    std::vector<Slot> storage(count);
    std::vector<engine::Component*> behaviours;
    for (size_t i = 0; i < count; ++i) {
        void* slot = &storage[i];
        switch (i % 3) {
            case 0:
                behaviours.push_back(::new (slot) CountsOnes);
                break;
            case 1:
                behaviours.push_back(::new (slot) CountsTwos);
                break;
            default:
                behaviours.push_back(::new (slot) CountsThrees);
                break;
        }
    }
    engine::Component** pointers = behaviours.data();
    benchmark::DoNotOptimize(pointers);
    benchmark::ClobberMemory();
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i)
            pointers[i]->Update();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(static_cast<CountsOnes*>(behaviours.front())->ticks);
    for (engine::Component* behaviour : behaviours)
        behaviour->~Component();
    ReportPerBehaviour(state);
}

BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ContiguousVirtualLoop)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

SKYRAMP_BENCHMARK_MAIN_WITH_RATIOS({"BM_EngineFrame/1000", "BM_ContiguousVirtualLoop/1000"},
                                   {"BM_EngineFrame/10000", "BM_ContiguousVirtualLoop/10000"},
                                   {"BM_EngineFrame/100000", "BM_ContiguousVirtualLoop/100000"})
