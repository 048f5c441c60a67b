#pragma once
#include "engine/core/Prefab.h"

namespace content {

// The age window: a hidden panel with the prompt, the date choices and an error line.
engine::PrefabRef AgeTagCanvas();

}  // namespace content
