#pragma once
// What the player has done to one car, stored as one ";"-separated text under the car's name: owned,
// upgrade levels, paint, decals, bonus multipliers, lives and extra time. Decimals are written and read with
// "." whatever the device language, so a save survives a change of language.
#include <string>
#include <vector>

#include "game/data/CarsData.h"

class CarInfo {
public:
    static constexpr char CAR_INFO_SEPARATOR = ';';

    std::string name;
    int color = 0;
    int decal = 0;
    int decalColor = 0;
    int speed = 0;
    int steer = 0;
    int brake = 0;
    int races = 0;
    int lives = 0;
    // Lives in a one-way or two-way race: 1 + extra lives.
    int totalLives = 0;
    int extraTime = 0;
    // Multipliers; 1 means no bonus.
    float nearMissBonus = 0.0f;
    float speedingBonus = 0.0f;
    float wrongWayBonus = 0.0f;
    float displayDuration = 0.0f;
    std::vector<bool> colors;
    std::vector<bool> decals;
    bool available = false;

    CarInfo() = default;

    // The stored state of the car, or its defaults when nothing is stored. A text with fewer fields than
    // written today keeps what it has; the missing fields take the defaults. Writes nothing.
    static CarInfo Load(const CarsData::CarData& carData);
    // Owned per the stored text (field "available" above 0) or free (price 0).
    static bool IsAvailable(const CarsData::CarData& carData);
    void Save() const;
    std::string ToSaveText() const;

private:
    // The defaults of a car never saved: owned when free, colour and decal 0 bought, one life, and the bonus
    // multipliers of the car's own row in the car table.
    static CarInfo Defaults(const CarsData::CarData& carData);
};
