/*
 * StopDrag only raises a flag; the next OnDrag reads it and ends the drag.
 */
#include "game/menus/widgets/StoppableScroll.h"

void StoppableScroll::OnBeginDrag(engine::PointerEvent& event) {
    // Drops a stop requested before this drag began.
    dragStop = false;
    ScrollRect::OnBeginDrag(event);
}

void StoppableScroll::OnDrag(engine::PointerEvent& event) {
    if (!dragStop) {
        ScrollRect::OnDrag(event);
        return;
    }
    event.dragging = false;
    OnEndDrag(event);
}
