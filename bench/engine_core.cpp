// Frame cost of the engine core: many idle components, many routines waiting a frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

class Idle : public engine::Component {
protected:
    // Overridden though empty: with no work in the body, the time left is what the engine itself
    // spends per object.
    void Update() override {}
};

class Waiter : public engine::Component {
public:
    // Never finishes: each resume goes straight back to waiting, so the number of waiting routines
    // stays the same through the whole measurement.
    engine::Routine WaitForever() {
        while (true)
            co_await engine::WaitFrame{};
    }
};

void BM_FrameWithIdleObjects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i)
        engine::CreateObject("idle").AddComponent<Idle>();
    // One untimed step first, so whatever only the first frame has to do stays out of the result.
    engine.Step();
    for (auto _ : state)
        engine.Step();
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    engine::Engine engine;
    auto& waiter = engine::CreateObject("waiter").AddComponent<Waiter>();
    // They all belong to one component, so the cost measured grows with routines and not with
    // objects.
    for (int i = 0; i < state.range(0); ++i)
        waiter.StartRoutine(waiter.WaitForever());
    engine.Step();
    for (auto _ : state)
        engine.Step();
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
