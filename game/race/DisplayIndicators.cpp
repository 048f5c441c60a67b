/*
 * Writes the player's speed, distance and gear as zero-padded text and switches the speed lamps,
 * after the frame's other updates. Without a race or a car the display keeps its last state.
 */
#include "game/race/DisplayIndicators.h"

#include <cmath>
#include <cstddef>

#include "game/race/CarMath.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"

// The sign is added after padding and does not count as a digit: for three digits 7.4 gives 007
// and -7.6 gives -008.
std::string DisplayIndicators::Digits(float value, int digits) {
    const long long rounded = std::llround(value);
    std::string text = std::to_string(rounded < 0 ? -rounded : rounded);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return rounded < 0 ? "-" + text : text;
}

std::string DisplayIndicators::GroupedDigits(float value) {
    std::string text = Digits(value, 5);
    // Padding to five digits guarantees room for this position: 1234.6 becomes 01235, then 01 235.
    text.insert(text.size() - 3, 1, ' ');
    return text;
}

void DisplayIndicators::LateUpdate() {
    GameController* race = GameController::instance;
    if (!race || !race->playerObj) return;
    const PlayerCarControl& car = *race->playerObj;
    if (_Speed) _Speed->text = Digits(car.currentSpeed, 3);
    if (_Distance) _Distance->text = GroupedDigits(race->distanceTravelled);
    if (_Gear) _Gear->text = Digits(static_cast<float>(car.GetCurrentGear()), 1);
    const int lit = CarMath::RoundToEven(static_cast<float>(_Count) * car.SpeedRatio());
    for (std::size_t i = 0; i < _SpeedIndicator.size(); ++i)
        if (_SpeedIndicator[i]) _SpeedIndicator[i]->SetEnabled(lit >= static_cast<int>(i));
}
