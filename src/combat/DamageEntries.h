#pragma once
// The damage entries of the receivers that live outside combat (vehicles, destructibles, battle
// soldiers' hit boxes). Each receiver's module installs its entry at start-up; the hit and
// area-damage dispatchers call it with the object the layer rule picked.
#include <functional>
#include <string>

namespace rv {

class SceneObject;
struct HitData;
struct ProjectileData;

class DamageEntries {
public:
    DamageEntries() = delete;

    // Damages the receiver on `anObject` and names its impact effect. False when the object
    // carries no such receiver (then nothing happened).
    using Entry = std::function<bool(SceneObject& anObject, ProjectileData& aProjectileData, HitData& aHitData,
                                     std::string& anImpact)>;
    // A soldier hit box takes a plain amount (kill type 0). False without a hit box.
    using AmountEntry = std::function<bool(SceneObject& anObject, float anAmount)>;

    // `Vehicle.Damage` on the object carrying the Vehicle; impact: the vehicle's own.
    static inline Entry vehicle;
    // Whether the object carries a Vehicle (area damage picks the topmost such part).
    static inline std::function<bool(SceneObject& anObject)> isVehicle;
    // `Destructible.Damage`; impact: the destructible's own.
    static inline Entry destructible;
    // A battle soldier's hit box.
    static inline AmountEntry soldierHitBox;

    // No entry installed, and each kind's missing entry logged again.
    static void ResetToDefaults();

    // Each call logs once per kind when that kind's entry was never installed.
    static bool DamageVehicle(SceneObject& anObject, ProjectileData& aProjectileData, HitData& aHitData, std::string& anImpact);
    static bool DamageDestructible(SceneObject& anObject, ProjectileData& aProjectileData, HitData& aHitData,
                                   std::string& anImpact);
    static bool DamageSoldier(SceneObject& anObject, float anAmount);
};

}  // namespace rv
