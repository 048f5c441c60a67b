#pragma once
// Runs the game without a window from the start scene to the main menu, answering the age window the way a
// player would, and reports where it ended up as one JSON line.
#include <string>

#include "app/Options.h"

namespace engine {
class Engine;
}

struct BootResult {
    bool reachedMenu = false;
    std::string error;
};

BootResult BootToMainMenu(engine::Engine& engine, const Options& options);
std::string DescribeState(bool loaderDone);
