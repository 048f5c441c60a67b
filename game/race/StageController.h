#pragma once
// A story stage: the map pin of one stage in the menu and, through its statics, the stage being raced. The
// pin the player picks (or the next stage made after a win) becomes the current stage; its data is copied
// into a record the static owns, so that the race scene and its windows can read it after the menu is gone.
// Its stage id is also the row key of the stage and cash tables in every play mode.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"
#include "game/race/StageDistance.h"
#include "game/race/StageMission.h"
#include "game/race/StageMissions.h"
#include "game/race/StarsController.h"

class StageMenu;

class StageController : public engine::Component {
public:
    // The data and race state of the current stage.
    class Stage {
    public:
        int StageID = 0;
        float _StageTime = 0.0f;
        StageMission _OvertakeMission;
        StageMission _WrongWayMission;
        // Never filled: no stage has a one-wheel mission.
        StageMission _OneWheelMission;

        // Race state, set when the stage starts.
        float _FinishDistance = 0.0f;
        std::vector<float> _TimeGatesDistances;
        std::vector<float> _TimeGateBonuses;
        int timeGateIndex = 0;
        int timeGateToSpawnIndex = 0;
        bool finishGateSpawned = false;

        // Reads the stage's row: play mode and location into Global, the starting time (with the selected
        // car's extra time) and the two missions.
        void UpdateStageFromTSV();
        // Called by the race controller when a story race starts.
        void OnStartGame();
        // Called by the race controller every frame of a running story race, with the distance in metres.
        void OnDistanceTravelled(float distance);
        // Called by the car on every counted near miss.
        void OnOverTake();
        // Called by the car: a crash (false) or a light collision (true) costs stage time.
        void OnCrash(bool isGoingSlow);

        // Stored stars of this stage: -1 locked, 0 unlocked, 1 to 3 won.
        int Stars() const;
        // The near-miss mission, then the wrong-way one, each only when the stage has it.
        std::vector<StageMission*> AvailableMissions();
        StageMission& Overtake() { return _OvertakeMission; }
        StageMission& WrongWay() { return _WrongWayMission; }
        StageMission& OneWheel() { return _OneWheelMission; }

    private:
        void SpawnGate(float distance, bool finish);
    };

    // Seconds a crash and a light collision cost in a story stage.
    static constexpr float kCrashSeconds = 5.0f;
    static constexpr float kLightCollisionSeconds = 2.5f;
    // Gates are placed when they come this many metres ahead.
    static constexpr float kGateAheadMetres = 500.0f;

    // Id of the stage last opened or created in this run.
    static inline int s_currentStageID = 0;
    static Stage& Current();
    // The race scene's mission list and distance bar, registered by themselves in story mode.
    static inline engine::Ref<StageMissions> s_MissionsController;
    static inline engine::Ref<StageDistance> s_DistanceController;

    // The pin shown as selected on the map, if any.
    static inline engine::Ref<StageController> _CurentStageController;
    // The stage map's side panel, registered by itself while the menu is loaded.
    static inline engine::Ref<StageMenu> s_StageMenu;

    // Set in the scene (map pins).
    int _StageID = 0;
    engine::Ref<engine::TextMesh> _StageText;
    engine::Ref<engine::TextMesh> _StageTextShadow;
    engine::Ref<StarsController> _StarsController;
    engine::Ref<engine::Object> _Outline;
    engine::Ref<engine::Object> _OutlineSelected;

    int StageID() const { return _StageID; }
    void SetStageID(int id) { _StageID = id; }

    // The player picked this pin.
    void SelectStage();
    // Makes this pin's stage the current one and reads its data.
    void OpenStage();
    void UpdateStageFromTSV();
    void PinSelected(bool selected);
    // After a won stage: the next stage becomes current (a scene object "tempStageController" holds it).
    static StageController* CreateNextStageFromCurrent();
    // The pin label of a stage id: "01" to "09", then "10" on.
    static std::string StageLabel(int stageID);

    static void RegisterDistanceController(StageDistance& controller) { s_DistanceController = &controller; }
    static void RegisterMissionsController(StageMissions& controller) { s_MissionsController = &controller; }

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void OnEnable() override;
};
