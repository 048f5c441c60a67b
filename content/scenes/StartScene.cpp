#include "content/scenes/Scenes.h"
#include "content/scenes/Spinners.h"
#include "content/sounds/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "game/data/CarCatalogue.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/Loader.h"

namespace content {

namespace {

// The managers that live for the whole run; each keeps itself across scene changes.
void AddPersistentManagers() {
    engine::Object& catalogue = engine::CreateObject("CarsData");
    CarCatalogue::Author(catalogue.AddComponent<CarsData>());
    engine::CreateObject("TSVManager").AddComponent<TSVManager>();
    AddSoundManager();
}

}  // namespace

void BuildStartScene() {
    AddPersistentManagers();
    engine::Object& loaderObject = engine::CreateObject("Loader");
    Loader& loader = loaderObject.AddComponent<Loader>();
    loader.wheelObject = &AddSpinner(loaderObject);
    loader.adLoadTimeout = 5.0f;
}

}  // namespace content
