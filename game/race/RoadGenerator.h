#pragma once
// The endless road: four of the scene's road blocks lie end to end along +x; when the player's car enters
// the nearest, it leaves the chain and a randomly chosen free block is appended at the far end, never two
// crossings in a row while the blocks allow it. The blocks are widened by the location's line width.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/race/RoadBlock.h"

class RoadGenerator : public engine::Component {
public:
    // Road blocks are authored for lanes this wide.
    static constexpr float kAuthoredLineWidth = 3.78f;

    // Set in the scene: at least five blocks, and a free one that is no crossing whenever the last of the
    // chain is a crossing.
    std::vector<engine::Ref<RoadBlock>> roadBlocks;
    // The chain, nearest first.
    engine::Ref<RoadBlock> block1;
    engine::Ref<RoadBlock> block2;
    engine::Ref<RoadBlock> block3;
    engine::Ref<RoadBlock> block4;

    void SetStartBlocks();
    // Moves the chain on when the car entered one of its blocks: that block and any before it (their triggers
    // were missed) leave the chain and as many free blocks are appended. False when nothing moved.
    bool SwitchRoadBlocks(RoadBlock& block);

protected:
    void Start() override;

private:
    // The chain's block after `last`: uniformly among the free blocks that may follow it, preferring any that
    // keep crossings apart; null when no block is free.
    RoadBlock* PickNext(const std::vector<RoadBlock*>& taken, const RoadBlock* last) const;
    std::vector<RoadBlock*> Chain() const;
    // Moves the chain on by one; false when no free block was there to append.
    bool SwitchFirst();
    static void PlaceAfter(RoadBlock& block, const RoadBlock& before);
};
