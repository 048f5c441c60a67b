#pragma once
// The menu script driver: `kolvo-drive [--headless] --script FILE` boots to the main menu and then runs the
// file's lines in order, as a player at the phone would:
//     tap NAME       a finger pressed and lifted on the touch target whose object name or path ends with NAME
//     back           the phone's back key (Escape)
//     wait SECONDS   simulated seconds pass
//     frames N       N frames pass
//     race           the built-in driver drives the current race until it ends
//     shot FILE      a screenshot (window only)
//     state          prints one JSON line: where the game is and what the player has (see ScriptState)
// Blank lines and lines starting with # are skipped. A line that cannot run (nothing tappable by that name,
// no race to drive, a shot without a window, an unknown command) stops the run with status 2 and names it.
#include <string>

class WindowSession;
namespace engine {
class Engine;
}

// Runs the script on an engine that has reached the main menu. 0, or 2 after a line that could not run.
int RunScript(engine::Engine& engine, const std::string& file, WindowSession* window);
