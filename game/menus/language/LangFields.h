#pragma once
// The fields of the legacy string table, in their order, with their English defaults. Each line is
// X(field, default); the first 75 (logIn to ridingOver100) are also the members of LocalizedString.
#define KD_LANG_FIELDS(X)                                                                            \
    X(logIn, "log in")                                                                               \
    X(loading, "LOADING")                                                                            \
    X(dailyRewards, "DAILY REWARDS")                                                                 \
    X(claim, "CLAIM")                                                                                \
    X(extraCar, "EXTRA CAR")                                                                         \
    X(adCash, "ADD CASH")                                                                            \
    X(followUs, "FOLLOW US")                                                                         \
    X(get100, "GET  1 000")                                                                          \
    X(settings, "SETTINGS")                                                                          \
    X(play, "PLAY")                                                                                  \
    X(music, "MUSIC")                                                                                \
    X(sound, "SOUND")                                                                                \
    X(graphics, "GRAPHICS")                                                                          \
    X(steer, "STEER")                                                                                \
    X(acceleration, "ACCELERATION")                                                                  \
    X(doubleCash, "DOUBLE CASH")                                                                     \
    X(doublesEarnedCash, "DOUBLES EARNED CASH")                                                      \
    X(noMoreAds, "NO MORE ADS")                                                                      \
    X(doubleCashNoAds, "DOUBLE CASH\nNO ADS")                                                        \
    X(watchMovie, "WATCH MOVIE")                                                                     \
    X(get800, "GET 800")                                                                             \
    X(upgrades, "UPGRADES")                                                                          \
    X(speed, "speed")                                                                                \
    X(steeringCapital, "STEERING")                                                                   \
    X(brakingCapital, "BRAKING")                                                                     \
    X(paint, "PAINT")                                                                                \
    X(tires, "TIRES")                                                                                \
    X(speedAcc, "SPEED / ACC")                                                                       \
    X(steering, "steering")                                                                          \
    X(braking, "braking")                                                                            \
    X(choose, "CHOOSE")                                                                              \
    X(oneLine, "One Line\nDrive")                                                                    \
    X(twoLine, "Two Line\nDrive")                                                                    \
    X(timeChallenge, "Time\nChallenge")                                                              \
    X(freeMode, "Free\nMode")                                                                        \
    X(dailyQuest, "DAILY QUEST")                                                                     \
    X(bestScore, "BEST SCORE")                                                                       \
    X(freeModeCapital, "FREE MODE")                                                                  \
    X(trafficDensity, "TRAFFIC DENSITY")                                                             \
    X(ok, "OK")                                                                                      \
    X(back, "BACK")                                                                                  \
    X(locations, "LOCATIONS")                                                                        \
    X(suburbs, "SUBURBS")                                                                            \
    X(desert, "DESERT")                                                                              \
    X(snow, "SNOW")                                                                                  \
    X(nightCity, "NIGHT CITY")                                                                       \
    X(rememberBrake, "REMEMBER TO BRAKE!")                                                           \
    X(over100text,                                                                                   \
      "WHEN YOU'RE RIDING ABOVE 100 KM/H\nYOU WILL GET ADDITIONAL POINTS\nBY RIDING NEAR TRAFFIC CARS.") \
    X(continueText, "CONTINUE")                                                                      \
    X(combo, "COMBO")                                                                                \
    X(tutorial, "TUTORIAL")                                                                          \
    X(followIntructions, "FOLLOW THE INSTRUCTIONS")                                                  \
    X(options, "OPTIONS")                                                                            \
    X(restart, "restart")                                                                            \
    X(mainMenu, "MAIN MENU")                                                                         \
    X(lights, "LIGHTS")                                                                              \
    X(horn, "HORN")                                                                                  \
    X(congratulations, "CONGRATULATIONS!")                                                           \
    X(nearHits, "NEAR HITS")                                                                         \
    X(score, "SCORE")                                                                                \
    X(overallDistance, "OVERALL DISTANCE")                                                           \
    X(over100Speed, "OVER 100 KM/H")                                                                 \
    X(wrongWay, "WRONG WAY")                                                                         \
    X(total, "TOTAL")                                                                                \
    X(doubleCashNoAdsForever, "DOUBLE CASH\nAND NO ADS FOREVER")                                     \
    X(doubleCashNow, "DOUBLE CASH NOW")                                                              \
    X(watchVideo, "WATCH VIDEO")                                                                     \
    X(extraCash, "EXTRA CASH")                                                                       \
    X(twitScore, "TWEET YOUR SCORE")                                                                 \
    X(andGet200, "AND GET 200")                                                                      \
    X(restartCapital, "RESTART")                                                                     \
    X(garage, "GARAGE")                                                                              \
    X(newRecord, "NEW RECORD!")                                                                      \
    X(twitterSharingFailed, "SHARING FAILED")                                                        \
    X(ridingOver100, "RIDING OVER 100 KM/H")                                                         \
    X(tilt, "tilt")                                                                                  \
    X(buttons, "buttons")                                                                            \
    X(swipe, "swipe")                                                                                \
    X(manual, "manual")                                                                              \
    X(auto_, "auto")                                                                                 \
    X(off, "off")                                                                                    \
    X(on, "on")                                                                                      \
    X(andGet500, "AND GET 500")                                                                      \
    X(noAdsForever, "NO ADS FOREVER")                                                                \
    X(doubleCashForever, "DOUBLE CASH FOREVER")                                                      \
    X(noInternet, "NO INTERNET CONNECTION")                                                          \
    X(noVideoAvailable, "NO VIDEO AVAILABLE")                                                        \
    X(holdToAccelerate, "HOLD TO ACCELERATE")                                                        \
    X(holdToSlowDown, "HOLD TO SLOW DOWN")                                                           \
    X(swipeToTurn, "SWIPE TO TURN")                                                                  \
    X(pressToTurnLeft, "PRESS TO TURN LEFT")                                                         \
    X(pressToTurnRight, "PRESS TO TURN RIGHT")                                                       \
    X(youNeed, "YOU NEED")                                                                           \
    X(doYouWant, "DO YOU WANT")                                                                      \
    X(day, "DAY")                                                                                    \
    X(awesomeCar, "AWESOME CAR")                                                                     \
    X(unlockCar, "UNLOCK CAR")                                                                       \
    X(lv, "LV.")
