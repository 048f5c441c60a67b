/*
 * Activate looks up the new tab first, then moves the selector, recolours both texts and records
 * the index.
 */
#include "game/menus/widgets/Tabs.h"

#include "engine/core/Log.h"

namespace {

engine::TextMesh* TabAt(const std::vector<engine::Ref<engine::TextMesh>>& tabs, int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return nullptr;
    return tabs[static_cast<std::size_t>(index)].Get();
}

}  // namespace

void Tabs::Activate(int index) {
    // _LastActive starts at 0, so Activate(0) does nothing at first: the scene must already show
    // that tab as active.
    if (index == _LastActive) return;
    engine::TextMesh* next = TabAt(_TabTexts, index);
    // Leaves before anything has changed, so the current tab stays highlighted.
    if (!next) {
        engine::Log::Error("Tabs on " + GetObject().Name() + ": no tab " + std::to_string(index));
        return;
    }
    if (engine::Object* selector = _Selector.Get())
        selector->GetTransform().SetPosition(next->GetTransform().Position());
    if (engine::TextMesh* last = TabAt(_TabTexts, _LastActive)) last->color = _InactiveTabColor;
    next->color = _ActiveTabColor;
    _LastActive = index;
}
