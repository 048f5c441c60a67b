#pragma once
// A scroll view whose drag can be stopped from outside: after StopDrag the next drag step ends the drag
// instead of scrolling; the next drag then begins normally.
#include "engine/ui/ScrollRect.h"

class StoppableScroll : public engine::ScrollRect {
public:
    bool dragStop = false;

    void StopDrag() { dragStop = true; }

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
};
