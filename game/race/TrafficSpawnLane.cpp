#include "game/race/TrafficSpawnLane.h"

#include <vector>

#include "engine/core/Random.h"

namespace {

// A uniform pick among the lanes that are neither `a` nor `b`; -1 when none is left. Drawing from what is
// allowed, instead of drawing again until a lane fits, ends on a one- or two-lane road too.
int AnyLaneBut(int laneCount, int a, int b) {
    std::vector<int> allowed;
    for (int lane = 0; lane < laneCount; ++lane) {
        if (lane != a && lane != b) allowed.push_back(lane);
    }
    if (allowed.empty()) return -1;
    return allowed[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(allowed.size())))];
}

}  // namespace

int TrafficSpawnLane::Pick(int playerTrack, int lastTrackIndex, int laneCount) {
    if (laneCount <= 0) return -1;
    if (playerTrack == lastTrackIndex || playerTrack < 0) {
        const int lane = AnyLaneBut(laneCount, lastTrackIndex, lastTrackIndex);
        // A single lane is taken again rather than spawning nothing.
        return lane >= 0 ? lane : 0;
    }
    if (engine::Random::Range(0, 100) < 50) return playerTrack;
    const int lane = AnyLaneBut(laneCount, playerTrack, lastTrackIndex);
    // Two lanes, the player's and the last one: the player's lane is the one that is not the last.
    return lane >= 0 ? lane : playerTrack;
}
