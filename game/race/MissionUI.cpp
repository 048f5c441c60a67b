/*
 * Both Set overloads end in SetProgess, and parts not set in the scene are skipped.
 */
#include "game/race/MissionUI.h"

#include "game/race/CarMath.h"

void MissionUI::Set(const std::string& name, int condition, int value, const std::string& sp2) {
    if (!sp2.empty() && _Sprite) _Sprite->sprite = sp2;
    if (_Name) _Name->text = name;
    // The order swaps here: Set takes the condition first, SetProgess the value.
    SetProgess(value, condition);
}

void MissionUI::Set(const std::string& name, float condition, float value, const std::string& sp2) {
    Set(name, CarMath::RoundToEven(condition), CarMath::RoundToEven(value), sp2);
}

void MissionUI::SetProgess(int value, int condition) {
    if (_Progress) _Progress->text = std::to_string(value) + "/" + std::to_string(condition);
    // 3/3 and 4/3 show the tick, 2/3 hides it.
    if (_Tick) _Tick->SetActive(value >= condition);
}
