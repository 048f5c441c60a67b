/*
 * Registers the object templates and then seven scenes with the engine: build indices 0 to 2 are
 * written out, and the race scenes follow at 3 plus their location, so location 2 gets 5.
 */
#include "content/Content.h"

#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "engine/core/Engine.h"

namespace content {

void Register(engine::Engine& engine) {
    RegisterTemplates();
    engine::SceneManager& scenes = engine.Scenes();
    scenes.Register("start", 0, BuildStartScene);
    scenes.Register("MainMenu", 1, BuildMainMenu);
    scenes.Register("loader_scene", 2, BuildLoaderScene);
    for (int location = 0; location < 4; ++location)
        scenes.Register(kRaceScenes[location], 3 + location, [location] { BuildRaceScene(location); });
}

}  // namespace content
