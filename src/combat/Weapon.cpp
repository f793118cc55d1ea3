/*
 * Runs a gun from its "Weapons" entry: building the model in the owner's hand, timing shots and
 * bursts, aiming, and finally throwing the gun away. Initialize reads the data first, then builds
 * the model, then the muzzle and shell effects that hang on markers inside it. Each frame Update
 * counts down rof and, when a shot is due, stores direction, plays effects and calls FireWeapon,
 * which hands pellets to ProjectileManager. Missing parts are tolerated: OriginObject falls back
 * from muzzle to model, hand and owner, so a gun without a model can still shoot.
 */
#include "combat/Weapon.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "combat/WeaponHolder.h"
#include "core/GameLayers.h"
#include "combat/ProjectileManager.h"
#include "combat/WeaponManager.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "core/ArchiveData.h"
#include "progress/ShopItemManager.h"

namespace rv {

namespace {

// Without content this throws, which ends Initialize before any scene object is made.
const Dictionary& WeaponsSection() {
    if (!Data::Shared) throw EntryError("The given key \"Weapons\" was not present in the dictionary.");
    return *Data::Shared->Get("Weapons").d();
}

// Accepts null so that the result of AttachEffect can be passed straight in; a missing effect
// simply gives no emitters.
std::vector<Ref<ParticleSystem>> EmittersOf(SceneObject* effect) {
    std::vector<Ref<ParticleSystem>> out;
    if (!effect) return out;
    for (ParticleSystem* p : effect->GetComponentsInChildren<ParticleSystem>(true)) out.emplace_back(p);
    return out;
}

// Loads an effect template and hangs it on a marker with no offset of its own.
SceneObject* AttachEffect(World& world, const std::string& aPath, SceneObject* aMarker) {
    SceneObject* effect = Loader::LoadTemplate(world, aPath, aMarker);
    if (!effect) {
        Log::Error("Weapon", Str("effect template \"", aPath, "\" is missing"));
        return nullptr;
    }
    effect->transform().SetLocalPosition(Vector3::zero());
    effect->transform().SetLocalRotation(Quaternion::identity());
    return effect;
}

std::string HeroSkin() { return ArchiveData::HasInstance() ? ArchiveData::GetInstance().GetFirstCharacterName() : ""; }

}  // namespace

// The result has to match a transform below the owner: "EnemyBigBoss" gives "EnemyBigBoss L Hand",
// other prefabs get " R Hand".
std::string Weapon::HandName(const std::string& anOwnerPrefab) {
    const bool leftHanded = anOwnerPrefab == "EnemyJuggernaut" || anOwnerPrefab == "EnemyBigBoss";
    return anOwnerPrefab + (leftHanded ? " L Hand" : " R Hand");
}

// The order matters because type changes its meaning on the way. It is first the key of the
// weapon's data, and only after that lookup may it become the name of the animator flag, through
// the Magnum case or AnimatorType. SetWeaponActive comes after both, since it raises the flag of
// that name.
void Weapon::Initialize(const CharacterData& aCharacterData, SceneObject* aParent, Animator* anAnimator) {
    characterData = aCharacterData;
    parent = aParent;
    animator = anAnimator;
    // A character without a name counts as the friendly side; the flag goes with each pellet to
    // ProjectileManager.
    isFriend = characterData.name.empty();

    type = TypeFor(characterData);
    weaponData = WeaponsSection().Get(type).d();
    ReadData();
    if (prefab == "Magnum") type = "DesertEagle";  // the Magnum is held and animated like the Desert Eagle
    camera = CameraManager::activeCamera;

    // Returning here leaves initialized unset, and Update refuses to fire without a parent.
    if (!aParent) {
        Log::Error("Weapon", Str("\"", type, "\" has no owner; it is kept without a model"));
        return;
    }
    World& world = aParent->world();
    SceneObject* hand = nullptr;
    if (Transform* t = aParent->transform().FindDeep(HandName(characterData.prefab))) hand = t->gameObject();
    if (!hand) {
        Log::Warning("Weapon", Str("\"", aParent->name(), "\" has no \"", HandName(characterData.prefab),
                                   "\"; the gun hangs from the owner itself"));
        hand = aParent;
    }
    hand_ = hand;

    BuildModel(world, hand);
    BuildMuzzle(world);
    BuildShells(world);
    PlaceInHand(hand);

    if (const DicEntry* a = weaponData->Find("AnimatorType")) {
        animatorType = a->s();
        type = animatorType;
    }
    // Only a player's gun is activated here; an AI owner's gun keeps the active state and layer it
    // came with.
    if (!OwnerIsAI()) SetWeaponActive(true);
    InitializeSpecific();
    initialized = true;
}

void Weapon::ReadData() {
    const Dictionary& d = *weaponData;
    const std::string& dataPrefab = d.Get("Prefab").s();
    searchModel = dataPrefab == "ModelAvailable";
    // With "ModelAvailable" the character already carries its gun, and BuildModel searches for it
    // below the hand: prefab "EnemyBigBoss" looks for "EnemyBigBossWeapon". Otherwise a template
    // of the given name is loaded.
    prefab = searchModel ? characterData.prefab + "Weapon" : dataPrefab;
    sourceRof = d.Get("Rof").f();
    rof = sourceRof;
    projectile = d.Get("Projectile").s();
    amount = d.Get("Amount").i();
    const DicEntry* b = d.Find("Burst");
    // A gun without burst data is treated as firing bursts of one, and BurstRof falls back to Rof,
    // so Update needs no separate path for single shots.
    sourceBurst = b ? b->i() : 1;
    burst = sourceBurst;
    const DicEntry* br = d.Find("BurstRof");
    burstRof = br ? br->f() : sourceRof;
    accuracy = d.Get("Accuracy").f();
    recoil = d.Get("Recoil").f();
    shake = d.Get("Shake").f();
    dataAmmo_ = d.Get("Ammo").i();
    ammo = dataAmmo_;
    const bool dataUnlimited = d.Get("UnlimitedAmmo").b();
    // The purchase can only add unlimited ammo; without it the weapon's own setting holds.
    unlimitedAmmo = ShopItemManager::IsBought("ShopItem2") ? true : dataUnlimited;
    muzzleFlash = d.Get("MuzzleFlash").s();
    shell = d.Get("Shell").s();
    sound = d.Get("Sound").s();
}

void Weapon::BuildModel(World& world, SceneObject* hand) {
    if (searchModel) {
        Transform* t = hand->transform().FindDeep(prefab);
        if (!t) {
            Log::Error("Weapon", Str("\"", hand->name(), "\" holds no model \"", prefab, "\""));
            return;
        }
        weaponModel = t->gameObject();
        return;
    }
    SceneObject* model = Loader::LoadTemplate(world, "Weapons/" + prefab + "_Prefab", hand);
    if (!model) {
        Log::Error("Weapon", Str("weapon template \"Weapons/", prefab, "_Prefab\" is missing; shots leave from the hand"));
        return;
    }
    weaponModel = model;
}

// The marker name is built from prefab, not type, so a Magnum looks for "MagnumFire1_Dummy"
// although its type is already "DesertEagle". Without the marker the flash is switched off and
// shots start from the model.
void Weapon::BuildMuzzle(World& world) {
    Transform* marker = weaponModel ? weaponModel->transform().FindDeep(prefab + "Fire1_Dummy") : nullptr;
    if (!marker) {
        muzzleFlashAvailable = false;
        return;
    }
    muzzleObject = marker->gameObject();
    muzzleFlashEmitters = EmittersOf(AttachEffect(world, "Effects/" + muzzleFlash + "MuzzleFlash_Prefab", marker->gameObject()));
}

void Weapon::BuildShells(World& world) {
    Transform* marker = weaponModel ? weaponModel->transform().FindDeep(prefab + "Shell1_Dummy") : nullptr;
    if (!marker || shell == "None") {
        shellAvailable = false;
        return;
    }
    shellObject = marker->gameObject();
    shellEmitters = EmittersOf(AttachEffect(world, "Effects/" + shell + "Shell_Prefab", marker->gameObject()));
}

void Weapon::PlaceInHand(SceneObject* hand) {
    SceneObject* model = weaponModel.get();
    // A gun that came with the character's model already sits correctly and is not moved.
    if (!model || searchModel) return;
    const std::string& dataPrefab = weaponData->Get("Prefab").s();
    Transform& t = model->transform();
    if (dataPrefab.find("NewWeapon") != std::string::npos) {
        Transform* container = hand->transform().Find("WeaponContainer");
        // The parent is set without keeping the world pose, so the offsets below are relative to
        // the hand. Guns not named here keep the local pose of their template.
        t.SetParent(container ? container : &hand->transform(), false);
        t.SetLocalPosition({0.0f, 0.02f, 0.0f});
        t.SetLocalRotation(Quaternion::identity());
        return;
    }
    t.SetParent(&hand->transform(), false);
    const std::string skin = HeroSkin();
    // This skin needs larger guns: the Rpg goes from scale 1 to 2.57, the Remington from 1.3 to
    // 3.341.
    const bool bigSkin = skin == "ShopItem26";
    if (dataPrefab == "Rpg") {
        t.SetLocalPosition({-0.0278f, -0.0274f, 0.0069f});
        t.SetLocalEulerAngles({0.0f, 0.0f, -12.0f});
        t.SetLocalScale(Vector3::one() * (bigSkin ? 2.57f : 1.0f));
    } else if (dataPrefab == "Remington") {
        t.SetLocalPosition({0.022f, 0.036f, 0.001f});
        t.SetLocalEulerAngles({0.0f, 6.28f, 20.75f});
        t.SetLocalScale(Vector3::one() * (bigSkin ? 3.341f : 1.3f));
    } else if (dataPrefab == "Magnum" || dataPrefab == "DesertEagle") {
        t.SetLocalEulerAngles({-1.263f, 12.529f, 4.936f});
        if (skin == "ShopItem25") {
            t.SetLocalPosition({0.007f, 0.032f, -0.063f});
            t.SetLocalScale(Vector3::one() * 1.5f);
        } else {
            t.SetLocalPosition({-0.012f, 0.049f, -0.139f});
            t.SetLocalScale(Vector3::one() * (bigSkin ? 3.0f : 1.5f));
        }
    }
}

void Weapon::SetWeaponActive(bool aState) {
    if (SceneObject* model = weaponModel.get()) {
        model->SetActive(aState);
        model->SetLayerRecursively(GameLayers::Ravozi);
    }
    // The flag raised here has to be the one Destroy lowers, so both choose the name in the same
    // way.
    if (Animator* a = animator.get()) a->SetBool(animatorType != "None" ? animatorType : type, aState);
}

// True only in a frame that fired. A started burst goes on after the trigger is let go, because
// burstFire stands in for aFire. With Rof 0.5, Burst 3 and BurstRof 0.1, shots leave at about 0,
// 0.1 and 0.2 s and the next burst starts at 0.7.
bool Weapon::Update(bool aFire, const HitData* aHitData) {
    Animator* anim = animator.get();
    SceneObject* owner = parent.get();
    if ((!aFire && !burstFire) || !aHitData || ammo <= 0 || !owner) {
        if (ammo <= 0 && burstFire) {
            // A burst cut short by an empty magazine ends here, or a refill would finish it unasked.
            burstFire = false;
            burst = sourceBurst;
        }
        if (anim) anim->SetBool("Fire1", false);
        // An AI owner keeps its remaining wait, which stands still until it fires again.
        if (!OwnerIsAI()) rof = 0.0f;  // the next press fires at once
        return false;
    }

    float step = owner->world().time().deltaTime();
    // Rapid fire makes the countdown run four times as fast: a wait of 0.4 takes 0.1 s.
    if (WeaponManager::rapidFire && !OwnerIsAI()) step *= 4.0f;
    rofTime = step;
    rof -= step;
    if (rof > kRofTolerance) return false;

    // Stored before the effects and FireWeapon, which spreads its pellets around this member.
    direction = AimDirection(*aHitData);

    if (anim) {
        anim->SetBool("Fire1", true);
        if (anim->layerCount() > 1) anim->Play(anim->GetCurrentAnimatorStateInfo(1).name, 1, 5.0f);
    }
    UpdateEffects();
    FireWeapon(*aHitData, false);

    burstFire = true;
    burst -= 1;
    if (burst <= 0) {
        burstFire = false;
        burst = sourceBurst;
        // The wait is set anew rather than added to the remainder, so time overshot by a long
        // frame is dropped and never yields extra shots.
        rof = sourceRof;
    } else {
        rof = burstRof;
    }
    return true;
}

// Tries the sources in order: the reversed camera, the point aimed at, then the camera's forward
// for a player or the WeaponHolder's wish for an AI, and last the gun's own forward.
Vector3 Weapon::AimDirection(const HitData& aHitData) const {
    if (!OwnerIsAI()) {
        // The reversed camera faces the hero: shots leave sideways from the muzzle.
        const CameraData* cameraData = CameraManager::activeCameraData();
        if (cameraData && cameraData->settings == "HammerReverse") {
            SceneObject* o = OriginObject();
            return o ? -o->transform().right() : Vector3::left();
        }
    }
    const Vector3 origin = bulletOrigin();
    if (aHitData.result) {
        // Measured from the muzzle, not the camera, so the shot meets the point aimed at although
        // the two stand apart. A muzzle exactly on that point gives a zero vector, and the next
        // source is used.
        Vector3 toHit = (aHitData.position - origin).normalized();
        if (toHit != Vector3::zero()) return toHit;
    }
    if (!OwnerIsAI()) {
        if (SceneObject* c = camera.get()) return c->transform().forward();
        return bulletDirection();
    }
    // An AI shot that aimed at nothing follows its own controller, not the player's view.
    if (SceneObject* owner = parent.get())
        if (WeaponHolder* holder = owner->GetComponent<WeaponHolder>()) {
            Vector3 wanted = holder->WantedBulletDirection(origin).normalized();
            if (wanted != Vector3::zero()) return wanted;
        }
    return bulletDirection();
}

// Called once per shot, so one casing is thrown out however many pellets leave. Only a player's
// gun shakes the camera.
void Weapon::UpdateEffects() {
    if (muzzleFlashAvailable)
        for (const Ref<ParticleSystem>& p : muzzleFlashEmitters)
            if (p) p->Play();
    if (shellAvailable)
        for (const Ref<ParticleSystem>& p : shellEmitters)
            if (p) p->Emit(1);
    if (!OwnerIsAI())
        if (CameraData* cameraData = CameraManager::activeCameraData()) cameraData->shakeIntensity = shake;
}

void Weapon::FireWeapon(const HitData& aHitData, bool /*isFriendly*/) {
    SceneObject* owner = parent.get();
    if (!owner) return;
    Random& random = owner->world().random();
    int32_t pellets = amount;
    // With limited ammo the pellets cannot outnumber the rounds left: Amount 8 with 3 rounds gives
    // 3 pellets.
    if (ammo < amount && !unlimitedAmmo) pellets = ammo;
    const Vector3 origin = bulletOrigin();
    for (int32_t i = 0; i < pellets; ++i) {
        // Each pellet draws its own spread around the same aim, while the hit data passed along is
        // shared by all of them.
        const Vector3 pellet = PelletDirection(direction, accuracy, accuracyAngle, random);
        ProjectileManager::AddProjectile(projectile, origin, pellet, aHitData, aHitData.gameObject.get(), isFriend);
    }
    if (!unlimitedAmmo) ammo -= 1;
    PlaySound();
}

// Accuracy 0.9 with an angle of 10 gives factor 0.1, so a turn of at most 1 degree either way.
// Accuracy of 1 or more shoots straight, and values below 0.01 count as 0.01. The axis is random,
// so the real deviation can be smaller than the turn, never larger.
Vector3 Weapon::PelletDirection(const Vector3& aDirection, float anAccuracy, float anAccuracyAngle, Random& aRandom) {
    const float factor = std::max(0.0f, 1.0f - std::max(0.01f, anAccuracy));
    const float angle = aRandom.Range(-anAccuracyAngle, anAccuracyAngle);
    const Vector3 axis = aRandom.OnUnitSphere();
    return Quaternion::AngleAxis(factor * angle, axis) * aDirection;
}

void Weapon::PlaySound() {
    auto* audio = Scripts::audioManager.get();
    SceneObject* at = OriginObject();
    if (audio && at) audio->PlaySFX3D("Weapons/" + sound, at, "Weapon");
}

// True sets the ammo to one full load; false adds a load on top without a cap, so 30 left plus a
// load of 30 gives 60.
void Weapon::ResetWeapon(bool aState) {
    if (aState) ammo = dataAmmo_;
    else ammo += dataAmmo_;
}

// The gun is thrown as a physical object and lives on for kThrownLifetime. Without a model only
// the animator flags are cleared.
void Weapon::Destroy() {
    if (Animator* a = animator.get()) {
        a->SetBool("Fire1", false);
        if (!OwnerIsAI()) a->SetBool(animatorType != "None" ? animatorType : type, false);
    }
    SceneObject* model = weaponModel.get();
    if (!model) return;
    model->transform().SetParent(nullptr, true);
    // A gun that was put away is inactive and would otherwise fall unseen.
    model->SetActive(true);
    // Collider and body are added only where the model has none of its own.
    if (!model->GetComponent<BoxCollider>()) {
        auto* box = model->AddComponent<BoxCollider>();
        box->size = {0.12f, 0.2f, 0.6f};
    }
    Rigidbody* body = model->GetComponent<Rigidbody>();
    if (!body) body = model->AddComponent<Rigidbody>();
    Vector3 side = camera ? camera->transform().right() : model->transform().right();
    body->AddForce(model->transform().forward() * kThrowForwardForce + side * kThrowSideForce);
    model->world().Destroy(model, kThrownLifetime);
    // The references are dropped while the thrown model still exists, so OriginObject no longer
    // answers with a gun lying on the ground.
    weaponModel.reset();
    muzzleObject.reset();
    shellObject.reset();
}

SceneObject* Weapon::OriginObject() const {
    if (SceneObject* m = muzzleObject.get()) return m;
    if (SceneObject* m = weaponModel.get()) return m;
    if (SceneObject* h = hand_.get()) return h;
    return parent.get();
}

// Without any object the origin is the world's zero point, and bulletDirection likewise gives the
// world's forward, so callers need no null check.
Vector3 Weapon::bulletOrigin() const {
    SceneObject* o = OriginObject();
    return o ? o->transform().position() : Vector3::zero();
}

Vector3 Weapon::bulletDirection() const {
    SceneObject* o = OriginObject();
    return o ? o->transform().forward() : Vector3::forward();
}

}  // namespace rv
