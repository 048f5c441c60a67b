/*
 * Drives the start-up frame by frame until the main menu stands alone, and describes the active
 * scene as JSON. The birth date is parsed before the first scene loads, so a bad one costs no
 * frames. Each step then looks for the age window, answers it when shown, and tests whether the
 * menu has been reached.
 */
#include "app/HeadlessBoot.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/ads/AgeTagWindow.h"
#include "game/frame/Global.h"

namespace {

// Ten simulated minutes: far beyond any wait of the start-up.
constexpr int kBootFrameLimit = 60 * 60 * 10;

bool ParseBirthDate(const std::string& text, int& day, int& month, int& year) {
    char tail = 0;
    return std::sscanf(text.c_str(), "%2d.%2d.%4d%c", &day, &month, &year, &tail) == 3;
}

bool LoaderGone() {
    return engine::FindObject("Loader", true) == nullptr;
}

}  // namespace

BootResult BootToMainMenu(engine::Engine& engine, const Options& options) {
    int day = 0;
    int month = 0;
    int year = 0;
    if (!ParseBirthDate(options.birthDate, day, month, year))
        return {false, "--birth-date must be DD.MM.YYYY"};
    engine.Scenes().LoadNow(0);
    for (int frame = 0; frame < kBootFrameLimit; ++frame) {
        engine.Step();
        if (auto* window = engine::FindObjectOfType<Zarn::Ads::AgeTagWindow>(); window && window->isShown) {
            window->Select(day, month, year);
            window->SetAge();
            // A window still shown after SetAge did not take the date; stopping here gives that
            // reason instead of running on to the frame limit.
            if (window->isShown) return {false, "the age window refused " + options.birthDate};
        }
        // The menu scene can be active while the Loader object still exists, so all three
        // conditions must hold in the same frame.
        if (Global::loaderDone && engine.Scenes().ActiveScene().name == "MainMenu" && LoaderGone())
            return {true, {}};
    }
    return {false, "start-up did not reach the main menu"};
}

std::string DescribeState(bool loaderDone) {
    const engine::Scene& scene = engine::Engine::Current().Scenes().ActiveScene();
    return "{\"scene\":\"" + scene.name + "\",\"buildIndex\":" + std::to_string(scene.buildIndex) +
           ",\"frames\":" + std::to_string(engine::Time::FrameCount()) +
           ",\"loaderDone\":" + (loaderDone ? "true" : "false") + "}";
}
