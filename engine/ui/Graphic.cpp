/*
 * Lists the live graphics for drawing, leaving out those being destroyed, inactive or disabled.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/ui/LiveList.h"

namespace engine {

Graphic::Graphic() {
    LiveList<Graphic>::Add(this);
}

std::vector<Graphic*> Graphic::Active() {
    std::vector<Graphic*> active;
    for (Graphic* g : LiveList<Graphic>::Live())
        if (!g->IsDestroying() && g->IsActiveAndEnabled()) active.push_back(g);
    return active;
}

std::vector<Graphic*> Graphic::WorldInDrawOrder() {
    std::vector<Graphic*> world;
    for (Graphic* g : Active())
        if (!g->OnCanvas()) world.push_back(g);
    // Active returns creation order and the stable sort keeps it among equal sorting orders, so of
    // two such graphics the newer draws on top.
    std::stable_sort(world.begin(), world.end(),
                     [](const Graphic* a, const Graphic* b) { return a->sortingOrder < b->sortingOrder; });
    return world;
}

}  // namespace engine
