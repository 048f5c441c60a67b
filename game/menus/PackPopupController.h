#pragma once
// The detail popup of the starter pack on offer: the car, its lives, cash, gold and bonus icons, and the buy
// button with the pack's price. While it is open the back key closes it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/menus/MenuController.h"

class StarterPack;

class PackPopupController : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<StarterPack> _StarterPack;
    engine::Ref<engine::SpriteRenderer> _CarIcon;
    engine::Ref<engine::TextMesh> _LifeAmount, _CashAmount, _CashAmountHard, _Price;
    engine::Ref<engine::Object> _ExtraLife, _NoAds, _DoubleCash, _WrongWay, _NearMiss, _Speeding;
    MenuController::EmptyDelegate previousBackAction;

    void Show();
    void Hide();
    void Buy();
    void SetBonuses(int livesAmount, bool noAds, bool doubleCash, bool wrongWay, bool nearMiss,
                    bool speeding);

    const engine::MethodTable& Methods() const override;

protected:
    void OnEnable() override;
};
