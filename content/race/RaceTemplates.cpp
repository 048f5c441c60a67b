/*
 * Runs the three template registrars in turn, so setting up a race takes one call.
 */
#include "content/race/RaceTemplates.h"

#include "content/race/PlayerCarTemplates.h"
#include "content/race/RaceImages.h"
#include "content/race/TrafficCarTemplates.h"

namespace content {

void RegisterRaceTemplates() {
    RegisterPlayerCars();
    RegisterTrafficCars();
    RegisterRaceImages();
}

}  // namespace content
