#pragma once
// Everything an editor would hold for the game: registers its scenes (by name and build index) and its
// object templates (by resource path) with the engine.
namespace engine {
class Engine;
}

namespace content {

void Register(engine::Engine& engine);

// The race scenes, by location.
inline constexpr const char* kRaceScenes[] = {"Hawaii_Final", "Desert", "Snow_bis", "Hawaii_night"};

}  // namespace content
