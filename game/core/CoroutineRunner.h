#pragma once
// A hidden persistent object on which routines can run for code that owns no component of its own.
#include "game/core/Singleton.h"

namespace Zarn {

class CoroutineRunner {
public:
    class CoroutineRunnerBridge;

    // Made on first use as the object "CoroutineRunnerBridge"; none once it has been destroyed.
    static CoroutineRunnerBridge* Bridge();
};

class CoroutineRunner::CoroutineRunnerBridge : public Singleton<CoroutineRunner::CoroutineRunnerBridge> {};

}  // namespace Zarn
