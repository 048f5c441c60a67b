#pragma once
// One store product's button in the shop pane: its store price, optionally its reward amount, and on release
// the purchase (nothing while the rating window is open).
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"
#include "game/menus/ShopManager.h"
#include "game/menus/widgets/Button.h"

class ShopButton : public Button {
public:
    // Set in the scene.
    ShopManager::PurchaseType purchaseType = ShopManager::Hard1;
    engine::Ref<engine::TextMesh> priceText;
    engine::Ref<engine::TextMesh> purchaseText;
    // Local x with a ribbon (x) and without (y).
    glm::vec2 posTextFlagOnOff{0.0f};
    glm::vec2 posIconFlagOnOff{0.0f};
    engine::Ref<engine::Object> Icon;

    // Takes the purchase type of that member name ("Hard2", "NoAds"), then refreshes the texts; another
    // name only refreshes them.
    void RefreshButton(const std::string& name);
    void RefreshTexts();
    void SetTextPosition(bool flagOn);

    void OnTouchUp() override;

protected:
    void OnEnable() override;
};
