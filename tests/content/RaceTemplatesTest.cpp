/*
 * Builds the player cars, their explosion and the traffic cars from their templates, without
 * loading a race scene, and checks the parts and numbers the race code relies on. The fixture
 * registers the content, which makes the templates loadable by path, and gathers logged errors so
 * that a build that only complains in the log can fail too. Some tests go on to run frames and
 * watch the parts move, fade or disappear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/race/TrafficCarTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/CarCatalogue.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/TrafficCar.h"
#include "game/race/XPosChanger.h"
#include "platform/prefs/Prefs.h"

namespace {

class RaceTemplatesTest : public ::testing::Test {
protected:
    RaceTemplatesTest() {
        platform::Prefs::Install(nullptr);
        // The sink keeps a pointer to this fixture and stores errors alone; lower levels are
        // dropped.
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view message) {
            if (level == engine::Log::Level::Error) errors.emplace_back(message);
        });
        content::Register(engine);
    }
    // The sink has to go before the members do. The error list is destroyed ahead of the engine,
    // so a message logged while the engine shuts down would otherwise be written to a list that no
    // longer exists.
    ~RaceTemplatesTest() override { engine::Log::SetSink({}); }

    engine::Engine engine;
    std::vector<std::string> errors;
};

TEST_F(RaceTemplatesTest, EveryCatalogueCarBuildsAPlayerCarWithItsParts) {
    const auto catalogue = CarCatalogue::Cars();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // The last catalogue entry is the police car, which has a fixed path; the others are found
        // by their catalogue name. A car added after it would be looked up as the police car.
        const bool police = i + 1 == catalogue.size();
        const std::string path = police ? "Player/Police" : "Player/" + catalogue[i]->name;
        SCOPED_TRACE(path);
        engine::Object* object = engine::Instantiate(engine::Resources::LoadTemplate(path));
        ASSERT_NE(object, nullptr);
        const PlayerCarControl* car = object->GetComponent<PlayerCarControl>();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(object->Layer(), engine::Layers::Cars);
        EXPECT_TRUE(car->goTPP && car->goFPP && car->carBody && car->cameraHolder);
        ASSERT_TRUE(car->tppCollider && car->fppCollider);
        // The two views have separate colliders and exactly one of them is enabled at the start,
        // whichever view that is.
        EXPECT_NE(car->tppCollider.Get(), car->fppCollider.Get());
        EXPECT_NE(car->tppCollider->Enabled(), car->fppCollider->Enabled());
        EXPECT_TRUE(car->carCollider && car->carCollider->Enabled());

        ASSERT_GE(car->gears.size(), 2u);
        // The gears form one unbroken speed range: a gear starts at the speed where the one before
        // ends, and the last one ends at the car's top speed. The curve of a gear runs from 0 to 1
        // and so gives the share of that range already covered.
        for (std::size_t g = 0; g < car->gears.size(); ++g) {
            const Gear& gear = car->gears[g];
            EXPECT_GT(gear.maxVel, gear.minVel);
            EXPECT_GT(gear.timeToMax, 0.0f);
            EXPECT_FLOAT_EQ(gear.curve.Evaluate(0.0f), 0.0f);
            EXPECT_FLOAT_EQ(gear.curve.Evaluate(1.0f), 1.0f);
            if (g > 0) {
                EXPECT_FLOAT_EQ(gear.minVel, car->gears[g - 1].maxVel);
            }
        }
        EXPECT_FLOAT_EQ(car->maxSpeed, car->gears.back().maxVel);
        EXPECT_GT(car->brakeController.curve.Length(), 0);
        EXPECT_LT(car->brakeController.minVel, car->brakeController.maxVel);

        EXPECT_EQ(car->wheelObjs.size(), 2u);
        EXPECT_EQ(car->backWheels.size(), 2u);
        // A front wheel must not hang directly on the car's root, so that there is a parent in
        // between which can turn for steering.
        for (const auto& wheel : car->wheelObjs)
            EXPECT_TRUE(wheel && wheel->GetTransform().Parent() != &object->GetTransform())
                << "front wheels steer";
        EXPECT_TRUE(car->lightsBack && car->stopLights && car->smoke && car->leftSparcles &&
                    car->rightSparcles);
        EXPECT_FALSE(car->lightsBack->ActiveSelf());
        EXPECT_TRUE(car->glassRenderer && car->tachometerSpeed && car->tachometeMotorRotation);
        // Checked first because the paint is read from the first renderer. A new car wears the
        // first colour of its catalogue entry.
        ASSERT_FALSE(car->bodyRenderers.empty());
        EXPECT_EQ(car->bodyRenderers.front()->SharedMaterial()->GetColor("_Color"),
                  catalogue[i]->paintColors.front());
        // Both signal lights together mark the police car; on another car at least one must be
        // missing.
        EXPECT_EQ(police, car->singalRed && car->signalBlue);
        EXPECT_EQ(car->carName, catalogue[i]->displayName);
    }
    // One frame with the built cars in place lets errors from their first update reach the list as
    // well. The message reads the first error only when the check fails, so an empty list is not
    // accessed.
    engine.Step();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RaceTemplatesTest, TheHeadlightFlareLeansAgainstTheBodyTheCollidersRideOn) {
    engine::Object* object = engine::Instantiate(engine::Resources::LoadTemplate("Player/Police"));
    ASSERT_NE(object, nullptr);
    PlayerCarControl* car = object->GetComponent<PlayerCarControl>();
    engine.Step();
    ASSERT_TRUE(car->carCollider && car->lightsFront);
    EXPECT_EQ(car->carCollider->GetObject().Tag(), "Player");
    const XPosChanger* flare = car->lightsFront->GetComponent<XPosChanger>();
    ASSERT_NE(flare, nullptr);
    EXPECT_EQ(flare->xTarget.Get(), car->carBody.Get());
    // The body rolled as steering rolls it (the car itself held still); the flare leans the other way.
    car->SetEnabled(false);
    car->lightsFront->SetActive(true);
    car->carBody->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 4.0f});
    engine.Step();
    // An angle of -4 degrees may be read back as 356. The remainder by 360 brings it into the
    // range from -180 to 180, where 356 becomes -4.
    EXPECT_NEAR(std::remainder(car->lightsFront->GetTransform().LocalEulerAngles().z, 360.0f), -4.0f, 1e-3f);
}

TEST_F(RaceTemplatesTest, TheCarsExplosionBurstsAndClearsItselfAway) {
    engine::Object* object = engine::Instantiate(engine::Resources::LoadTemplate("Player/Police"));
    const PlayerCarControl* car = object->GetComponent<PlayerCarControl>();
    ASSERT_TRUE(car->explosive);
    engine::Object* first = engine::Instantiate(car->explosive);
    engine::Object* second = engine::Instantiate(car->explosive);
    ASSERT_TRUE(first && second);
    // The reference turns false once the object is destroyed. The plain pointer would not show
    // that and must not be used after the last frames are run.
    const engine::Ref<engine::Object> blast = first;
    EXPECT_FALSE(first->GetComponentsInChildren<engine::MeshRenderer>().empty());
    engine.Run(30);
    EXPECT_GT(first->GetTransform().LocalScale().x, 1.0f) << "it swells";
    const auto* fireball = first->GetComponentInChildren<engine::MeshRenderer>();
    EXPECT_LT(fireball->SharedMaterial()->GetColor("_Color").a, 0.9f) << "and fades";
    // Two blasts must not share a material, or fading one would fade the other with it.
    EXPECT_NE(fireball->SharedMaterial(),
              second->GetComponentInChildren<engine::MeshRenderer>()->SharedMaterial());
    // With the 30 frames above this makes 120 in all.
    engine.Run(90);
    EXPECT_FALSE(blast) << "gone after a second and a half";
}

TEST_F(RaceTemplatesTest, EveryTrafficKindBuildsATrafficCarOnTheCarsLayer) {
    const std::vector<engine::PrefabRef>& templates = content::TrafficCarTemplates();
    ASSERT_EQ(templates.size(), std::size(content::kTrafficKinds));
    for (std::size_t id = 0; id < templates.size(); ++id) {
        SCOPED_TRACE(content::kTrafficKinds[id]);
        // Loading by path has to give the same template as the list, whose order follows
        // kTrafficKinds.
        EXPECT_EQ(engine::Resources::LoadTemplate(content::TrafficCarPath(content::kTrafficKinds[id])),
                  templates[id]);
        engine::Object* object = engine::Instantiate(templates[id]);
        ASSERT_NE(object, nullptr);
        const TrafficCar* car = object->GetComponent<TrafficCar>();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(object->Tag(), "TrafficCar");
        EXPECT_EQ(object->Layer(), engine::Layers::Cars);
        ASSERT_TRUE(car->carCollider);
        // A car whose collider began higher would let the horizontal lane rays pass beneath it.
        EXPECT_LE(car->carCollider->WorldBounds().Min().y, 0.3f) << "the lane rays at 0.3 see it";
        EXPECT_GT(car->maxSpeed, 0.0f);
        EXPECT_TRUE(car->stopLight && car->shadowFront && car->shadowBack && car->frontLight);
        EXPECT_EQ(car->directionLightLeft.size(), 2u);
        EXPECT_EQ(car->directionLightRight.size(), 2u);
        EXPECT_FALSE(car->carBodys.empty());
    }
}

}  // namespace
