/*
 * Keeps the world bending in a loop: StartCurving loads the table row and starts Curving, which
 * draws a target into _BendingVector, waits for Bending to ease the controller's bend onto it,
 * pauses and draws again. The target and the controller's bend are the state both routines work
 * on, so a restart or a scene load stops them before anything new begins. Bending makes progress
 * only while RaceMoving holds. Without a controller, StartCurving and SetPivotPoint return early.
 */
#include "game/race/CurveWorldManager.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/TSVManager.h"
#include "game/race/CurvedWorldController.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"

namespace {

// The first index whose running weight sum exceeds a uniform share of the total; -1 when every weight is 0.
int PickWeighted(std::initializer_list<float> weights) {
    float total = 0.0f;
    for (float weight : weights)
        total += weight;
    if (total <= 0.0f) return -1;
    // The weights need not add up to 1, because the draw is scaled by their sum. With {1, 2, 1} a
    // draw of 0.5 gives the threshold 2; the running sums are 1, then 3, so index 1 is picked.
    const float threshold = engine::Random::Value() * total;
    float sum = 0.0f;
    int index = 0;
    // Keeps the fallback off entries without weight: for {1, 1, 0} and a draw of exactly 1 it
    // returns 1, not 2.
    int lastPositive = -1;
    for (float weight : weights) {
        sum += weight;
        if (weight > 0.0f) lastPositive = index;
        if (sum > threshold) return index;
        ++index;
    }
    // A draw of exactly 1 reaches the total without exceeding it.
    return lastPositive;
}

}  // namespace

const engine::MethodTable& CurveWorldManager::Methods() const {
    static const auto table =
        engine::MethodTable::Of<CurveWorldManager>({{"StartCurving", &CurveWorldManager::StartCurving},
                                                    {"ResetBend", &CurveWorldManager::ResetBend},
                                                    {"Curving", &CurveWorldManager::Curving},
                                                    {"Bending", &CurveWorldManager::Bending}});
    return table;
}

void CurveWorldManager::Awake() {
    // A later manager leaves here without a controller or a subscription, so only the first one
    // reacts to scene loads.
    if (_Instance) return;
    _Instance = this;
    _CurvedWorldController = GetComponent<CurvedWorldController>();
    engine::DontDestroyOnLoad(GetObject());
    engine::Engine::Current().Scenes().sceneLoaded.Subscribe(
        this, [this](const engine::Scene&) { OnSceneLoaded(); });
    subscribed_ = true;
}

void CurveWorldManager::Start() {
    if (CurvedWorldController* controller = _CurvedWorldController.Get()) controller->SetEnabled(false);
}

void CurveWorldManager::OnDestroy() {
    // At shutdown the engine may already be gone, hence the HasCurrent test; subscribed_ spares a
    // manager that never subscribed.
    if (subscribed_ && engine::Engine::HasCurrent())
        engine::Engine::Current().Scenes().sceneLoaded.Unsubscribe(this);
    subscribed_ = false;
}

void CurveWorldManager::OnSceneLoaded() {
    // The routines outlive the race scene on this kept object: without a race they would wait for ever and
    // leave the menus bent.
    StopAllRoutines();
    // Curving leaves an axis as it was when its weights are all 0, so an old target left here
    // would come back in the next race.
    _BendingVector = glm::vec2(0.0f);
    if (CurvedWorldController* controller = _CurvedWorldController.Get()) {
        controller->SetBend(glm::vec2(0.0f));
        controller->SetEnabled(false);
    }
}

// Index 0 of a range is its lower end and index 1 its upper. Without the tables the values in
// place stay as they are.
void CurveWorldManager::LoadValues(int id) {
    const TSVManager* tables = TSVManager::instance.Get();
    if (!tables) return;
    left_chance = tables->WorldLeftChance(id);
    right_chance = tables->WorldRightChance(id);
    straight_chance = tables->WorldStraightChance(id);
    up_chance = tables->WorldUpChance(id);
    down_chance = tables->WorldDownChance(id);
    flat_chance = tables->WorldFlatChance(id);
    init_time_min = tables->WorldInitTimeRange(id, 0);
    init_time_max = tables->WorldInitTimeRange(id, 1);
    min_m_k = tables->WorldUpAngleRange(id, 0);
    max_m_k = tables->WorldUpAngleRange(id, 1);
    min_z_n = tables->WorldDownAngleRange(id, 0);
    max_z_n = tables->WorldDownAngleRange(id, 1);
    min_p_j = tables->WorldRightAngleRange(id, 0);
    max_p_j = tables->WorldRightAngleRange(id, 1);
    min_l_t = tables->WorldLeftAngleRange(id, 0);
    max_l_t = tables->WorldLeftAngleRange(id, 1);
    min_time_next = tables->WorldNextTimeRange(id, 0);
    max_time_next = tables->WorldNextTimeRange(id, 1);
    _CurveSpeedFactor = tables->BendMod(id);
}

void CurveWorldManager::StartCurving() {
    CurvedWorldController* controller = _CurvedWorldController.Get();
    if (!controller) return;
    LoadValues(0);
    controller->SetEnabled(true);
    // Two Curving loops would overwrite each other's target, so the old one ends first. The row is
    // loaded before the start because Curving draws its first wait from it.
    StopAllRoutines();
    StartRoutine(Curving(), "Curving");
}

void CurveWorldManager::SetPivotPoint(engine::Transform& pivot) {
    CurvedWorldController* controller = _CurvedWorldController.Get();
    if (!controller) return;
    controller->SetEnabled(true);
    controller->SetPivot(pivot);
}

void CurveWorldManager::ResetBend() {
    if (CurvedWorldController* controller = _CurvedWorldController.Get())
        controller->SetBend(glm::vec2(0.0f));
}

glm::vec2 CurveWorldManager::CurrentBend() const {
    const CurvedWorldController* controller = _CurvedWorldController.Get();
    return controller ? controller->GetBend() : glm::vec2(0.0f);
}

// Also covers the null tests for Bending, which dereferences the race and its car right after a
// true result.
bool CurveWorldManager::RaceMoving() {
    const GameController* race = GameController::instance;
    if (!race || !race->gameReady || race->isPaused || race->gameOver || race->carResetting) return false;
    const PlayerCarControl* car = race->playerObj.Get();
    return car && car->isMoving;
}

engine::Routine CurveWorldManager::Curving() {
    engine::WaitSeconds first{engine::Random::Range(init_time_min, init_time_max)};
    co_await first;
    while (true) {
        // The order of the weights must match the case numbers below: 0 right, 1 straight, 2 left.
        // The two axes are drawn independently, so a bend can be sideways and vertical at once.
        switch (PickWeighted({right_chance, straight_chance, left_chance})) {
            case 0:
                _BendingVector.x = engine::Random::Range(min_p_j, max_p_j);
                break;
            case 1:
                _BendingVector.x = 0.0f;
                break;
            case 2:
                _BendingVector.x = engine::Random::Range(min_l_t, max_l_t);
                break;
            // PickWeighted gave -1, all weights being 0: this axis keeps its previous target.
            default:
                break;
        }
        switch (PickWeighted({up_chance, flat_chance, down_chance})) {
            case 0:
                _BendingVector.y = engine::Random::Range(min_m_k, max_m_k);
                break;
            case 1:
                _BendingVector.y = 0.0f;
                break;
            case 2:
                _BendingVector.y = engine::Random::Range(min_z_n, max_z_n);
                break;
            default:
                break;
        }
        engine::Routine bending = Bending();
        // The pause before the next draw starts only when this bend has ended, so bends never
        // overlap.
        co_await bending;
        engine::WaitSeconds next{engine::Random::Range(min_time_next, max_time_next)};
        co_await next;
    }
}

engine::Routine CurveWorldManager::Bending() {
    const CurvedWorldController* start = _CurvedWorldController.Get();
    if (!start) co_return;
    const glm::vec2 from = start->GetBend();
    const glm::vec2 target = _BendingVector;
    // Seconds the bend takes at full speed. From (0, 0) to (3, 4) the distance is 5; with a factor
    // of 0.5 that makes 2.5 seconds.
    const float needed = glm::length(target - from) * _CurveSpeedFactor;
    // Limit in seconds of moving time, not scaled by speed, so a very slow car cannot hold the
    // loop for ever. When it runs out, the bend stays where it got to and the next one starts from
    // there.
    float timeOut = 20.0f;
    float timer = 0.0f;
    while (true) {
        CurvedWorldController* controller = _CurvedWorldController.Get();
        // In effect a test for equality. It can be met because the last step below sets the target
        // itself, not an interpolated value that rounding might leave slightly off.
        if (!controller || timeOut <= 0.0f ||
            glm::length(controller->GetBend() - target) <= std::numeric_limits<float>::denorm_min())
            break;
        if (RaceMoving()) {
            // A speed factor of 0 needs no time: the bend is reached at once instead of dividing by zero.
            const float progress = needed > 0.0f ? std::clamp(timer / needed, 0.0f, 1.0f) : 1.0f;
            controller->SetBend(progress >= 1.0f ? target : from + (target - from) * progress);
            const float t = engine::Time::DeltaTime();
            // Scaling by the speed ratio ties the easing to the road covered: at half speed the
            // 2.5 seconds above become 5, and at a standstill the bend holds.
            timer += t * GameController::instance->playerObj->SpeedRatio();
            timeOut -= t;
        }
        engine::WaitFrame frame;
        co_await frame;
    }
}
