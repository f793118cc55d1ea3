#include "combat/DamageEntries.h"

#include "platform/core/Log.h"

namespace rv {
namespace {
void MissingOnce(bool& warned, const char* kind) {
    if (warned) return;
    warned = true;
    Log::Error("DamageEntries", std::string("No damage entry for ") + kind + " is installed: such hits do nothing.");
}
bool warnedVehicle = false, warnedDestructible = false, warnedSoldier = false;
}  // namespace

void DamageEntries::ResetToDefaults() {
    vehicle = nullptr;
    isVehicle = nullptr;
    destructible = nullptr;
    soldierHitBox = nullptr;
    warnedVehicle = warnedDestructible = warnedSoldier = false;
}

bool DamageEntries::DamageVehicle(SceneObject& anObject, ProjectileData& aProjectileData, HitData& aHitData,
                                  std::string& anImpact) {
    if (!vehicle) {
        MissingOnce(warnedVehicle, "vehicles");
        return false;
    }
    return vehicle(anObject, aProjectileData, aHitData, anImpact);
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
    if (!soldierHitBox) {
        MissingOnce(warnedSoldier, "battle soldiers");
        return false;
    }
    return soldierHitBox(anObject, anAmount);
}

}  // namespace rv
