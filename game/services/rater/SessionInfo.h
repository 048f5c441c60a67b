#pragma once
// What the app-rating prompt knows about this run of the app.
class SessionInfo {
public:
    // Races started since the app was launched, restarts included.
    static int GameCounter;
    static int GameCounterForAd;
    // The stored launch count.
    static int Session();
};
