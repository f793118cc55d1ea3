/*
 * Fills in the mode choice anew whenever the panel is enabled, taking the story level from
 * GameData and the two battle levels from the stored archive.
 */
#include "ui/MissionChoicePanel.h"

#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "core/ArchiveData.h"
#include "ui/PanelTools.h"

namespace rv {

RV_COMPONENT_KIND(MissionChoicePanel);

int MissionChoicePanel::MapLevel(const std::string& aMode) {
    if (!ArchiveData::HasInstance()) {
        Log::Warning("MissionChoicePanel", "No preference store; the " + aMode + " level shows as 1");
        return 1;
    }
    return ArchiveData::GetInstance().GetMapLevel(aMode);
}

void MissionChoicePanel::Refresh() {
    PanelTools::SetText(*this, "StoryMode/LevelText", LevelText(GameData::unlockedMissions));
    PanelTools::SetText(*this, "BattleMode/LevelText", LevelText(MapLevel("JianMieMode")));
    PanelTools::SetText(*this, "ZombieMode/LevelText", LevelText(MapLevel("ZombieMode")));
    // One result drives the button, the lock and its text, so they cannot disagree: 2 unlocked
    // missions show the lock, 3 open the button. Zombie mode has no such step.
    const bool battle = BattleUnlocked(GameData::unlockedMissions);
    PanelTools::SetInteractable(PanelTools::Child(*this, "BattleMode/BattleButton"), battle);
    PanelTools::Show(*this, "BattleMode/Lock", !battle);
    PanelTools::Show(*this, "BattleMode/LockText", !battle);
}

}  // namespace rv
