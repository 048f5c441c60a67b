#pragma once
// The world of a race scene at a location (Global::SceneType 0..3): the endless road with its lane lines,
// barriers and roadside, the sky and the light, the world bender, the weather rig and the race camera's rig.
// Called once the scene's lanes, main camera and race controller exist: the lane markers are spread by the
// location's line width, their stand-in look gives way to the road blocks', and the camera's stand-in
// follower gives way to the rig once the race controller hands it the car.
#include "game/race/GameController.h"

namespace content {

void BuildRaceWorld(int location, GameController& race);

}  // namespace content
