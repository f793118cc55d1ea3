#pragma once
// How shots and blasts reach the vehicles above the combat layer. The vehicles answer once their
// wiring has run.
#include <string>

namespace rv {

class SceneObject;
struct HitData;
struct ProjectileData;

class VehicleDamage {
public:
    virtual ~VehicleDamage() = default;

    // Whether the object carries a Vehicle (area damage picks the topmost such part).
    virtual bool IsVehicle(SceneObject& anObject) = 0;
    // `Vehicle.Damage` on the object carrying the Vehicle, naming the vehicle's impact effect.
    // False when the object carries none (then nothing happened).
    virtual bool Damage(SceneObject& anObject, ProjectileData& aProjectileData, HitData& aHitData, std::string& anImpact) = 0;
};

}  // namespace rv
