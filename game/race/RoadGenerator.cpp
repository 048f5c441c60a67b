/*
 * Keeps a chain of four blocks ahead of the car by recycling those that have left it. Start lays
 * the first chain and scales the blocks to the lane width; afterwards RoadBlock's trigger drives
 * SwitchRoadBlocks, which calls SwitchFirst once for each block to be dropped. PickNext makes the
 * random choice for both the first chain and later additions.
 */
#include "game/race/RoadGenerator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"

void RoadGenerator::Start() {
    SetStartBlocks();
}

std::vector<RoadBlock*> RoadGenerator::Chain() const {
    std::vector<RoadBlock*> chain;
    for (const auto* link : {&block1, &block2, &block3, &block4})
        if (RoadBlock* block = link->Get()) chain.push_back(block);
    return chain;
}

RoadBlock* RoadGenerator::PickNext(const std::vector<RoadBlock*>& taken, const RoadBlock* last) const {
    std::vector<RoadBlock*> free;
    std::vector<RoadBlock*> apart;
    for (const auto& ref : roadBlocks) {
        RoadBlock* block = ref.Get();
        if (!block || std::find(taken.begin(), taken.end(), block) != taken.end()) continue;
        // A block listed twice is counted once, so that it gets no better odds than the others.
        if (std::find(free.begin(), free.end(), block) != free.end()) continue;
        free.push_back(block);
        if (!(last && last->crossRoad && block->crossRoad)) apart.push_back(block);
    }
    // Drawing among the blocks that qualify is the same as drawing until one qualifies, without the risk of
    // drawing for ever; two crossings in a row beat a road that ends.
    const std::vector<RoadBlock*>& pool = apart.empty() ? free : apart;
    if (pool.empty()) return nullptr;
    // The index relies on the integer Range leaving out its upper bound.
    return pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

void RoadGenerator::PlaceAfter(RoadBlock& block, const RoadBlock& before) {
    const glm::vec3 at = before.GetTransform().Position();
    // Positions are treated as block centres, so half of each length lies between them: a 40 long
    // block at x = 100 followed by a 60 long one puts the new centre at 150, with the edges
    // meeting at 120.
    block.GetTransform().SetPosition({at.x + (before.GetSize() + block.GetSize()) * 0.5f, at.y, at.z});
}

void RoadGenerator::SetStartBlocks() {
    std::vector<RoadBlock*> chain;
    for (int i = 0; i < 4; ++i) {
        RoadBlock* next = PickNext(chain, chain.empty() ? nullptr : chain.back());
        if (!next) break;
        if (chain.empty())
            next->GetTransform().SetPosition(glm::vec3(0.0f));
        else
            PlaceAfter(*next, *chain.back());
        next->switching = false;
        chain.push_back(next);
    }
    // Missing blocks become null links at the tail, and SwitchFirst refuses to move while block4
    // is null.
    chain.resize(4, nullptr);
    block1 = chain[0];
    block2 = chain[1];
    block3 = chain[2];
    block4 = chain[3];
    if (!block4) engine::Log::Error("RoadGenerator: fewer than four road blocks, the road cannot go on");

    const TSVManager* tables = TSVManager::instance.Get();
    const float lineWidth = tables ? tables->LineWidth(Global::sceneType) : kAuthoredLineWidth;
    for (const auto& ref : roadBlocks) {
        if (RoadBlock* block = ref.Get()) {
            engine::Transform& transform = block->GetTransform();
            glm::vec3 scale = transform.LocalScale();
            // The factor multiplies the present scale, so another call would widen the blocks
            // again. Only local z changes, which leaves the x lengths used above valid for blocks
            // that are not turned.
            scale.z *= lineWidth / kAuthoredLineWidth;
            transform.SetLocalScale(scale);
        }
    }
}

bool RoadGenerator::SwitchFirst() {
    RoadBlock* last = block4.Get();
    if (!last) return false;
    // The whole chain counts as taken, including the block about to leave, so that the road under
    // the car is not moved to the far end in this step. Everything that can fail comes before the
    // first change to the links.
    RoadBlock* next = PickNext(Chain(), last);
    if (!next) {
        engine::Log::Error("RoadGenerator: no free road block to append");
        return false;
    }
    next->switching = false;
    PlaceAfter(*next, *last);
    if (RoadBlock* leaving = block1.Get()) leaving->switching = true;
    block1 = block2;
    block2 = block3;
    block3 = block4;
    block4 = next;
    return true;
}

bool RoadGenerator::SwitchRoadBlocks(RoadBlock& block) {
    const std::vector<RoadBlock*> chain = Chain();
    const auto at = std::find(chain.begin(), chain.end(), &block);
    if (at == chain.end()) return false;
    // Entering the third block gives an index of 2 and so 3 steps: the two blocks before it leave
    // as well.
    const auto steps = at - chain.begin() + 1;
    for (auto step = 0; step < steps; ++step)
        if (!SwitchFirst()) return false;
    return true;
}
