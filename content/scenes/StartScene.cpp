#include "content/ads/AdPageView.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/Spinners.h"
#include "content/sounds/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "game/data/CarCatalogue.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/Loader.h"
#include "game/frame/UpdateRewards.h"
#include "game/menus/ShopManager.h"
#include "game/race/input/TouchManager.h"

namespace content {

namespace {

// The managers that live for the whole run; each keeps itself across scene changes.
// The menus' interface camera with the single-finger dispatcher: touches are ray-cast on its layer.
engine::Camera& AddInterfaceCamera() {
    engine::Object& object = engine::CreateObject("InterfaceCamera");
    object.SetLayer(engine::Layers::NameToLayer("UI"));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);
    camera.SetDepth(10.0f);
    // An overlay: it draws only the interface layer over whatever the scene's own cameras show.
    camera.SetClear(engine::Camera::ClearFlags::Depth);
    camera.SetCullingMask(engine::LayerMask::Of(engine::Layers::UI));
    object.AddComponent<TouchManager>();
    return camera;
}

void AddPersistentManagers() {
    engine::Object& catalogue = engine::CreateObject("CarsData");
    CarCatalogue::Author(catalogue.AddComponent<CarsData>());
    engine::CreateObject("TSVManager").AddComponent<TSVManager>();
    engine::CreateObject("ShopManager").AddComponent<ShopManager>()._CurrencyIcons = {"icon_cash",
                                                                                      "icon_gold"};
    AddSoundManager();
    engine::CreateObject("UpdateRewards").AddComponent<UpdateRewards>();
    AdPageView::Create();
}

}  // namespace

void BuildStartScene() {
    AddPersistentManagers();
    engine::Object& loaderObject = engine::CreateObject("Loader");
    Loader& loader = loaderObject.AddComponent<Loader>();
    loader.wheelObject = &AddSpinner(loaderObject);
    loader.adLoadTimeout = 5.0f;
    loader.interfaceCamera = &AddInterfaceCamera();
}

}  // namespace content
