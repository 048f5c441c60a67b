/*
 * Builds one line of interface per available mission and keeps it in step with the race.
 * SetMissions makes the lines and ties each to its mission in the current stage; SetProgress later
 * goes through that tie to update the line.
 */
#include "game/race/StageMissions.h"

#include "engine/core/Engine.h"
#include "game/frame/Global.h"
#include "game/race/CarMath.h"
#include "game/race/StageController.h"

void StageMissions::Awake() {
    if (!Global::isStoryMode) return;
    StageController::RegisterMissionsController(*this);
    Hide();
}

std::string StageMissions::SpriteOf(StageMission::MissionType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < missionSprites.size() ? missionSprites[index] : std::string();
}

void StageMissions::SetMissions() {
    // Lines of an earlier call are destroyed first, so calling this again does not stack a second
    // set.
    for (const auto& line : lines_)
        if (line) engine::Destroy(&line->GetObject());
    lines_.clear();
    std::vector<StageMission*> missions = StageController::Current().AvailableMissions();
    for (std::size_t i = 0; i < missions.size(); ++i) {
        engine::Object* object = _MissionUI ? engine::Instantiate(_MissionUI) : nullptr;
        MissionUI* ui = object ? object->GetComponent<MissionUI>() : nullptr;
        if (!ui) continue;
        object->GetTransform().SetParent(&GetTransform(), false);
        // The offset follows the mission's place in the list: the first line is at 0, the second
        // at -75.
        object->GetTransform().SetLocalPosition({0.0f, -kLineStep * static_cast<float>(i), 0.0f});
        StageMission& mission = *missions[i];
        ui->Set(mission.MissionName(), mission._Condition, 0, SpriteOf(mission._Type));
        object->SetActive(true);
        // Without this link SetProgress would still count the mission but have no line to update.
        mission.RegisterUI(*ui);
        lines_.emplace_back(ui);
    }
}

void StageMissions::SetProgress(StageMission::MissionType type, int progress) {
    for (StageMission* mission : StageController::Current().AvailableMissions()) {
        if (mission->_Type != type) continue;
        if (mission->_Condition <= 0) return;
        mission->Progress(progress);
        // Shows the stored value, which is capped at the condition: 12 near misses against a
        // target of 10 read as 10.
        if (MissionUI* ui = mission->_UI.Get()) ui->SetProgess(mission->Progress(), mission->_Condition);
        return;
    }
}

void StageMissions::SetProgress(StageMission::MissionType type, float progress) {
    SetProgress(type, CarMath::RoundToEven(progress));
}

void StageMissions::Show() {
    GetObject().SetActive(true);
}

void StageMissions::Hide() {
    GetObject().SetActive(false);
}
