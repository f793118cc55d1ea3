/*
 * Puts static state back by calling each class's own reset, one layer after another, from the hook
 * tables down to the core data. The code holds no state itself and has no branches, so the order
 * of the calls is all there is to keep right. The camera code, for one, reads Data and GameData,
 * which is why those two come at the very end.
 */
#include "app/GameStatics.h"

#include "camera/AmbientManager.h"
#include "camera/CameraManager.h"
#include "characters/CharacterLinks.h"
#include "characters/CharacterManager.h"
#include "combat/AreaDamageManager.h"
#include "combat/DamageEntries.h"
#include "combat/DestructibleManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "combat/WeaponManager.h"
#include "core/Data.h"
#include "core/EventDispatcher.h"
#include "core/GameData.h"
#include "core/InterfaceLinks.h"
#include "core/PoolManager.h"
#include "core/Scripts.h"
#include "missions/MissionLinks.h"
#include "missions/MissionManager.h"
#include "missions/PickUpManager.h"
#include "missions/SpawnerManager.h"
#include "progress/UserData.h"
#include "ui/AtlasManager.h"
#include "ui/MenuLinks.h"
#include "ui/MenuPanel.h"
#include "ui/ResourceManager.h"
#include "ui/ResultsPanel.h"
#include "ui/XLocalization.h"
#include "vehicles/VehicleLinks.h"
#include "vehicles/VehicleManager.h"

namespace rv {

void GameStatics::ResetToDefaults() {
    // The hook tables between the layers.
    MenuLinks::ResetToDefaults();
    MissionLinks::ResetToDefaults();
    VehicleLinks::ResetToDefaults();
    CharacterLinks::ResetToDefaults();
    InterfaceLinks::ResetToDefaults();

    // ui: what the menus and panels read once and remember.
    MenuPanel::ResetSignInAttempt();
    ResultsPanel::ResetToDefaults();
    AtlasManager::Unload();
    // The single instance stays; only its resource source is taken away, so it must be given a new
    // one before it is used again.
    ResourceManager::GetInstance().SetResources(nullptr);
    XLocalization::Reset();
    // Reset alone is not relied on to detach the source, so the pointer is cleared in a step of
    // its own.
    XLocalization::SetResources(nullptr);

    // missions
    MissionManager::ResetToDefaults();
    SpawnerManager::ResetToDefaults();
    PickUpManager::ResetToDefaults();

    // vehicles, characters
    VehicleManager::ResetToDefaults();
    CharacterManager::ResetToDefaults();

    // combat
    WeaponManager::ResetToDefaults();
    ProjectileManager::ResetToDefaults();
    ExplosionManager::ResetToDefaults();
    ImpactManager::ResetToDefaults();
    AreaDamageManager::ResetToDefaults();
    DestructibleManager::ResetToDefaults();
    DamageEntries::ResetToDefaults();

    // progress, camera
    UserData::SetCloudUpload(nullptr);
    // Drops the camera references and the world pointer without destroying scene objects;
    // AddCamera then throws until Initialize has run again.
    CameraManager::ResetToDefaults();
    AmbientManager::ResetToDefaults();

    // core: the pools first, they return objects the lower tables may name.
    PoolManager::ResetToDefaults();
    EventDispatcher::GetInstance().GetEventManagerInstance().Clear();
    Scripts::ResetToDefaults();
    GameData::ResetToDefaults();
    // Last, because the shared content and the quality setting live here and layers above read
    // them.
    Data::ResetToDefaults();
}

}  // namespace rv
