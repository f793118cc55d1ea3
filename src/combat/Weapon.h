#pragma once
// A gun owned by one character (a plain object, updated by its owner): reads its tuning from the
// "Weapons" content, puts the model in the owner's hand, and on the owner's fire wish counts down
// the rate of fire, fires bursts and pellets through the projectile manager, spends ammunition
// and plays the muzzle flash, shells, sound and camera shake.
#include <cstdint>
#include <string>
#include <vector>

#include "core/CharacterData.h"
#include "core/HitData.h"
#include "core/DicEntry.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rv {

class Animator;
class ParticleSystem;
class Random;
class SceneObject;
class World;

class Weapon {
public:
    Weapon() = default;
    virtual ~Weapon() = default;
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    CharacterData characterData;
    Ref<SceneObject> parent;
    Ref<Animator> animator;
    Ref<SceneObject> camera;
    Ref<SceneObject> weaponModel;
    Ref<SceneObject> muzzleObject;
    std::vector<Ref<ParticleSystem>> muzzleFlashEmitters;
    bool muzzleFlashAvailable = true;
    Ref<SceneObject> shellObject;
    std::vector<Ref<ParticleSystem>> shellEmitters;
    bool shellAvailable = true;
    DictionaryPtr weaponData;
    Vector3 direction = Vector3::zero();
    float accuracyAngle = 35.0f;
    bool initialized = false;
    std::string type = "None";
    std::string prefab = "None";
    std::string animatorType = "None";
    bool searchModel = false;
    float rof = 0.1f;
    float sourceRof = 0.0f;
    float rofTime = 0.0f;
    std::string projectile = "DefaultBullet";
    int32_t amount = 1;
    int32_t burst = 1;
    int32_t sourceBurst = 1;
    float burstRof = 0.1f;
    bool burstFire = false;
    float accuracy = 1.0f;
    float recoil = 0.0f;
    float shake = 1.0f;
    int32_t ammo = 30;
    bool unlimitedAmmo = false;
    std::string muzzleFlash;
    std::string shell;
    std::string sound = "Default";
    bool isFriend = false;

    // The class name, which is also the weapon type (and content key) of the hero's weapons.
    virtual std::string ClassName() const { return "Weapon"; }

    // Reads Shared["Weapons"][type] (a missing entry or key throws EntryError with the data
    // texts' message), builds the model, muzzle flash and shells and puts them in the hand.
    void Initialize(const CharacterData& aCharacterData, SceneObject* aParent, Animator* anAnimator);
    virtual void InitializeSpecific() {}
    // Once per frame from the owner; true when a shot left this frame. `aHitData` null: no aim.
    bool Update(bool aFire, const HitData* aHitData);
    virtual void UpdateEffects();
    virtual void FireWeapon(const HitData& aHitData, bool isFriendly);
    void SetWeaponActive(bool aState);
    // true: back to the full "Ammo"; false: another "Ammo" on top (a pick-up).
    void ResetWeapon(bool aState);
    // Throws the model away: it drops from the hand as a loose body and is removed after 3 s.
    void Destroy();

    // Where shots leave and which way the gun points: the muzzle marker, or, for a model without
    // one, the model itself, then the hand, then the owner.
    Vector3 bulletOrigin() const;
    Vector3 bulletDirection() const;

    // One pellet's direction: `aDirection` turned by up to (1 - accuracy) x `anAccuracyAngle`
    // degrees (accuracy taken as at least 0.01) about a random axis.
    static Vector3 PelletDirection(const Vector3& aDirection, float anAccuracy, float anAccuracyAngle, Random& aRandom);
    // The owner's hand: prefab + " R Hand" (" L Hand" for the two bosses that hold guns left).
    static std::string HandName(const std::string& anOwnerPrefab);
    // Frame steps that add up to the rate of fire leave a rounding residue; it must not cost a
    // whole extra frame per shot (at 60 frames a second that is a sixth slower for Rof 0.1).
    static constexpr float kRofTolerance = 1e-5f;
    static constexpr float kThrowForwardForce = 500.0f;
    static constexpr float kThrowSideForce = 150.0f;
    static constexpr float kThrownLifetime = 3.0f;

protected:
    // Which "Weapons" entry this weapon reads; EnemyWeapon takes the owner's `weapon` entry.
    virtual std::string TypeFor(const CharacterData&) const { return ClassName(); }

private:
    void ReadData();
    void BuildModel(World& world, SceneObject* hand);
    void BuildMuzzle(World& world);
    void BuildShells(World& world);
    void PlaceInHand(SceneObject* hand);
    void PlaySound();
    Vector3 AimDirection(const HitData& aHitData) const;
    bool OwnerIsAI() const { return characterData.AI; }
    SceneObject* OriginObject() const;

    Ref<SceneObject> hand_;
    int32_t dataAmmo_ = 30;
};

}  // namespace rv
