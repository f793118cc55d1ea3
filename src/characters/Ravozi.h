#pragma once
// The hero the player steers: his weapon slots and switching, the throwable, power and gadgets,
// aiming by the camera ray (auto-aim on touch builds), bullet time and its energy, vehicles in
// reach, damage, the revival offer, the parachute drop after a revival, and death.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterVehicleData.h"
#include "characters/Gadget.h"
#include "characters/HeroHurt.h"
#include "characters/GadgetManager.h"
#include "characters/PowerManager.h"
#include "combat/ExplosiveManager.h"
#include "combat/WeaponManager.h"
#include "progress/ShopItemHolder.h"
#include "platform/math/Quaternion.h"

namespace rv {

class CameraScript;
class Collider;
class Explosive;
class Power;
class Weapon;

class Ravozi : public Character, public ShopItemHolder {
public:
    // The hero of the running level, or null when there is none.
    static Ravozi* Current();
    static constexpr float kBulletTimeScale = 0.1f;
    static constexpr float kBulletTimeStep = 0.002f;
    static constexpr float kNormalStep = 0.02f;
    static constexpr float kEnterEnergy = 0.1f;    // strictly above this to enter
    static constexpr float kExitEnergy = 0.01f;    // strictly below this ends it
    static constexpr float kChargePerSecond = 0.1f;
    static constexpr float kDrainPerSecond = 0.25f;
    static constexpr float kHeightCap = 400.0f;
    static constexpr float kAimLength = 500.0f;

    CharacterVehicleData vehicleData;
    int32_t amountOfWeapons = 1;
    std::vector<std::unique_ptr<Weapon>> weapons;
    std::unique_ptr<Explosive> explosive;
    std::unique_ptr<Power> power;
    std::vector<std::unique_ptr<Gadget>> gadgets;
    WeaponManager::WEAPONS currentWeapon = WeaponManager::WEAPONS::DesertEagle;
    std::vector<std::string> availableWeapons;
    ExplosiveManager::EXPLOSIVES currentExplosive = ExplosiveManager::EXPLOSIVES::Grenade;
    ExplosiveManager::EXPLOSIVES previousExplosive = ExplosiveManager::EXPLOSIVES::Grenade;
    PowerManager::POWERS currentPower = PowerManager::POWERS::None;
    PowerManager::POWERS previousPower = PowerManager::POWERS::None;
    bool isInBulletTime = false;
    // Down, with the revival offer open: neither revived nor killed yet.
    bool awaitingRevival = false;
    Ref<SceneObject> cameraObject;
    Ref<CameraScript> cameraScript;
    Ref<SceneObject> spine;
    Quaternion spineSourceRotation;
    Ref<SceneObject> jumpSmoke;
    Ref<SceneObject> landSmoke;
    std::string Jiangluosan = "Ravozi/Jiangluosan";
    Ref<SceneObject> JiangluosanPo;
    Ref<SceneObject> sanObj;

    ~Ravozi() override;

    // Throws ContentError when the record's weapon, explosive or power names no member.
    void InitializeSpecific() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    bool Damage(ProjectileData& aProjectileData, HitData& aHitData) override;
    void Damage(float damage);
    void Kill();
    void Respawn();
    void Relocate();

    void AddWeapon(WeaponManager::WEAPONS w);
    // The owned shop items handed over at mission set-up.
    void GrantJetpack() override;
    void GrantWeapon(int32_t aWeapon) override;
    // Whether the collider belongs to the hero or to the vehicle he drives (never a parked one).
    static bool IsHeroCollider(const Collider& other);
    void RemoveWeapon(WeaponManager::WEAPONS w);
    void NextWeapon();
    void PreviousWeapon();
    void CountWeapons();
    void AddGadget(GadgetManager::GADGETS g);
    void AddGadget(const std::string& aGadget);
    void ChangeSkin(const std::string& skinName);
    void EnterBulletTime();
    void ExitBulletTime();
    void UpdateVehicleData();
    void PlaySFX(const std::string& aSoundEffect) override;

    // The latest hits taken, oldest first (at most kHurtKept), numbered from 1.
    static constexpr size_t kHurtKept = 8;
    const std::vector<HeroHurt>& recentHurts() const { return recentHurts_; }
    uint32_t hurtCount() const { return hurtCount_; }

    // The weapon in hand (a plain, inert one while no real weapon is left).
    Weapon* weapon() const;
    int currentSlot() const { return currentSlot_; }
    // The sound name PlaySFX plays for an animation event argument ("Step_3" -> "Step1" or "Step2").
    static std::string SoundForEvent(const std::string& aSoundEffect, Random& aRandom);
    // Where a revived hero starts falling from: under a roof 3 below it, else 100 above.
    static Vector3 DropPoint(const Vector3& aPosition, bool aRoofHit, const Vector3& aRoofPoint);

private:
    int SlotOf(const std::string& aName) const;
    bool IsReal(int slot) const;
    void SwitchTo(int slot);
    void SetCurrentFromSlot(int slot);
    void PlaySound(const std::string& aSound);
    void PlayEffect(SceneObject* anEffect);
    void AimRay();
    void AutoAim();
    void BulletTimeStep();
    void BuildOwnVehicle();
    void TryEnterVehicle();
    bool BattleHud() const;
    void DropWeapons();
    Sequence ParachuteDrop();
    void NoteHurt(const ProjectileData& aProjectileData);

    int currentSlot_ = 0;
    std::vector<HeroHurt> recentHurts_;
    uint32_t hurtCount_ = 0;
    Quaternion spineBase_;
    Quaternion spinePosed_;
    bool spinePosedValid_ = false;
};

}  // namespace rv
