#pragma once
// Bends the race's world: at random intervals it picks a new sideways bend (right, straight or left) and a
// new vertical one (up, flat or down) by the weights and ranges of the curved-world table, and eases the
// shader controller's bend toward them at a rate that follows the player's speed. The first manager is
// kept across scenes; when a scene loads it stops bending and straightens the world, so the menus are flat.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CurvedWorldController;

class CurveWorldManager : public engine::Component {
public:
    enum class BendType : int { RightLeft = 0, UpDown = 1 };

    static CurveWorldManager* Instance() { return _Instance.Get(); }

    // The shader controller on the same object (only the kept instance takes it).
    engine::Ref<CurvedWorldController> _CurvedWorldController;

    // Weights of the next bend; `higher_flat_chance` and `module_change_chance` are not used.
    float left_chance = 0.0f;
    float right_chance = 0.0f;
    float straight_chance = 0.0f;
    float up_chance = 0.0f;
    float down_chance = 0.0f;
    float flat_chance = 0.0f;
    float higher_flat_chance = 0.0f;
    float module_change_chance = 0.0f;

    // Seconds before the first bend and between bends; bend ranges up (m_k), down (z_n), right (p_j),
    // left (l_t).
    float init_time_min = 0.0f;
    float init_time_max = 0.0f;
    float min_time_next = 0.0f;
    float max_time_next = 0.0f;
    float min_m_k = 0.0f;
    float max_m_k = 0.0f;
    float min_z_n = 0.0f;
    float max_z_n = 0.0f;
    float min_p_j = 0.0f;
    float max_p_j = 0.0f;
    float min_l_t = 0.0f;
    float max_l_t = 0.0f;
    // Seconds at full speed per unit of bend distance; 0 bends at once.
    float _CurveSpeedFactor = 0.0f;
    // The bend being eased toward: x sideways, y vertical.
    glm::vec2 _BendingVector{0.0f};

    float _StartFarClipDistance = 180.0f;
    float _BendDownFarClipDistance = 120.0f;
    float _ClipModBendPoint = 0.05f;

    // Loads row 0 of the curved-world table and (re)starts the bending; called when the race starts.
    void StartCurving();
    void SetPivotPoint(engine::Transform& pivot);
    void ResetBend();
    // The controller's bend now; zero without a controller.
    glm::vec2 CurrentBend() const;
    // Reads a row of the curved-world table into the weights, ranges and speed factor.
    void LoadValues(int id);

    engine::Routine Curving();
    engine::Routine Bending();

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<CurveWorldManager> _Instance;

    // The bending may go on only while the race runs with the car moving.
    static bool RaceMoving();
    void OnSceneLoaded();

    bool subscribed_ = false;
};
