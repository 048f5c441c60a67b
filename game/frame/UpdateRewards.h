#pragma once
// Converts the car saves of the game's first version ("Car1".."Car7") into today's catalogue, once per
// installation: as many cars unlocked as the player owned, in catalogue order, every paint colour and decal
// owned, upgrades for cars that were upgraded, and one hard currency per old car. It marks the grant done
// ("updateRewarded") and destroys itself; the old saves are deleted only once the grant is stored.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class UpdateRewards : public engine::Component {
public:
    struct CarInfoToSave {
        int Index = 0;
        bool UnlockMaxSpeed = false;
        bool UnlockExtraLives = false;
    };

    std::vector<std::string> carNames{"Car1", "Car2", "Car3", "Car4", "Car5", "Car6", "Car7"};
    std::vector<CarInfoToSave> carsToSave;
    int carCount = 0;
    static inline bool s_UpdateChecked = false;

    // Writes a made-up owned old save into "Car1" and "Car2" (a developer's check of the grant).
    void FakeTest();

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;

private:
    engine::Routine Grant();
};
