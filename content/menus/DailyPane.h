#pragma once
// The daily bonus pane's row of seven day buttons, each with its reward, its day number and its caption.
#include "engine/core/Object.h"

namespace content {

void BuildDailyPane(engine::Object& pane);

}  // namespace content
