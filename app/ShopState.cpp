// The shop's field of a menu script's `state` line: "sold", the permanent products the shop pane marks as
// bought, by purchase type name.
#include <string>

#include "app/ScriptState.h"
#include "engine/core/Engine.h"
#include "game/menus/shop/ShopController.h"

namespace {

std::string Sold() {
    const ShopController* shop = engine::FindObjectOfType<ShopController>(true);
    std::string list = "[";
    if (shop != nullptr) {
        const std::pair<const char*, const engine::Ref<engine::Object>*> covers[] = {
            {"NoAds", &shop->blendNoAds},
            {"DoubleMoney", &shop->blendDoubleMoney},
            {"DoubleMoneyNoAds", &shop->blendNoAdsDoubleMoney}};
        for (const auto& [name, cover] : covers) {
            if (!cover->Get() || !cover->Get()->ActiveSelf()) continue;
            if (list.size() > 1) list += ",";
            list += ScriptState::Text(name);
        }
    }
    return list + "]";
}

const ScriptStateField sold("sold", Sold);

}  // namespace
