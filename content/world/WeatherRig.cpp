/*
 * Builds a prefab whose root holds a WeatherController and whose two children each carry one
 * emitter, rain or snow. Both children start inactive and are listed with the controller by
 * pointer, so showing the weather is a matter of activating the children in one list.
 */
#include "content/world/WeatherRig.h"

#include "content/race/RaceLook.h"
#include "engine/gl/WeatherEmitter.h"
#include "game/race/WeatherController.h"

namespace content {

engine::PrefabRef WeatherRigTemplate() {
    return engine::MakePrefab("WeatherRig", [](engine::Object& rig) {
        auto& weather = rig.AddComponent<WeatherController>();
        for (const auto kind :
             {engine::gl::WeatherEmitter::Kind::Rain, engine::gl::WeatherEmitter::Kind::Snow}) {
            const bool rain = kind == engine::gl::WeatherEmitter::Kind::Rain;
            engine::Object& fall = Child(rig, rain ? "Rain" : "Snow");
            auto& emitter = fall.AddComponent<engine::gl::WeatherEmitter>();
            emitter.kind = kind;
            emitter.intensity = rain ? 0.8f : 0.7f;
            fall.SetActive(false);
            (rain ? weather._rainObjs : weather._snowObjs).push_back(&fall);
        }
    });
}

}  // namespace content
