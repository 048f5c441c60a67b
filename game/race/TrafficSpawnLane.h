#pragma once
// Which lane the traffic generator tries first: about half of the cars go to the player's own lane, the rest
// spread evenly over the other lanes, and never two cars in a row into the same lane when another exists.
class TrafficSpawnLane {
public:
    // A lane index in 0..laneCount-1 drawn with engine::Random; -1 when there is no lane. playerTrack and
    // lastTrackIndex may be -1 (between lanes, nothing spawned yet).
    static int Pick(int playerTrack, int lastTrackIndex, int laneCount);
};
