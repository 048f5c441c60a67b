/*
 * Runs the plugin's start step once, guarded by a static flag.
 */
#include "game/services/legacy/GameServices.h"

void GameServices::Init() {
    if (initialized) return;
    GPSAndroid::Init();
    initialized = true;
}
