#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"

namespace content {

namespace {
const char* const kLocationNames[] = {"suburbs", "desert", "snow", "night_city"};
}

void BuildRaceScene(int location) { engine::CreateObject(std::string("Road_") + kLocationNames[location]); }

}  // namespace content
