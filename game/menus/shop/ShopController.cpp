/*
 * Sets the ribbons and button layouts once at start from the shop table, then applies the sold
 * covers from the stored flags every frame. Covers are only switched on here, never off.
 */
#include "game/menus/shop/ShopController.h"

#include "engine/core/Object.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

void Cover(engine::Ref<engine::Object>& blend, engine::Ref<engine::TextMesh>& text, const std::string& sold) {
    if (blend) blend->SetActive(true);
    if (text) text->text = sold;
}

}  // namespace

void ShopController::Start() {
    const TSVManager* tables = TSVManager::instance.Get();
    // Without the tables the ribbons stay as they are, but Update still marks the purchases.
    if (tables == nullptr) return;
    for (std::size_t i = 0; i < _Flags.size(); ++i) {
        const int label = tables->LabelID(static_cast<int>(i));
        if (FlagToggle* flag = _Flags[i].Get()) flag->SetFlag(label);
        // Ribbons and buttons are paired by index; the button list may be shorter or have gaps.
        if (i < buttons.size() && buttons[i]) buttons[i]->SetTextPosition(label != FlagToggle::NONE);
    }
    MarkPurchases();
}

void ShopController::Update() {
    MarkPurchases();
}

void ShopController::MarkPurchases() {
    const auto& prefs = platform::Prefs::Current();
    const std::string sold = Zarn::Localization::LocalizationManager::GetText("shop_sold");
    // The combined product includes the other two, so its flag alone covers all three.
    if (prefs.GetInt(Keys::doubleMoneyNoAds, 0) == 1) {
        Cover(blendNoAds, txtNoAds, sold);
        Cover(blendDoubleMoney, txtDouble, sold);
        Cover(blendNoAdsDoubleMoney, txtNoAdsDouble, sold);
        return;
    }
    // Owning one half also closes the combined offer. With both single flags set, its cover is
    // applied twice to the same effect.
    if (prefs.GetInt(Keys::noAds, 0) == 1) {
        Cover(blendNoAds, txtNoAds, sold);
        Cover(blendNoAdsDoubleMoney, txtNoAdsDouble, sold);
    }
    if (prefs.GetInt(Keys::doubleMoney, 0) == 1) {
        Cover(blendDoubleMoney, txtDouble, sold);
        Cover(blendNoAdsDoubleMoney, txtNoAdsDouble, sold);
    }
}
