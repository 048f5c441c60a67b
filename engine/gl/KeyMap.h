#pragma once
// The desktop keys the game knows, from SDL's key codes (layout-aware: the key that types "c" is C).
#include "engine/input/KeyCode.h"

namespace engine::gl {

// KeyCode::None for a key the game has no use for.
KeyCode FromSdlKey(int sdlKey);

}  // namespace engine::gl
