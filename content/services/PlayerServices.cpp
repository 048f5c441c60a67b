#include "content/services/PlayerServices.h"

#include "content/services/RaterWindowLayout.h"
#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"
#include "game/services/GPSManager.h"
#include "game/services/TimeManager.h"
#include "game/services/rater/RaterManager.h"

namespace content {

void AddPlayerServices() {
    engine::CreateObject("GPSManager").AddComponent<GPSManager>();
    engine::CreateObject("TimeManager").AddComponent<TimeManager>();
    // The window is the manager's child, so it is kept with it; the manager finds it when it wakes.
    engine::Object& holder = engine::CreateObject("RaterManager");
    holder.SetLayer(engine::Layers::UI);
    holder.SetActive(false);
    RaterManager& manager = holder.AddComponent<RaterManager>();
    engine::Object& window = BuildRaterWindow(holder);
    window.SetActive(false);
    manager.raterWindow = &window;
    holder.SetActive(true);
}

}  // namespace content
