#include "core/GameWiring.h"

#include "characters/CharacterLinks.h"
#include "core/CursorManager.h"
#include "core/InterfaceScript.h"
#include "core/Scripts.h"
#include "missions/MissionLinks.h"
#include "platform/core/Log.h"
#include "characters/CharacterManager.h"
#include "combat/DestructibleManager.h"
#include "missions/PickUpManager.h"
#include "platform/scene/SceneObject.h"
#include "progress/MedalsBaseManager.h"
#include "ui/Map.h"

namespace rv {

namespace {
InterfaceScript* Interface() { return dynamic_cast<InterfaceScript*>(Scripts::interfaceScript.get()); }
}  // namespace

void GameWiring::Connect() {
    // --- the interface flow ----------------------------------------------------------------------
    CharacterLinks::fadeWhiteFlash = [](bool aBattleHud) {
        // The battle screen has its own flash; it arrives with battle mode.
        if (aBattleHud) return;
        if (InterfaceScript* ui = Interface()) ui->Fade("FadeWhiteFlash");
    };
    MissionLinks::resultsFlow = [] {
        if (InterfaceScript* ui = Interface()) ui->Results();
        else Log::Warning("GameWiring", "No interface to show the results on");
    };
    MissionLinks::gameOverFlow = [] {
        if (InterfaceScript* ui = Interface()) ui->GameOver();
        else Log::Warning("GameWiring", "No interface to show the game over on");
    };
    MissionLinks::showPointer = [](bool aShown) {
        if (InterfaceScript* ui = Interface()) CursorManager::SetCursor(ui->world(), aShown);
    };

    // --- the map, the minimap and the medals -----------------------------------------------------
    // Icons are asked for while a mission is set up; a scene without a map says so once.
    const auto mapIcon = [](SceneObject& anObject, const std::string& aType) {
        if (Map* map = Map::Current()) map->CreateMapIcon(anObject, aType);
        else MissionLinks::ReportMissing("the map (for map icons)");
    };
    PickUpManager::registerMapIcon = mapIcon;
    CharacterManager::registerMinimapIcon = mapIcon;
    DestructibleManager::registerMinimapIcon = mapIcon;
    // A medal already obtained takes no more progress, so both kinds of mission report are one step.
    MissionLinks::medalProgress = [](int32_t aMedal, bool) { MedalsBaseManager::Report(aMedal, 1); };
    MedalsBaseManager::displayAchievement = [](int32_t aMedal) {
        if (InterfaceScript* ui = Interface()) ui->DisplayAchievement(aMedal);
    };
}

}  // namespace rv
