#pragma once
// The card that opens from the player's own leaderboard row: the signed-in player's name and the
// statistics stored over all races. While it is open the menu's back action closes it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"
#include "game/menus/EmptyDelegate.h"

class PlayerProfile : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::TextMesh> _Nickname, _OneWayScore, _TwoWayScore, _TimeScore, _TotalDistance,
        _HighestSpeed, _HighestNearMiss, _FavouriteCar, _TotalCrashes;

    bool _Initialized = false;
    // The menu's back action from before the card opened.
    EmptyDelegate backAction;

    // Opens the card (its object is already active) and fills it after this frame.
    void ShowProfile();
    // The back action while the card is open.
    void HideProfile();

    // One decimal, as the card shows distances and speeds.
    static std::string OneDecimal(float value);

    const engine::MethodTable& Methods() const override;

private:
    engine::Routine FillTexts();
    void Initialize();
};
