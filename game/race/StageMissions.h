#pragma once
// The mission lines of a story race: one line per mission the stage has, updated as the race goes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/race/MissionUI.h"
#include "game/race/StageMission.h"

class StageMissions : public engine::Component {
public:
    // Line spacing in interface units.
    static constexpr float kLineStep = 75.0f;

    // Set in the scene: the icon of each mission type (by type value) and the line template, placed under
    // this object.
    std::vector<std::string> missionSprites;
    engine::PrefabRef _MissionUI;

    void SetMissions();
    void SetProgress(StageMission::MissionType type, int progress);
    void SetProgress(StageMission::MissionType type, float progress);
    void Show();
    void Hide();

    // The lines made by SetMissions, in mission order.
    const std::vector<engine::Ref<MissionUI>>& Lines() const { return lines_; }
    std::string SpriteOf(StageMission::MissionType type) const;

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<MissionUI>> lines_;
};
