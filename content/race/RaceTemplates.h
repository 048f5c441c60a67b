#pragma once
// Registers the race's object templates: the player cars, the headlight flare and the traffic cars.
namespace content {

void RegisterRaceTemplates();

}  // namespace content
