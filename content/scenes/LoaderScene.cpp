/*
 * Builds the loading scene: one root whose LoaderScene component is handed the wheel of the
 * spinner made under it.
 */
#include "game/frame/LoaderScene.h"

#include "content/scenes/Scenes.h"
#include "content/scenes/Spinners.h"
#include "engine/core/Engine.h"

namespace content {

void BuildLoaderScene() {
    engine::Object& root = engine::CreateObject("LoaderScene");
    LoaderScene& loader = root.AddComponent<LoaderScene>();
    loader.wheelObject = &AddSpinner(root);
}

}  // namespace content
