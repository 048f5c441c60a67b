#pragma once
// The loading spinner: turns an object by -45 degrees about z every 0.1 seconds for as long as the routine
// runs (it ends with the object that runs it).
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

engine::Routine SpinWheel(engine::Ref<engine::Object> wheel);
