#pragma once
// The shop pane: one button per store product, a ribbon per shop-table row, and the "SOLD" covers of the
// three permanent products, kept in step with the stored flags every frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"
#include "game/menus/shop/ShopButton.h"
#include "game/menus/widgets/FlagToggle.h"

class ShopController : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<ShopButton> buttonNoAds, buttonDoubleMoney, buttonNoAdsDoubleMoney;
    engine::Ref<engine::Object> blendNoAds, blendDoubleMoney, blendNoAdsDoubleMoney;
    engine::Ref<engine::TextMesh> txtNoAds, txtDouble, txtNoAdsDouble;
    // By shop-table row.
    std::vector<engine::Ref<ShopButton>> buttons;
    std::vector<engine::Ref<FlagToggle>> _Flags;

    // Marks the bought permanent products from the stored flags.
    void MarkPurchases();

protected:
    void Start() override;
    void Update() override;
};
