#pragma once
// A tracked hover vehicle with one turret gun. It drives on the shared wheel springs, turns on
// the spot, never parks, and scrolls its track textures with its speed and spin.
#include <string>

#include "platform/scene/Ref.h"
#include "vehicles/CarData.h"
#include "vehicles/HoverVehicle.h"
#include "vehicles/TankData.h"

namespace rv {

class MeshRenderer;

class Tank : public HoverVehicle {
public:
    static constexpr uint32_t kTankGroundMask = 8193;  // layers 0 and 13
    static constexpr float kReversingSpeed = 0.5f;    // backward speed from which steering reverses

    TankData tankData;
    // The drive record from "CarSettings": unlike a car's its mass stays the entry's own.
    CarData tankCarData;
    bool frozen = false;
    Ref<SceneObject> tank;
    Ref<SceneObject> tankTrackLeft;
    Ref<SceneObject> tankTrackRight;
    Ref<MeshRenderer> trackLeft;
    Ref<MeshRenderer> trackRight;
    float trackSpeedMultiplier = 0.03f;
    float trackSpeedMultiplier2 = 0.3f;

    // The gun record the controllers aim and fire with (the mammoth tank's holds both weapons).
    virtual TankData& gun() { return tankData; }

    void ResetTank() { ResetMotion(); }
    // One round of the main gun from its muzzle, with its sound and flash; false when the gun's
    // parts are missing.
    bool FireGun(SceneObject* aSender);

    void InitializeSpecific() override;
    void FixedUpdateSpecific() override;
    void UpdateSpecific() override;
    void KillSpecific(ProjectileData&, HitData&) override;

protected:
    // The kind's gun parts and data; the tank's: "Tank/TankTurret/TankTurretBarrel".
    virtual void SetUpWeapons();
    // The hull shared by both tanks: drive record, body, sounds, tracks, wheels.
    void SetUpHull(const std::string& aDrivingSound, const std::string& aLeftTrack, const std::string& aRightTrack,
                   const std::string& aTrackMaterial);
};

}  // namespace rv
