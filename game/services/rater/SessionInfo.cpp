/*
 * Keeps this run's two counters from zero and asks Global for the launch count.
 */
#include "game/services/rater/SessionInfo.h"

#include "game/frame/Global.h"

int SessionInfo::GameCounter = 0;
int SessionInfo::GameCounterForAd = 0;

int SessionInfo::Session() {
    return Global::SessionsCount();
}
