// The garage's showroom model: the race car's body, whose paint takes the saved decal's picture and the
// picture of a decal being browsed, and the decals' pictures themselves.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/render/Images.h"
#include "game/data/CarCatalogue.h"
#include "game/menus/ShopRig.h"
#include "game/menus/garage/GarageCar.h"
#include "game/menus/garage/GarageController.h"

namespace {

// The alpha of a decal picture at a point of the flank: u along the car from its tail, v up from the ground.
int AlphaAt(const engine::Texture& image, float u, float v) {
    // The clamp handles u = 1, which would land one column past the end.
    const int column = std::min(static_cast<int>(u * static_cast<float>(image.width)), image.width - 1);
    // Rows count from the top while v counts from the ground, hence the flip: in a picture 100
    // high, v = 0.25 reads row 75, and v = 0 gives 100, clamped to 99.
    const int row =
        std::min(static_cast<int>((1.0f - v) * static_cast<float>(image.height)), image.height - 1);
    // Pixels take four bytes each, with alpha as the last.
    return image.pixels[static_cast<std::size_t>((row * image.width + column) * 4 + 3)];
}

// Adds to the shop rig a garage opened on a chosen decal, and a way to read which decal the car's
// paint carries.
class GarageShowroomTest : public shoptest::ShopRig {
protected:
    GarageController& Open(int decal, int tint) {
        // Launch comes first because the next line already uses the engine. The decal and tint are
        // saved before the garage component exists, so it starts from the saved choice, and the
        // two frames let it set up its car before a test looks at it.
        Launch();
        content::Register(*engine);
        CarInfo& car = CarsData::carsInfo[0];
        car.decal = decal;
        car.decalColor = tint;
        car.Save();
        engine::Object& pane = engine::CreateObject("Garage");
        GarageController& garage = pane.AddComponent<GarageController>();
        garage.carsObject = &engine::CreateObject("Cars");
        Frames(2);
        return garage;
    }
    static std::string DecalOnShow(const GarageController& garage) {
        const engine::Material* paint = garage.selectedCar->renderer->GetMaterial();
        // A missing material or texture yields an empty name, so a comparison fails with a
        // readable message instead of a crash.
        const auto texture = paint ? paint->GetTexture("_DecalTex") : nullptr;
        return texture ? texture->name : std::string();
    }
};

TEST_F(GarageShowroomTest, TheShowroomCarShowsTheSavedDecalAndPreviewsTheOneBrowsed) {
    GarageController& garage = Open(0, 3);
    // The lines below dereference both pointers, so the test stops here if either is missing.
    ASSERT_TRUE(garage.selectedCar && garage.selectedCar->renderer);
    const engine::Mesh& paint = *garage.selectedCar->renderer->GetMesh();
    EXPECT_EQ(paint.uvs.size(), paint.vertices.size()) << "the decal needs the paint's texture coordinates";
    const auto& decals = CarsData::instance->cars[0]->decals;
    EXPECT_EQ(DecalOnShow(garage), decals[0].DecalTexture);
    // Tint 3 was saved by Open, so the paint must carry entry 3 of the decal colours.
    EXPECT_EQ(garage.selectedCar->renderer->GetMaterial()->GetColor("_DecalColor"),
              engine::Color(CarsData::instance->decalsColors[3]));

    garage.ShowDecals();
    // Steps from the saved decal 0 to decal 1. Nothing is bought, so the saved choice remains 0
    // and is what ShowUpgrade must bring back.
    garage.NextDecal();
    EXPECT_EQ(DecalOnShow(garage), decals[1].DecalTexture) << "a decal not owned is previewed on the car";
    garage.ShowUpgrade();
    EXPECT_EQ(DecalOnShow(garage), decals[0].DecalTexture) << "leaving the tab puts the car's own back";
    garage.NextCar();
    // Open changed only car 0, so the second car is expected with its own first decal.
    EXPECT_EQ(DecalOnShow(garage), CarsData::instance->cars[1]->decals[0].DecalTexture);
}

TEST(GarageDecalsTest, EveryDecalHasAPictureOnTheFlanksOnlyAndAnIcon) {
    // Clearing first means that the pictures found below come from this registration and not from
    // an earlier test.
    engine::Images::Clear();
    engine::Engine engine;
    content::Register(engine);
    for (const Decal& decal : CarCatalogue::Decals()) {
        SCOPED_TRACE(decal.DecalTexture);
        const auto picture = engine::Images::Find(decal.DecalTexture);
        ASSERT_TRUE(picture);
        // AlphaAt indexes the pixels from width and height without checking the buffer, so the
        // size is settled first.
        ASSERT_EQ(picture->pixels.size(), static_cast<std::size_t>(picture->width * picture->height * 4));
        int covered = 0;
        for (float u = 0.0f; u < 1.0f; u += 0.01f) {
            // Above the belt line lie the bonnet, boot and roof, which would smear the picture.
            for (float v = 0.56f; v < 1.0f; v += 0.02f)
                ASSERT_EQ(AlphaAt(*picture, u, v), 0) << "at " << u << ", " << v;
            // This band yields roughly 1900 samples, 19 rows of about 100, and only fully opaque
            // ones count. More than 40 is a low bar, about 2%, that even a sparse design can meet.
            // The strip between 0.52 and 0.56 is left untested on either side.
            for (float v = 0.14f; v < 0.52f; v += 0.02f)
                covered += AlphaAt(*picture, u, v) == 255;
        }
        EXPECT_GT(covered, 40) << "the flank shows the decal";
        const auto icon = engine::Images::Find(decal.DecalIcon);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width, icon->height);
    }
}

}  // namespace
