#pragma once
// The loading wheel every loading view shows.
#include "engine/core/Object.h"

namespace content {

engine::Object& AddSpinner(engine::Object& parent);

}  // namespace content
