/*
 * Builds the car and decal definitions from a fixed table in code. Author fills a CarsData with
 * them: Cars turns each table row into a definition with float paints, derived highlights and,
 * except for the last row, the full decal list. Positions matter throughout, because the balance
 * tables pick cars by index and saved states refer to paints and decals by index.
 */
#include "game/data/CarCatalogue.h"

#include <cstdint>
#include <string>

namespace CarCatalogue {

namespace {

// Unpacks 0xRRGGBB into opaque floats from 0 to 1: 0xc8102e gives 200/255, 16/255 and 46/255,
// about 0.78, 0.06 and 0.18.
glm::vec4 Rgb(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// The highlight of a paint: the colour lifted halfway to white.
glm::vec4 Specular(const glm::vec4& paint) {
    // A channel of 0 becomes 0.5 and a channel of 1 stays 1, so black paint still gets a grey
    // highlight.
    return {0.5f + paint.r * 0.5f, 0.5f + paint.g * 0.5f, 0.5f + paint.b * 0.5f, 1.0f};
}

struct Authored {
    const char* name;
    const char* displayName;
    // The count fixes where decal flags start in a car's saved text: six paints fill fields 15 to
    // 20, so decals begin at 21. Changing the count shifts them in existing saves.
    std::vector<std::uint32_t> paint;
};

// Garage order. Six paints per car, as many as the car table prices; the police car has its livery only.
const std::vector<Authored>& AuthoredCars() {
    static const std::vector<Authored> cars = {
        {"zuvarad_t500", "Zuvarad T500", {0xc8102e, 0xf2f2f2, 0x1c1c1c, 0x0057b8, 0xffc72c, 0x2e8540}},
        {"pellix_kestrel", "Pellix Kestrel", {0x1f4e79, 0xe8e8e8, 0x2b2b2b, 0xb22222, 0xff8c00, 0x6a0dad}},
        {"ostrel_sable", "Ostrel Sable", {0x3b3b3b, 0xfafafa, 0x8b0000, 0x006994, 0xc0c0c0, 0xdaa520}},
        {"varnak_drifter", "Varnak Drifter", {0xff6600, 0x111111, 0xffffff, 0x00a86b, 0x4169e1, 0xdc143c}},
        {"brisko_tundra", "Brisko Tundra", {0x556b2f, 0xf5f5dc, 0x2f4f4f, 0x8b4513, 0xcd5c5c, 0x4682b4}},
        {"calder_meridian", "Calder Meridian", {0x002147, 0xeeeeee, 0x800020, 0x708090, 0xd4af37, 0x228b22}},
        {"hexa_rallye_r2", "Hexa Rallye R2", {0x0033a0, 0xffffff, 0xffd100, 0xe4002b, 0x000000, 0x00b2a9}},
        {"dunmore_stallion",
         "Dunmore Stallion",
         {0xb5121b, 0x0a0a0a, 0xf8f8ff, 0x1e90ff, 0xffa500, 0x7cfc00}},
        {"kovel_aurora_gt", "Kovel Aurora GT", {0x4b0082, 0xe6e6fa, 0x191970, 0xff1493, 0x40e0d0, 0xc0c0c0}},
        {"ryswick_falcon_s",
         "Ryswick Falcon S",
         {0xa9a9a9, 0xffffff, 0x000080, 0xff4500, 0x32cd32, 0xffd700}},
        {"tamsin_vortex", "Tamsin Vortex", {0x00ced1, 0x101010, 0xfffafa, 0xff00ff, 0xff6347, 0x9acd32}},
        {"orlov_tempest_rs",
         "Orlov Tempest RS",
         {0x8b0000, 0x1a1a1a, 0xf0f0f0, 0x00008b, 0xb8860b, 0x2f4f4f}},
        {"zenith_phantom_x",
         "Zenith Phantom X",
         {0x0b0b0b, 0xdcdcdc, 0x4b0082, 0xb22222, 0x00bfff, 0xffbf00}},
        {"kolvo_k1_prototype",
         "Kolvo K1 Prototype",
         {0xffd700, 0x000000, 0xffffff, 0xe10600, 0x0047ab, 0x39ff14}},
        {"police_interceptor", "Police Interceptor", {0x101820}},
    };
    return cars;
}

}  // namespace

// A save stores the chosen decal and the bought flags by position in this list, so add new entries
// at the end; position 0 is the one a new car owns.
std::vector<Decal> Decals() {
    return {
        {"Decals/stripes", "DecalIcons/stripes", 0},
        {"Decals/flames", "DecalIcons/flames", 300},
        {"Decals/racing_number", "DecalIcons/racing_number", 500},
        {"Decals/checker", "DecalIcons/checker", 800},
    };
}

std::vector<glm::vec4> DecalColors() {
    return {Rgb(0xffffff), Rgb(0x000000), Rgb(0xe10600), Rgb(0xffd100), Rgb(0x0057b8), Rgb(0x2e8540)};
}

// Makes new definitions on every call, so the reordering and pricing CarsData does later never
// alter the authored table.
std::vector<std::shared_ptr<CarsData::CarData>> Cars() {
    const std::vector<Decal> decals = Decals();
    const std::vector<Authored>& authored = AuthoredCars();
    std::vector<std::shared_ptr<CarsData::CarData>> cars;
    for (std::size_t i = 0; i < authored.size(); ++i) {
        auto car = std::make_shared<CarsData::CarData>();
        car->name = authored[i].name;
        car->displayName = authored[i].displayName;
        car->carSprite = std::string("Cars/") + authored[i].name;
        for (std::uint32_t rgb : authored[i].paint) {
            car->paintColors.push_back(Rgb(rgb));
            car->specularColors.push_back(Specular(car->paintColors.back()));
        }
        // The police car is recognised by being last, so a new car has to go in before it.
        const bool police = i + 1 == authored.size();
        if (police) {
            car->turnSpeed = 15.0f;
        } else {
            // Gives the order 0, 1, 2, 3, from which CarsData::FillDecals can rebuild the same
            // list.
            for (std::size_t d = 0; d < decals.size(); ++d)
                car->decalsOrder.push_back(static_cast<int>(d));
            car->decals = decals;
        }
        cars.push_back(std::move(car));
    }
    return cars;
}

// Belongs before CarsData::GenerateCarArray: the reordering there reads car indices against this
// authored order, and calling this later would discard the prices it set.
void Author(CarsData& catalogue) {
    catalogue.cars = Cars();
    catalogue.Decals = Decals();
    catalogue.decalsColors = DecalColors();
}

}  // namespace CarCatalogue
