/*
 * Visits every slot, so the flag shown before is hidden in the same pass.
 */
#include "game/menus/widgets/FlagToggle.h"

void FlagToggle::SetFlag(int flag) {
    bool anyShown = false;
    for (int i = 0; i < static_cast<int>(_Flags.size()); ++i) {
        const bool shown = i == flag;
        if (engine::Object* f = _Flags[static_cast<std::size_t>(i)].Get()) {
            f->SetActive(shown);
            // Counts only a live flag object: an empty slot leaves the background hidden.
            anyShown = anyShown || shown;
        }
    }
    if (engine::Object* background = _backgroundFlag.Get()) background->SetActive(anyShown);
}
