/*
 * Lists each widget on construction; Active filters that list afresh on every call, skipping
 * widgets being destroyed or not enabled.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/LiveList.h"

namespace engine {

Widget::Widget() {
    LiveList<Widget>::Add(this);
}

std::vector<Widget*> Widget::Active() {
    std::vector<Widget*> active;
    for (Widget* w : LiveList<Widget>::Live())
        if (!w->IsDestroying() && w->IsActiveAndEnabled()) active.push_back(w);
    return active;
}

}  // namespace engine
