#pragma once
// The damage entries of the receivers the dispatchers cannot see directly: vehicles and battle
// soldiers' hit boxes above the combat layer (behind interfaces owned here), and destructibles.
// Each receiver's module installs its entry at start-up; the hit and area-damage dispatchers call
// it with the object the layer rule picked.
#include <functional>
#include <string>

namespace rv {

class SceneObject;
class SoldierHitBoxes;
class VehicleDamage;
struct HitData;
struct ProjectileData;

class DamageEntries {
public:
    DamageEntries() = delete;

    // Damages the receiver on `anObject` and names its impact effect. False when the object
    // carries no such receiver (then nothing happened).
    using Entry = std::function<bool(SceneObject& anObject, ProjectileData& aProjectileData, HitData& aHitData,
                                     std::string& anImpact)>;

    static inline VehicleDamage* vehicles = nullptr;
    // `Destructible.Damage`; impact: the destructible's own. Installed within combat by the
    // destructible manager.
    static inline Entry destructible;
    static inline SoldierHitBoxes* soldiers = nullptr;

    // Whether the object carries a Vehicle; without vehicles in the build, nothing does.
    static bool IsVehicle(SceneObject& anObject);

    // No entry installed, and each kind's missing entry logged again.
    static void ResetToDefaults();

    // Each call logs once per kind when that kind's entry was never installed.
    static bool DamageVehicle(SceneObject& anObject, ProjectileData& aProjectileData, HitData& aHitData, std::string& anImpact);
    static bool DamageDestructible(SceneObject& anObject, ProjectileData& aProjectileData, HitData& aHitData,
                                   std::string& anImpact);
    static bool DamageSoldier(SceneObject& anObject, float anAmount);
};

}  // namespace rv
