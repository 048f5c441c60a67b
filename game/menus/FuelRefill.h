#pragma once
// One step of the fuel refill timer, worked out from the energy table, the stored capacity level and the
// stored time of the last refill step. The menu and the result window run the same steps on the same key.
//
// A step fires once a whole interval of the player's level has passed and adds that level's fuel per
// interval passed. The stored time moves on by whole intervals only, so time beyond them counts towards the
// next step; levels beyond the table read its last row.
#include <string>

#include "game/frame/DateTimeText.h"

class TSVManager;

class FuelRefill {
public:
    struct Step {
        // Store this as the last refill time ("" = leave it).
        std::string storeTime;
        // A refill step fired: add fuel (may be 0 with a broken table).
        bool refilled = false;
        int fuel = 0;
        // Otherwise the time left until the next step, "mm:ss" (minutes may run to three digits).
        std::string countdown;
    };

    static Step Next(const TSVManager& tables, int capacityLevel, const std::string& lastRefillTime,
                     DateTimeText::LocalTime now);
    // "09:05" for 545 s, "10:05" for 605 s, "100:00" for 6000 s.
    static std::string Countdown(long long remainingSeconds);
};
