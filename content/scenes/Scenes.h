#pragma once
// Builders of the seven scenes, called by the scene manager when a scene loads.
namespace content {

void BuildStartScene();
void BuildMainMenu();
void BuildLoaderScene();
// location: Global::SceneType (suburbs 0, desert 1, snow 2, night_city 3).
void BuildRaceScene(int location);

}  // namespace content
