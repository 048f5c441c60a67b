/*
 * Beat is called by its name in the method table, on the repeating timer that runs while enabled.
 */
#include "game/menus/widgets/HeartBit.h"

#include "engine/anim/Tween.h"

void HeartBit::Beat() {
    engine::Tween::PunchScale(GetObject(), _ScaleMod, _Time);
}

const engine::MethodTable& HeartBit::Methods() const {
    static const auto table = engine::MethodTable::Of<HeartBit>({{"Beat", &HeartBit::Beat}});
    return table;
}
