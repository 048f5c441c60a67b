// Paging through the garage's cars: one page is NextCar (the model of the car left destroyed, the next one
// built from its template, the pane's texts, bars and buttons refreshed) and the frame that shows it. Goal:
// at most 2 ms of frame time a page, with no mesh built again for a car shown before. (1) headless, the whole
// page frame; (2) in a 1280 x 720 window under Mesa's software renderer, what a page frame costs beyond a
// plain frame of the garage (uploads of new meshes and textures would show here).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <set>

#include "bench/QuietLaunch.h"
#include "bench/SoftwareWindow.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gl/WindowBackend.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/CarsData.h"
#include "game/menus/MenuController.h"
#include "game/menus/garage/GarageCar.h"
#include "game/menus/garage/GarageController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrameLimit = 60 * 60;

class Garage {
public:
    explicit Garage(bool window) {
        bench::QuietLaunch();
        if (window) backend_ = bench::SoftwareWindow(engine_);
        content::Register(engine_);
        engine_.Scenes().LoadNow(0);
        for (int frame = 0;
             frame < kFrameLimit && !(MenuController::instance && MenuController::instance->StartedUp());
             ++frame)
            engine_.Step();
        if (!MenuController::instance) return;
        MenuController::instance->OpenGarage();
        for (int frame = 0; frame < kFrameLimit && !Shown(); ++frame)
            engine_.Step();
        // The loader gone and the first lap's models built: what a player paging through sees.
        engine_.Run(60);
        if (GarageController* garage = Controller())
            for (std::size_t car = 0; car < CarsData::carsInfo.size(); ++car) {
                garage->NextCar();
                engine_.Step();
            }
    }
    ~Garage() {
        if (backend_) backend_->Detach();
        engine::Log::SetSink({});
    }

    bool Ok(bool window) const { return Shown() && (!window || (backend_ && backend_->Ok())); }
    engine::Engine& Engine() { return engine_; }

    static GarageController* Controller() {
        MenuController* hub = MenuController::instance;
        return hub && hub->paneGarage ? hub->paneGarage->GetComponent<GarageController>() : nullptr;
    }

    // Every mesh the shown model draws, held so that a mesh built again cannot take a freed one's address.
    void NoteMeshes() {
        const GarageController* garage = Controller();
        if (!garage || !garage->selectedCar) return;
        for (const engine::MeshRenderer* renderer :
             garage->selectedCar->GetObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            meshes_.insert(renderer->GetMesh());
    }
    std::size_t MeshesSeen() const { return meshes_.size(); }

private:
    static bool Shown() {
        const GarageController* garage = Controller();
        return garage && garage->GetObject().ActiveInHierarchy() && garage->selectedCar;
    }

    std::unique_ptr<engine::gl::WindowBackend> backend_;
    engine::Engine engine_;
    std::set<std::shared_ptr<engine::Mesh>> meshes_;
};

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_GaragePageHeadless(benchmark::State& state) {
    Garage garage(false);
    if (!garage.Ok(false)) {
        state.SkipWithError("the garage did not open");
        return;
    }
    GarageController& controller = *Garage::Controller();
    for (auto _ : state) {
        controller.NextCar();
        garage.Engine().Step();
        state.PauseTiming();
        garage.NoteMeshes();
        state.ResumeTiming();
    }
    // Two laps' worth of pages draw from the meshes of one: nothing is built again for a car seen before.
    state.counters["meshes"] = static_cast<double>(garage.MeshesSeen());
    state.counters["cars"] = static_cast<double>(CarsData::carsInfo.size());
}
BENCHMARK(BM_GaragePageHeadless)->Unit(benchmark::kMicrosecond)->Iterations(14 * 20);

void BM_GaragePageInTheWindow(benchmark::State& state) {
    Garage garage(true);
    if (!garage.Ok(true)) {
        state.SkipWithError("no window or no garage");
        return;
    }
    GarageController& controller = *Garage::Controller();
    double page = 0.0;
    double plain = 0.0;
    for (auto _ : state) {
        const Clock::time_point pageStart = Clock::now();
        controller.NextCar();
        garage.Engine().Step();
        const Clock::time_point plainStart = Clock::now();
        garage.Engine().Step();
        const Clock::time_point end = Clock::now();
        page += Millis(plainStart - pageStart);
        plain += Millis(end - plainStart);
    }
    const double pages = static_cast<double>(state.iterations());
    state.counters["pageFrameMs"] = page / pages;
    state.counters["plainFrameMs"] = plain / pages;
    state.counters["beyondPlainMs"] = (page - plain) / pages;
}
BENCHMARK(BM_GaragePageInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(14 * 10);

}  // namespace

BENCHMARK_MAIN();
