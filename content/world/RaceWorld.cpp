#include "content/world/RaceWorld.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "content/race/FollowCamera.h"
#include "content/world/CameraRig.h"
#include "content/world/RoadBlocks.h"
#include "content/world/Sky.h"
#include "content/world/WeatherRig.h"
#include "engine/core/Engine.h"
#include "game/race/CurveWorldManager.h"
#include "game/race/CurvedWorldController.h"
#include "game/race/FloatingOrigin.h"
#include "game/race/LinesController.h"

namespace content {

namespace {

// The bender lives across scenes: the first race makes it, later ones find it.
void EnsureWorldBender() {
    if (CurveWorldManager::Instance()) return;
    engine::Object& bender = engine::CreateObject("CurvedWorld");
    bender.AddComponent<CurvedWorldController>();
    bender.AddComponent<CurveWorldManager>();
}

void Hide(engine::Transform& parent, std::string_view name) {
    for (engine::Transform* child : parent.Children())
        if (child->GetObject().Name() == name) child->GetObject().SetActive(false);
}

// The lane markers, from the smallest z up, and the stand-in look of the road they stand on switched off:
// the road blocks draw the asphalt, the lines and the barriers now.
void TakeOverLanes(const GameController& race) {
    std::vector<engine::Object*> markers;
    for (const GameController::Track& track : race.tracks)
        for (const auto* line : {&track.leftLine, &track.rightLine})
            if (engine::Object* marker = line->Get();
                marker && std::find(markers.begin(), markers.end(), marker) == markers.end())
                markers.push_back(marker);
    if (markers.empty()) return;
    std::sort(markers.begin(), markers.end(), [](const engine::Object* a, const engine::Object* b) {
        return a->GetTransform().Position().z < b->GetTransform().Position().z;
    });
    for (engine::Object* marker : markers)
        Hide(marker->GetTransform(), "Paint");
    engine::Transform* road = markers.front()->GetTransform().Parent();
    if (!road) return;
    auto& lines = road->GetObject().AddComponent<LinesController>();
    for (engine::Object* marker : markers)
        lines._Lines.push_back(marker);
    for (const char* name : {"Ground", "Asphalt", "Props"})
        Hide(*road, name);
    for (engine::Transform* child : road->Children())
        if (child->GetObject().CompareTag("Barrier")) Hide(*child, "Rail");
}

}  // namespace

void BuildRaceWorld(int location, GameController& race) {
    location = std::clamp(location, 0, 3);
    EnsureWorldBender();
    BuildRoadBlocks(location);
    TakeOverLanes(race);
    // A long ride moves the world back toward the origin now and then, where positions keep their precision.
    race.GetObject().AddComponent<FloatingOrigin>();
    BuildSky(location);
    if (!race.weatherPrefab) race.weatherPrefab = WeatherRigTemplate();
    if (engine::Object* camera = engine::FindWithTag("MainCamera"))
        BuildCameraRig(*camera, camera->GetComponent<FollowCamera>());
}

}  // namespace content
