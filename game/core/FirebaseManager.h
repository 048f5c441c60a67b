#pragma once
// The app-services SDK's start-up check: the loader runs this routine to its end before it loads the menu.
// The SDK is otherwise unused; the check has no time-out.
#include "engine/core/Routine.h"

namespace Zarn {

class FirebaseManager {
public:
    static engine::Routine InitCoroutine();

    // True once a check answered "available" and the SDK's default app was taken.
    static bool IsAppReady() { return appReady; }
    static void ResetForTests() { appReady = false; }

private:
    static inline bool appReady = false;
};

}  // namespace Zarn
