/*
 * Turns a car's numbers into icon states, skipping any widget the scene leaves unset.
 */
#include "game/menus/garage/Extras.h"

#include <string>

void Extras::Show(const CarInfo& car) {
    if (_LifeAmount) _LifeAmount->text = std::to_string(car.totalLives) + "x";
    if (_Life) {
        _Life->SetActive(car.totalLives > 0);
        _Life->SetColor(car.totalLives > 1);
    }
    // A multiplier of exactly 1.0 changes nothing, so it counts as no bonus.
    if (_NearMiss) _NearMiss->SetActive(car.nearMissBonus > 1.0f);
    if (_Speeding) _Speeding->SetActive(car.speedingBonus > 1.0f);
    if (_WrongWay) _WrongWay->SetActive(car.wrongWayBonus > 1.0f);
}
