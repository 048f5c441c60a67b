/*
 * Supplies the text of each preference key as a compile-time constant nested in Global. Global.h
 * declares the nested class and includes this header at its end, so including either one first
 * yields the complete type, with the include guards ending the cycle. A constant can be renamed
 * with its uses, but changing its string cuts the game off from values players have already
 * stored.
 */
#pragma once
// The registry of stored-preference key names, one constant per key, named as its key. Two constants are
// named apart from their keys: timeOffest holds "timeOffset" and resetTime holds "timeToReset". stage,
// currentWeek and lastWeek are prefixes: a stage number or a leaderboard index (0 to 2) completes the key.
#include "game/frame/Global.h"

class Global::PrefKeyNames {
public:
    // Fuel and economy.
    static constexpr const char* fuel = "fuel";
    // Global::SetFuelCapacity takes a level, not an amount of fuel; MaxGasSize turns the level
    // into the tank size.
    static constexpr const char* fuelCapacity = "fuelCapacity";
    static constexpr const char* unlimitedGas = "unlimitedGas";
    static constexpr const char* timeToRefill = "timeToRefill";
    static constexpr const char* lastRefillTime = "lastRefillTime";
    static constexpr const char* adSlider = "adSlider";
    // Global::noAds is a separate flag in memory; this is only the text of a key.
    static constexpr const char* noAds = "noAds";
    static constexpr const char* doubleMoney = "doubleMoney";
    static constexpr const char* doubleMoneyNoAds = "doubleMoneyNoAds";
    static constexpr const char* lastPackId = "lastPackId";
    static constexpr const char* shownPackId = "shownPackId";
    static constexpr const char* packHideDate = "packHideDate";
    static constexpr const char* dailyLastDate = "dailyLastDate";
    static constexpr const char* dailyRewardCount = "dailyRewardCount";
    static constexpr const char* dailyComboCount = "dailyComboCount";

    // Progress and statistics.
    static constexpr const char* sessionsCount = "sessionsCount";
    static constexpr const char* racesPlayed = "racesPlayed";
    // Loader::Start calls Global::SetLastActivity on each boot, and that method never moves the
    // stored time backwards.
    static constexpr const char* lastActivity = "lastActivity";
    static constexpr const char* storyProgress = "storyProgress";
    static constexpr const char* MenuTutorialProgress = "MenuTutorialProgress";
    // Build the full key in a std::string. This is a char pointer, so stage + 3 compiles but only
    // moves the pointer and gives "ge", while std::string(stage) + std::to_string(3) gives
    // "stage3".
    static constexpr const char* stage = "stage";
    // Global::UpdateScore and AddToScore are overloaded for int and float, so the argument's type
    // picks the overload. Keep to one type for a given key.
    static constexpr const char* scoreOneWay = "scoreOneWay";
    static constexpr const char* scoreTwoWay = "scoreTwoWay";
    static constexpr const char* scoreTime = "scoreTime";
    static constexpr const char* distanceTravelled = "distanceTravelled";
    static constexpr const char* nearMisses = "nearMisses";
    static constexpr const char* crashesTotal = "crashesTotal";
    // Inside this class the plain name means this string; Global::maxSpeed is still the integer
    // 250.
    static constexpr const char* maxSpeed = "maxSpeed";
    static constexpr const char* deadCount = "deadCount";
    // Begins with the text of favouriteCar but is a key of its own, so the two are not
    // interchangeable.
    static constexpr const char* favouriteCarIndex = "favouriteCarIndex";
    static constexpr const char* favouriteCar = "favouriteCar";

    // Cars.
    static constexpr const char* car = "car";

    // Settings and controls.
    static constexpr const char* graphics = "graphics";
    // SoundManager reads this key and the next as string literals, and Loader does the same with
    // "graphics". A string changed here must be changed there too.
    static constexpr const char* musicValue = "musicValue";
    static constexpr const char* soundValue = "soundValue";
    static constexpr const char* traffic = "traffic";
    static constexpr const char* fxEnabled = "fxEnabled";
    static constexpr const char* lights = "lights";
    static constexpr const char* horn = "horn";
    static constexpr const char* steering = "steering";
    static constexpr const char* acceleration = "acceleration";
    // Having no stored choice carries meaning: Global::GetFPP then follows the kill switch's
    // default. Writing a value the player did not choose would override that default.
    static constexpr const char* camFPPorTPP = "camFPPorTPP";
    static constexpr const char* currentLanguage = "currentLanguage";

    // Tutorials and one-time prompts.
    static constexpr const char* tutorialNormalTilt = "tutorialNormalTilt";
    // Normal and Auto each have a key for Tilt, Buttons and Swipe, so the six combinations are
    // remembered separately.
    static constexpr const char* tutorialNormalButtons = "tutorialNormalButtons";
    static constexpr const char* tutorialNormalSwipe = "tutorialNormalSwipe";
    static constexpr const char* tutorialAutoTilt = "tutorialAutoTilt";
    static constexpr const char* tutorialAutoButtons = "tutorialAutoButtons";
    static constexpr const char* tutorialAutoSwipe = "tutorialAutoSwipe";
    static constexpr const char* tutorialPopup = "tutorialPopup";
    // Not the duration: Global::lockTime holds that, 12 hours by default, in memory.
    static constexpr const char* lockTime = "lockTime";
    static constexpr const char* gpsLogin = "gpsLogin";
    static constexpr const char* twitter = "twitter";

    // Player services.
    static constexpr const char* currentWeek = "currentWeek";
    // Completed like stage: index 2 gives "lastWeek2".
    static constexpr const char* lastWeek = "lastWeek";
    static constexpr const char* resetTime = "timeToReset";
    static constexpr const char* timeOffest = "timeOffset";
    static constexpr const char* availableRaterShopOffer = "availableRaterShopOffer";

    // Kept with the registry; nothing stores or reads them.
    static constexpr const char* tires = "tires";
    static constexpr const char* scoreFreeRide = "scoreFreeRide";
    static constexpr const char* rated = "rated";
    static constexpr const char* deadHintShowed = "deadHintShowed";
    static constexpr const char* dailyCar = "dailyCar";
    static constexpr const char* scoresUpdateDate = "scoresUpdateDate";
    static constexpr const char* firstINAP = "firstINAP";
    static constexpr const char* firstPurchaseAfterINAP = "firstPurchaseAfterINAP";
    static constexpr const char* firstPurchase = "firstPurchase";
};
