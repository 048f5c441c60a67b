#pragma once
// The race's interface, far off the road, seen by the orthographic "InterfaceCamera" (with the multi-finger
// dispatcher): the object "Interface" holds the display, its controls, "Statistics", overlays and windows.
// Interface units are pixels of a 1280 x 720 screen; control names are listed in kRaceControls.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

class GameController;
class GameInterface;

namespace content {

// Where the interface stands in the world (its centre) and its camera.
inline constexpr glm::vec3 kInterfaceCenter{4350.0f, 0.0f, -900.0f};
inline constexpr glm::vec3 kInterfaceCameraPosition{4350.0f, 0.0f, -1000.0f};
inline constexpr float kInterfaceHalfHeight = 360.0f;

inline constexpr const char* kRaceControls[] = {"Throttle",  "Brake",       "BigBrake",
                                                "LeftArrow", "RightArrow",  "SwipePad",
                                                "Horn",      "PauseButton", "CameraButton"};

GameInterface& BuildRaceInterface(GameController& race);

}  // namespace content
