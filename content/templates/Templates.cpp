/*
 * Registers the age window's prefab under its resource path and has the race, garage car and decal
 * code register their own content.
 */
#include "content/templates/Templates.h"

#include "content/menus/GarageCars.h"
#include "content/menus/GarageDecals.h"
#include "content/race/RaceTemplates.h"
#include "content/templates/AgeTagCanvas.h"
#include "engine/core/Resources.h"

namespace content {

void RegisterTemplates() {
    engine::Resources::RegisterTemplate("AgeTagCanvas", AgeTagCanvas());
    RegisterRaceTemplates();
    RegisterGarageCars();
    RegisterDecalImages();
}

}  // namespace content
