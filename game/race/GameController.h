#pragma once
// The controller of a race scene, reached by every part of the race through its static instance: it builds
// the player's car, runs the start roll, starts the race, keeps the race state the other parts read and
// write (score, distance, clock, crashes, game-over and pause flags), applies the per-frame scoring rules
// and ends the race by the rules of the play mode.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/data/CarsData.h"

class CarCamera;
class PlayerCarControl;

class GameController : public engine::Component {
public:
    // One lane, between its two edge markers. Lanes run from the road's left edge (larger z) to its right.
    class Track {
    public:
        // Traffic in this lane drives toward the player.
        bool backward = false;
        engine::Ref<engine::Object> leftLine;
        engine::Ref<engine::Object> rightLine;

        float GetLeft() const { return EdgeZ(*leftLine, left_); }
        float GetRight() const { return EdgeZ(*rightLine, right_); }
        float GetCenter() const { return (GetLeft() + GetRight()) * 0.5f; }

    private:
        // An edge's z as last read, read again once its marker has moved (the race asks for the edges many
        // times a frame).
        struct Edge {
            const engine::Object* marker = nullptr;
            std::uint64_t readAt = 0;
            float z = 0.0f;
        };
        static float EdgeZ(const engine::Object& marker, Edge& edge) {
            if (edge.marker == &marker && edge.readAt != 0 &&
                !marker.GetTransform().ChangedSince(edge.readAt))
                return edge.z;
            return ReadEdge(marker, edge);
        }
        static float ReadEdge(const engine::Object& marker, Edge& edge);
        mutable Edge left_;
        mutable Edge right_;
    };

    // The controller of the loaded race scene; none outside a race.
    static GameController* instance;

    // Set in the scene. The left edge of the first lane and the right edge of the last are the barriers.
    std::vector<Track> tracks;
    // The chase camera; when not set, the main camera's.
    engine::Ref<CarCamera> carCamera;
    // Rolls ahead of the car during the start roll, then is hidden.
    engine::Ref<engine::Object> startCar;
    // Speed of the start roll over time, in units of 20 km/h; it starts below 0 and the roll ends at 0.
    engine::AnimationCurve startCurve;
    // Traffic templates, indexed by the car id of the spawn table.
    std::vector<engine::PrefabRef> trafficCars;
    // The weather rig, placed on the player's car.
    engine::PrefabRef weatherPrefab;
    // The most traffic cars at once; outside two_line the speed band replaces it every frame.
    int trafficCarLimit = 0;
    // A story stage's time gate; gates passed wait in the pool for the next one to be placed.
    engine::PrefabRef TimeGate;
    std::deque<engine::Ref<engine::Object>> timeGatesPool;
    // Placed gates, oldest first.
    std::deque<engine::Ref<engine::Object>> timeGatesPoolInUse;

    // Race state.
    engine::Ref<PlayerCarControl> playerObj;
    bool starting = true;
    float startTime = 0.0f;
    float startVelocity = 0.0f;
    // The per-frame step runs only while set; the tutorial clears and restores it.
    bool gameReady = true;
    bool GameStarted = false;
    bool tutorial = false;
    bool _BlockTurning = false;
    bool isPaused = false;
    bool gameOver = false;
    // Set by the revive offer while the car is put back on the road.
    bool carResetting = false;

    float score = 0.0f;
    int crashes = 0;
    float distanceTravelled = 0.0f;
    float prevDistanceTravelled = 0.0f;
    // The car's x at the last distance origin.
    float startPlayerCarPosition = 0.0f;

    bool over100 = false;
    float over100TimeCurr = 0.0f;
    float over100Time = 0.0f;
    bool oppositeDirection = false;
    bool oppositeDirectionAvailable = false;
    float oppositeDirectionTimeCurr = 0.0f;
    float oppositeDirectionTime = 0.0f;
    // Speed x seconds x 1.33, not converted to metres.
    float wrongWayDistance = 0.0f;
    // Above this z the car drives in the oncoming lanes.
    float oppositeDirectionZ = 0.0f;

    // Seconds left in the time-limited modes.
    float gameTime = 90.0f;
    float finishTimeLeft = 0.0f;
    int carCount = 0;
    int lastTrackIndex = -1;
    bool changeTrack = false;

    int SpeedScoreX = 30;
    int SpeedScoreY = 100;
    int SpeedScoreZ = 3;
    int SpeedingX = 10;
    int SpeedingE = 2;
    int WrongWayR = 2;
    int WrongWayT = 30;

    bool blockTurning() const { return _BlockTurning; }
    void blockTurning(bool block) { _BlockTurning = block; }
    float StartPlayerCarPosition() const { return startPlayerCarPosition; }
    // Seconds left on the clock: after the race's end, what was left when it ended (the clock itself runs on
    // until the results stop the car).
    float TimeLeft() const { return gameOver ? finishTimeLeft : gameTime; }
    bool StageWon() const { return TimeLeft() > 0.0f; }

    // Starts the race: called at the end of the start roll and when the tutorial ends. A repeated call only
    // makes the race ready again; traffic and the race's counters start once.
    void StartGame();
    // Banks the distance so far and makes the car's current x the new origin.
    void SetStartPosition();
    // Ends a timed race or a story stage and opens the revive offer.
    void FinishGame();
    void GetValuesFromTSV();
    void UpdateTurnSpeed();
    void SetCarBodyRotations();
    void ChangeToTPPorFPP();
    void AddScore(int points) { score += static_cast<float>(points); }
    void CarDestroyed() { carCount -= 1; }
    void ResetChangeTrack() { changeTrack = true; }
    // The first lane holding the car's z, or -1 between lanes and off the road.
    int GetPlayerTrack() const;
    // Spawns one traffic car ahead and schedules itself again.
    void GenerateTrafficCars();

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildPlayerCar();
    void BuildDailyRaceCar(int carID);
    void BuildOwnCar(int carID);
    void Paint(const CarsData::CarData& model, int color);
    void PlaceCarAndLanes();
    void StartRoll(float t);
    void RunRaceRules(float t);
    void ScoreSpeed(float speedKmh, float t);
    void ScoreWrongWay(float speedKmh, float z, float t);
    void ShowLostRace();
};
