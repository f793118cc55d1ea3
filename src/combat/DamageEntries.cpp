/*
 * Passes a hit on to the entry installed for its kind of receiver, or gives up quietly when there
 * is none. The three Damage calls work alike: an unset entry logs one error and returns false,
 * otherwise the entry's own answer is returned. The vehicle and soldier pointers are borrowed, so
 * a reset clears them without deleting anything.
 */
#include "combat/DamageEntries.h"

#include "combat/SoldierHitBoxes.h"
#include "combat/VehicleDamage.h"
#include "platform/core/Log.h"

namespace rv {
namespace {
// The caller's flag is passed by reference, so each kind keeps its own and silencing one leaves
// the others able to report.
void MissingOnce(bool& warned, const char* kind) {
    if (warned) return;
    warned = true;
    Log::Error("DamageEntries", std::string("No damage entry for ") + kind + " is installed: such hits do nothing.");
}
bool warnedVehicle = false, warnedDestructible = false, warnedSoldier = false;
}  // namespace

// A missing entry gives false here without logging, unlike the Damage calls.
bool DamageEntries::IsVehicle(SceneObject& anObject) { return vehicles && vehicles->IsVehicle(anObject); }

void DamageEntries::ResetToDefaults() {
    vehicles = nullptr;
    destructible = nullptr;
    soldiers = nullptr;
    warnedVehicle = warnedDestructible = warnedSoldier = false;
}

bool DamageEntries::DamageVehicle(SceneObject& anObject, ProjectileData& aProjectileData, HitData& aHitData,
                                  std::string& anImpact) {
    if (!vehicles) {
        MissingOnce(warnedVehicle, "vehicles");
        return false;
    }
    return vehicles->Damage(anObject, aProjectileData, aHitData, anImpact);
}

bool DamageEntries::DamageDestructible(SceneObject& anObject, ProjectileData& aProjectileData, HitData& aHitData,
                                       std::string& anImpact) {
    if (!destructible) {
        MissingOnce(warnedDestructible, "destructibles");
        return false;
    }
    return destructible(anObject, aProjectileData, aHitData, anImpact);
}

bool DamageEntries::DamageSoldier(SceneObject& anObject, float anAmount) {
    if (!soldiers) {
        MissingOnce(warnedSoldier, "battle soldiers");
        return false;
    }
    return soldiers->Damage(anObject, anAmount);
}

}  // namespace rv
