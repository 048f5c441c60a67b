/*
 * Puts the car definitions into the order given by the balance tables, applies their prices and
 * body rotations, and loads the player's saved state for each car but the last. GenerateCarArray
 * does the ordering and loading; the ownership queries at the end then read only the static
 * carsInfo, so they reflect the cars as last loaded or changed in memory, not the stored texts. An
 * index into carsInfo is the same slot as in cars.
 */
#include "game/data/CarsData.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/TSVManager.h"

std::vector<CarInfo> CarsData::carsInfo;

void CarsData::Awake() {
    instance = this;
    engine::DontDestroyOnLoad(GetObject());
}

void CarsData::OnDestroy() {
    // An older catalogue destroyed after a newer one has registered must not clear the newer one's
    // registration.
    if (instance.Get() == this) instance.Reset();
}

void CarsData::GenerateCarArray() {
    // Ordering comes first because CarInfo::Load depends on its results: the price decides whether
    // an unsaved car is owned, and the slot selects its bonus row.
    ReorderCarsData();
    carsInfo.clear();
    // Leaves out the last car, the police car. Writing i + 1 < size rather than i < size - 1 keeps
    // an empty list from wrapping round to a huge unsigned bound.
    for (std::size_t i = 0; i + 1 < cars.size(); ++i)
        carsInfo.push_back(CarInfo::Load(*cars[i]));
    _Initialized = true;
}

void CarsData::ReorderCarsData() {
    if (!TSVManager::instance) {
        engine::Log::Error("car catalogue: no balance tables to order the cars by");
        return;
    }
    const TSVManager& tables = *TSVManager::instance;
    const int count = static_cast<int>(cars.size());
    // The colours belong to the slot, not to the definition, and a definition can move into a slot that a
    // later step still reads: take every slot's authored colours before any is reassigned.
    std::vector<std::vector<glm::vec4>> paint(cars.size());
    std::vector<std::vector<glm::vec4>> specular(cars.size());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        paint[i] = cars[i]->paintColors;
        specular[i] = cars[i]->specularColors;
    }
    std::vector<std::shared_ptr<CarData>> ordered(cars.size());
    for (int slot = 0; slot < count; ++slot) {
        int model = tables.GetCarModel(slot);
        if (model < 0 || model >= count) {
            engine::Log::Error(tables._CarsFileName + ": row " + std::to_string(slot) +
                               ", column car_model: '" + std::to_string(model) +
                               "' names no car; the slot keeps its own car");
            model = slot;
        }
        // If row 0 names model 2, slot 0 gets the third definition but keeps the first slot's
        // colours. Slot 2 later takes its own colours from the copy, since cars[2] has already
        // been repainted.
        ordered[slot] = cars[model];
        ordered[slot]->paintColors = paint[slot];
        ordered[slot]->specularColors = specular[slot];
    }
    for (int slot = 0; slot < count; ++slot)
        ordered[slot]->price = tables.GetCarPrice(slot);
    cars = std::move(ordered);
}

// Reads table rows by current position and stores the values in the definitions, so it has to
// follow any reordering.
void CarsData::UpdateCarBodyRotations() {
    if (!TSVManager::instance) return;
    const TSVManager& tables = *TSVManager::instance;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const int slot = static_cast<int>(i);
        CarData& car = *cars[i];
        car.rotTimeLR = tables.RotationTimeLR(slot);
        car.rotTimeF = tables.RotationTimeFront(slot);
        car.rotTimeB = tables.RotationTimeBack(slot);
        car.maxRotLR = tables.MaxRotationLR(slot);
        car.maxRotFB = tables.MaxRotationFB(slot);
        car.rotTimeLR_FPP = tables.RotationTimeLR_FPP(slot);
        car.rotTimeF_FPP = tables.RotationTimeFront_FPP(slot);
        car.rotTimeB_FPP = tables.RotationTimeBack_FPP(slot);
        car.maxRotLR_FPP = tables.MaxRotationLR_FPP(slot);
        car.maxRotFB_FPP = tables.MaxRotationFB_FPP(slot);
    }
}

void CarsData::FillDecals() {
    for (const auto& car : cars) {
        car->decals.clear();
        for (int index : car->decalsOrder) {
            if (index >= 0 && index < static_cast<int>(Decals.size())) {
                car->decals.push_back(Decals[index]);
            } else {
                engine::Log::Error("car catalogue: " + car->name + " names decal " + std::to_string(index) +
                                   ", which does not exist");
            }
        }
    }
}

void CarsData::BlendDecals() {
    for (glm::vec4& colour : decalsColors)
        colour.a = 0.5f;
}

// Compares addresses, not names: a copy of a definition yields -1.
int CarsData::SlotOf(const CarData& car) const {
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (cars[i].get() == &car) return static_cast<int>(i);
    }
    return -1;
}

// Also true while carsInfo is empty, as before GenerateCarArray has run.
bool CarsData::HasAll() {
    for (const CarInfo& info : carsInfo) {
        if (!info.available) return false;
    }
    return true;
}

int CarsData::HighestUnlocked() {
    for (int i = static_cast<int>(carsInfo.size()) - 1; i >= 0; --i) {
        if (carsInfo[i].available) return i;
    }
    return -1;
}

int CarsData::HighestNotUnlocked() {
    for (int i = static_cast<int>(carsInfo.size()) - 1; i >= 0; --i) {
        if (!carsInfo[i].available) return i;
    }
    return -1;
}

// Prefers the slot just above the highest owned car, and falls back to the highest gap once the
// top car is owned. Of four cars, owning 0 and 2 gives 3; owning 0, 2 and 3 gives 1; owning all
// gives -1.
int CarsData::NextNotUnlocked() {
    const int highest = HighestUnlocked();
    return highest < static_cast<int>(carsInfo.size()) - 1 ? highest + 1 : HighestNotUnlocked();
}

int CarsData::OwnedCarsCount() {
    int owned = 0;
    for (const CarInfo& info : carsInfo)
        owned += info.available ? 1 : 0;
    return owned;
}
