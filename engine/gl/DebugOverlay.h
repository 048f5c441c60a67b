#pragma once
// The immediate-mode layer's windows (debug screens, mock ads) drawn with Dear ImGui over the game. A click
// on one of their buttons is handed back to the layer as a press, which the game's Button call reports in
// the next frame. Draws nothing, and costs nothing, while no window is described.
#include <string>
#include <utility>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace engine::gl {

class DebugOverlay {
public:
    DebugOverlay(SDL_Window* window, void* context);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    void Handle(const SDL_Event& event);
    // Whether the last frame's windows lie under the mouse (the game then gets no finger from it).
    bool WantsMouse() const;
    // Draws the current engine's immediate-mode windows and passes on the presses of this frame.
    void Draw();

private:
    bool ok_ = false;
};

}  // namespace engine::gl
