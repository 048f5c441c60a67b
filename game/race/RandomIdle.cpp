/*
 * Draws an idle row by weight when the state is entered and hands its number to the animator's
 * Idle integer.
 */
#include "game/race/RandomIdle.h"

#include "engine/core/Random.h"
#include "game/data/TSVManager.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr const char* kLastIdleKey = "LastAnimationIdleNo";

}  // namespace

int RandomIdle::Draw() {
    const TSVManager& tables = *TSVManager::instance;
    const int rows = tables.AnimationsCount();
    // DrawProb is read as a running total: with totals 10, 30 and 60, r = 10 passes over row 0 and
    // picks row 1.
    const int r = engine::Random::Range(0, tables.DrawProb(rows - 1));
    for (int i = 0; i < rows; ++i)
        if (tables.DrawProb(i) > r) return i;
    return 0;
}

void RandomIdle::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*stateInfo*/) {
    // Draw dereferences the instance and reads the last row, so a missing or empty table must stop
    // here.
    if (!TSVManager::instance || TSVManager::instance->AnimationsCount() == 0) return;
    const TSVManager& tables = *TSVManager::instance;
    platform::Prefs& prefs = platform::Prefs::Current();
    lastAnim = prefs.GetInt(kLastIdleKey, 0);
    // A rejected first draw is what gets stored, so the stored idle stays the previous one after a redraw.
    const int first = Draw();
    int id = first;
    for (int redraws = 0; id == lastAnim && tables.DrawAgain(id) <= 0 && redraws < kMaxRedraws; ++redraws)
        id = Draw();
    animator.SetInteger("Idle", id);
    prefs.SetInt(kLastIdleKey, first);
    prefs.Save();
}
