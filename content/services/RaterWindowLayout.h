#pragma once
// The rating window as the scene lays it out: the question, the feedback form and the thanks panel with
// the reward, in the interface layer. Its controls work while the window blocks the menu's buttons.
#include "engine/core/Object.h"

namespace content {

engine::Object& BuildRaterWindow(engine::Object& parent);

}  // namespace content
