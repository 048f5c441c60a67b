#pragma once
// The car catalogue: the authored car definitions (in garage order once the car table has reordered them, the
// daily race's police car last), the decals, and the saved state of every car but the police car.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/race/BreakController.h"
#include "game/race/Gear.h"

class CarInfo;

// One decal a car can wear: the picture painted on the body, its button icon and its price.
struct Decal {
    std::string DecalTexture;
    std::string DecalIcon;
    int Price = 0;
};

class CarsData : public engine::Component {
public:
    // One car definition, as authored. Slots of the catalogue share definitions by reference.
    struct CarData {
        // Name of the car's picture (daily-bonus buttons, starter-pack offers).
        std::string carSprite;
        // One bought-flag per paint colour and per decal in the car's saved state.
        std::vector<glm::vec4> paintColors;
        std::vector<glm::vec4> specularColors;
        std::vector<int> decalsOrder;
        std::vector<Decal> decals;
        std::vector<int> upgradeCounts = std::vector<int>(3);
        std::vector<int> upgradePrice = std::vector<int>(3);
        // Gear and brake templates the race copies; their speeds and times come from the steering table.
        std::vector<Gear> gears;
        BreakController brakeController;
        // Turning speed of the police car in the daily race; player cars turn by the steering table.
        float turnSpeed = 0.0f;
        // Soft-currency price; the car table's car_price replaces it when the catalogue is ordered.
        int price = 0;
        // Key of the saved state and name of the race template ("Player/" + name).
        std::string name;
        std::string displayName = "Zuvarad T500";
        float rotTimeLR = 0.15f, rotTimeF = 0.25f, rotTimeB = 0.1f;
        float maxRotLR = 2.0f;
        float maxCarRot = 4.0f;
        float maxRotFB = 2.0f;
        float rotTimeLR_FPP = 1.0f, rotTimeF_FPP = 1.0f, rotTimeB_FPP = 1.0f, maxRotLR_FPP = 1.0f,
              maxRotFB_FPP = 1.0f;
        int maxSpeed = 0, braking = 0, steering = 0;
    };

    static inline engine::Ref<CarsData> instance;

    // Set in the scene.
    std::vector<std::shared_ptr<CarData>> cars;
    std::vector<Decal> Decals;
    std::vector<glm::vec4> decalsColors;

    // Saved state per slot, every car but the last (the police car has none).
    static std::vector<CarInfo> carsInfo;
    static inline bool _Initialized = false;

    // Finish action of the car table: orders the catalogue by it and loads every car's saved state.
    void GenerateCarArray();
    void ReorderCarsData();
    // Finish action of CarRotation.txt: the body-tilt values of every slot, police car included.
    void UpdateCarBodyRotations();
    void FillDecals();
    void BlendDecals();

    static bool IsInitialized() { return _Initialized; }
    static bool HasAll();
    // Highest slot whose car is (not) owned; -1 when there is none.
    static int HighestUnlocked();
    static int HighestNotUnlocked();
    static int NextNotUnlocked();
    static int OwnedCarsCount();

    // The slot that shows `car`, -1 when none does.
    int SlotOf(const CarData& car) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

#include "game/data/CarInfo.h"
