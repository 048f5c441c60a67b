/*
 * Checks how the car catalogue is put into table order and how each car's state is saved and read
 * back. The fixture places the catalogue and a parsed car table on one object; GenerateCarArray
 * then reorders the cars, sets their prices and fills the static carsInfo, so tests call it before
 * looking at any state. A car's state is one text of fields split by semicolons, stored in the
 * preferences under the car's name. A number that is unreadable or out of range gives way to the
 * car's default.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/core/Engine.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"

namespace {

using Car = CarsData::CarData;

// Four authored cars, the last the police car; each slot's paint tells which slot it was authored for.
class CarsDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list and the flag are static and still hold what the previous test left.
        CarsData::carsInfo.clear();
        CarsData::_Initialized = false;
        for (int slot = 0; slot < 4; ++slot) {
            auto car = std::make_shared<Car>();
            car->name = "car" + std::to_string(slot);
            // Paint holds the slot number and specular the slot number plus 10, so colours from
            // the wrong car or the wrong list show up as a wrong value.
            car->paintColors = {glm::vec4(static_cast<float>(slot)), glm::vec4(0.5f), glm::vec4(1.0f)};
            car->specularColors = {glm::vec4(static_cast<float>(slot) + 10.0f)};
            car->decals = {Decal{"a", "a", 0}, Decal{"b", "b", 100}};
            catalogue.cars.push_back(car);
        }
        // A row gives slot, car model, price and near-miss score. Slots 1 and 2 name each other's
        // model, so "1, 2, 900, 2" puts the car authored third into slot 1 at a price of 900.
        SetCarTable({"0\t0\t0\t1.5", "1\t2\t900\t2", "2\t1\t1200\t1.25", "3\t3\t0\t1"});
    }

    void SetCarTable(const std::vector<std::string>& rows) {
        // Two lines come before the column names, and each row gets a speeding score of 1 added at
        // its end.
        std::string text = "cars\nnotes\nslot\tcar_model\tcar_price\tnear_miss_score\tspeeding_score\n";
        for (const std::string& row : rows)
            text += row + "\t1\n";
        ASSERT_TRUE(TSVManager::ParseTable("motorcycles.txt", text, tables._CarsData));
    }

    datatest::TempFolders folders;
    // The order of these members matters: the object needs a live engine, and the components need
    // the object.
    engine::Engine engine;
    engine::Object& object = engine::CreateObject("Data");
    CarsData& catalogue = object.AddComponent<CarsData>();
    TSVManager& tables = object.AddComponent<TSVManager>();
};

TEST_F(CarsDataTest, TheCarTableOrdersTheCatalogueAndTheColoursStayWithTheirSlot) {
    // A copy of the pointers from before the reordering, to tell which authored car ends up in
    // which slot.
    const std::vector<std::shared_ptr<Car>> authored = catalogue.cars;
    catalogue.GenerateCarArray();
    EXPECT_EQ(catalogue.cars[1], authored[2]);
    EXPECT_EQ(catalogue.cars[2], authored[1]);
    for (int slot = 0; slot < 4; ++slot) {
        // The cars have moved but the colours have not: the car authored third now sits in slot 1
        // and carries paint 1, not its original 2.
        EXPECT_EQ(catalogue.cars[slot]->paintColors[0].x, static_cast<float>(slot)) << "slot " << slot;
        EXPECT_EQ(catalogue.cars[slot]->specularColors[0].x, static_cast<float>(slot) + 10.0f)
            << "slot " << slot;
    }
    EXPECT_EQ(catalogue.cars[1]->price, 900);
    EXPECT_EQ(catalogue.cars[2]->price, 1200);
    ASSERT_EQ(CarsData::carsInfo.size(), 3u) << "the police car has no saved state";
    EXPECT_TRUE(CarsData::IsInitialized());
}

TEST_F(CarsDataTest, AFreshInstallOwnsTheFreeCarsWithEachCarsOwnDefaults) {
    catalogue.GenerateCarArray();
    const std::vector<CarInfo>& info = CarsData::carsInfo;
    // Owned because its table price is 0, while the next two cost 900 and 1200.
    EXPECT_TRUE(info[0].available);
    EXPECT_FALSE(info[1].available);
    EXPECT_FALSE(info[2].available);
    for (const CarInfo& car : info) {
        EXPECT_EQ(car.colors, (std::vector<bool>{true, false, false}));
        EXPECT_EQ(car.decals, (std::vector<bool>{true, false}));
        EXPECT_EQ(car.totalLives, 1);
        EXPECT_EQ(car.speedingBonus, 1.0f);
    }
    // Bonuses come from the loaded car's own row, not from the car selected in the garage.
    EXPECT_EQ(info[0].nearMissBonus, 1.5f);
    EXPECT_EQ(info[1].nearMissBonus, 2.0f);
    EXPECT_EQ(info[2].nearMissBonus, 1.25f);
    // Slot 0 is owned and slots 1 and 2 are locked, so the highest locked is 2 and the next one to
    // unlock is 1. The police car in slot 3 has no entry and does not count.
    EXPECT_EQ(CarsData::HighestUnlocked(), 0);
    EXPECT_EQ(CarsData::HighestNotUnlocked(), 2);
    EXPECT_EQ(CarsData::NextNotUnlocked(), 1);
    EXPECT_EQ(CarsData::OwnedCarsCount(), 1);
    EXPECT_FALSE(CarsData::HasAll());
}

TEST_F(CarsDataTest, ASavedCarReadsBackEveryFieldWithPointDecimals) {
    catalogue.GenerateCarArray();
    // A copy, so the edits below reach the preferences through Save without changing carsInfo.
    CarInfo car = CarsData::carsInfo[1];
    car.color = 2;
    car.decal = 1;
    car.decalColor = 4;
    car.speed = 3;
    car.steer = 1;
    car.brake = 2;
    car.races = 17;
    car.lives = 2;
    car.totalLives = 3;
    car.extraTime = 1;
    car.nearMissBonus = 1.25f;
    car.speedingBonus = 0.1f;
    car.wrongWayBonus = 12.34567f;
    car.displayDuration = 48.5f;
    car.colors = {true, false, true};
    car.decals = {false, true};
    car.available = true;
    car.Save();
    EXPECT_EQ(car.name, "car2") << "slot 1 shows the car authored third";
    // Counted from 0, fields 0 to 9 are whole numbers from color to extraTime, 10 to 12 the
    // bonuses, 13 the owned flag and 14 the display duration. After them come three colour flags
    // and two decal flags, so the number of fields depends on the car.
    EXPECT_EQ(platform::Prefs::Current().GetString("car2"),
              "2;1;4;3;1;2;17;2;3;1;1.25;0.1;12.34567;1;48.5;1;0;1;0;1");
    // Comparing the texts covers every saved field at once, without listing them again.
    EXPECT_EQ(CarInfo::Load(*catalogue.cars[1]).ToSaveText(), car.ToSaveText());
}

TEST_F(CarsDataTest, StoredTextsAreReadFieldByField) {
    // Slot 1 has a table near-miss score of 2, and no text below stores a 2 in field 10, so an
    // expected 2.0 means that the default was used. For lives the default is 1: an empty field, 0
    // and -4 all give 1, while a stored 4 stays 4.
    const struct {
        const char* text;
        bool loadedOwned;
        bool reportedOwned;
        std::vector<bool> colors;
        int color;
        int totalLives;
        float nearMissBonus;
    } cases[] = {
        // Field 13 is 2: Load wants exactly 1, IsAvailable anything above 0.
        {"0;0;0;0;0;0;0;0;1;0;1;1;1;2;0;1;0;0;1;0", false, true, {true, false, false}, 0, 1, 1.0f},
        // Ends after field 14: no flag is bought.
        {"1;0;0;0;0;0;0;0;1;0;1;1;1;1;0", true, true, {false, false, false}, 1, 1, 1.0f},
        // An older, shorter text: what is there, and the car's defaults for the rest.
        {"2;1;0;3", false, false, {true, false, false}, 2, 1, 2.0f},
        // Unreadable fields keep the car's defaults; the comma is no decimal mark in a save.
        {"x;0;0;0;0;0;0;0;;0;1,5;1;1;1;0;1;1;1;1;1", true, true, {true, true, true}, 0, 1, 2.0f},
        // Out of range: a colour the car does not have, no life at all, a bonus that would make the score
        // infinite.
        {"7;0;0;0;0;0;0;0;0;0;3e38;1;1;1;0;1;1;1;1;1", true, true, {true, true, true}, 0, 1, 2.0f},
        {"2;0;0;0;0;0;0;0;-4;0;-1;1;1;1;0;1;1;1;1;1", true, true, {true, true, true}, 2, 1, 2.0f},
        {"1;0;0;0;0;0;0;0;4;0;2.5;1;1;1;0;1;1;1;1;1", true, true, {true, true, true}, 1, 4, 2.5f},
    };
    catalogue.GenerateCarArray();
    for (const auto& c : cases) {
        // Every case overwrites the same key, so no case sees the text of another.
        platform::Prefs::Current().SetString(catalogue.cars[1]->name, c.text);
        const CarInfo loaded = CarInfo::Load(*catalogue.cars[1]);
        EXPECT_EQ(loaded.available, c.loadedOwned) << c.text;
        EXPECT_EQ(CarInfo::IsAvailable(*catalogue.cars[1]), c.reportedOwned) << c.text;
        EXPECT_EQ(loaded.colors, c.colors) << c.text;
        EXPECT_EQ(loaded.color, c.color) << c.text;
        EXPECT_EQ(loaded.totalLives, c.totalLives) << c.text;
        EXPECT_EQ(loaded.nearMissBonus, c.nearMissBonus) << c.text;
    }
}

TEST_F(CarsDataTest, ACarModelOutsideTheCatalogueKeepsTheSlotsOwnCar) {
    // Four cars allow models 0 to 3, so 7 cannot be placed and slot 1 keeps the car authored for
    // it.
    SetCarTable({"0\t0\t0\t1", "1\t7\t900\t1", "2\t2\t1200\t1", "3\t3\t0\t1"});
    const std::vector<std::shared_ptr<Car>> authored = catalogue.cars;
    // The capture must be in place before the catalogue is generated, since the complaint about
    // the column is logged during that call.
    datatest::LogCapture log;
    catalogue.GenerateCarArray();
    EXPECT_EQ(catalogue.cars[1], authored[1]);
    EXPECT_TRUE(log.Mentions("column car_model: '7'"));
}

}  // namespace
