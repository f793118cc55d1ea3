/*
 * Runs the player's hero from set-up to death. InitializeSpecific builds his input, weapons,
 * explosive and power from his character record and then publishes him as the current hero. Update
 * turns input into animation, shots, bullet time and vehicle entry, and LateUpdate tilts the spine
 * to the camera's pitch. The weapons list runs parallel to availableWeapons, with currentSlot_
 * marking the one in hand. Damage sets playerDead and then either waits for a revival offer, which
 * leads to Respawn, or calls Kill, which strips the controls and leaves a physics body.
 */
#include "characters/Ravozi.h"

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "camera/CameraScript.h"
#include "characters/CharacterAnimationEventCatcher.h"
#include "characters/CharacterLinks.h"
#include "characters/CharacterVehicles.h"
#include "characters/CharacterScreens.h"
#include "characters/CharacterMission.h"
#include "characters/CharacterBattle.h"
#include "characters/CharacterMotor.h"
#include "characters/CharacterUserInput.h"
#include "characters/Gadget.h"
#include "characters/Jetpack.h"
#include "core/GameLayers.h"
#include "characters/Power.h"
#include "combat/Explosive.h"
#include "core/ProjectileData.h"
#include "combat/Weapon.h"
#include "core/AudioManager.h"
#include "core/KeepInPlayArea.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "platform/anim/Animator.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "core/ArchiveData.h"

namespace rv {

RV_COMPONENT_KIND(Ravozi);

Ravozi* Ravozi::Current() { return Scripts::hammer.As<Ravozi>().get(); }

namespace {

constexpr const char* kContentFile = "Shared.txt";

// Builds the error without throwing it. A type "A" with key "power" and value "Fly" gives the
// place "Characters/A/power" and the text "Fly" names no power, with the value in quotes.
ContentError BadMember(const std::string& aType, const std::string& aKey, const std::string& aValue) {
    return ContentError(kContentFile, Str("Characters/", aType, "/", aKey), Str("\"", aValue, "\" names no ", aKey));
}

// The index in WeaponNames is taken as the enum value, so both must keep the same order. On
// failure `out` is untouched.
bool ParseWeapon(const std::string& aName, WeaponManager::WEAPONS& out) {
    const auto& names = WeaponManager::WeaponNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (aName == names[i]) {
            out = static_cast<WeaponManager::WEAPONS>(i);
            return true;
        }
    return false;
}

}  // namespace

Ravozi::~Ravozi() = default;

// --- set-up ----------------------------------------------------------------------------------

void Ravozi::InitializeSpecific() {
    SceneObject& object = *gameObject();
    World& w = world();
    vehicleData = CharacterVehicleData();
    // The camera is taken once here and kept, so it should be active before this runs. Without
    // one, AutoAim and LateUpdate do nothing and AimRay falls back to the hero's own forward
    // direction.
    cameraObject = CameraManager::activeCamera;
    cameraScript = CameraManager::activeCameraScript;

    if (CharacterController* capsule = characterController.get()) {
        capsule->center = {0.4f, 1.2f, 0.0f};
        capsule->slopeLimit = 45.0f;
        capsule->radius = 0.9f;
        capsule->height = 2.3f;
    }
    object.SetLayerRecursively(GameLayers::Ravozi);

    auto* input = object.AddComponent<CharacterUserInput>();
    controller = input;
    input->Initialize();
    input->SetEnabled(false);

    availableWeapons = WeaponManager::availableWeapons;
    weapons.clear();
    // Every slot gets a plain Weapon as a placeholder, so weapons[i] can be called without a null
    // check and matches availableWeapons[i].
    for (size_t i = 0; i < availableWeapons.size(); ++i) weapons.push_back(std::make_unique<Weapon>());

    // The record's weapon must be a known name, have a slot in this level and be one that
    // CreateWeapon can make. A failure throws before Scripts::hammer is set at the end, so a
    // half-built hero does not become the current one.
    if (!ParseWeapon(characterData.weapon, currentWeapon)) throw BadMember(type, "weapon", characterData.weapon);
    int slot = SlotOf(characterData.weapon);
    if (slot < 0)
        throw ContentError(kContentFile, Str("Characters/", type, "/weapon"),
                           Str("\"", characterData.weapon, "\" is not among the level's weapons"));
    std::unique_ptr<Weapon> first = WeaponManager::CreateWeapon(characterData.weapon);
    if (!first) throw BadMember(type, "weapon", characterData.weapon);
    first->Initialize(characterData, &object, animator.get());
    weapons[slot] = std::move(first);
    currentSlot_ = slot;
    weapons[slot]->SetWeaponActive(true);
    CountWeapons();

    if (!ExplosiveManager::Parse(characterData.explosive, currentExplosive))
        throw BadMember(type, "explosive", characterData.explosive);
    explosive = ExplosiveManager::Create(ExplosiveManager::Name(currentExplosive));
    if (!explosive) throw BadMember(type, "explosive", characterData.explosive);
    explosive->Initialize(&object);
    previousExplosive = currentExplosive;

    gadgets.clear();

    if (!PowerManager::Parse(characterData.power, currentPower)) throw BadMember(type, "power", characterData.power);
    power = PowerManager::Create(currentPower);
    power->Initialize(&object);
    previousPower = currentPower;

    if (Transform* s = transform().FindDeep("Bip001 Spine")) {
        spine = s->gameObject();
        // Kept as the upright pose that Kill restores after the aim has bent the spine.
        spineSourceRotation = s->localRotation();
    }
    // Relocate makes the same quarter turn after taking the spawn rotation, so the two must change
    // together.
    transform().Rotate(Vector3::up(), -90.0f, Space::World);

    if (SceneObject* smoke = Loader::LoadTemplate(w, "Effects/JumpSmoke_Prefab", &object)) {
        smoke->transform().SetLocalPosition(Vector3::zero());
        jumpSmoke = smoke;
    }
    // Hung under "Effects" and not under the hero, so the smoke stays where he landed; Update
    // moves it there on each landing.
    landSmoke = Loader::LoadTemplate(w, "Effects/LandSmoke_Prefab", w.Find("Effects"));
    // Respawn hangs the parachute on this node, or on the hero's own object if the model has none.
    Transform* hang = transform().FindDeep("jiangluosan");
    JiangluosanPo = hang ? hang->gameObject() : &object;
    // Past the city's edge there is only sea and an empty horizon.
    if (!object.GetComponent<KeepInPlayArea>()) object.AddComponent<KeepInPlayArea>();

    // Comes last, after all steps that can throw; from here on Current() returns this hero.
    Scripts::hammer = this;
}

void Ravozi::OnEnable() {
    // His object is hidden during a ride, so being enabled again means he is on foot. The animator
    // bool for the held weapon is set anew, named by animatorType, or by type where animatorType
    // is "None".
    if (!allowInput) return;
    vehicleData.isInVehicle = false;
    Animator* a = animator.get();
    if (Weapon* held = weapon(); a && held) a->SetBool(held->animatorType != "None" ? held->animatorType : held->type, true);
}

// --- frame -----------------------------------------------------------------------------------

void Ravozi::Update() {
    // The order below matters: weapons are switched before the shot, and AimRay runs after it, so
    // weapon and explosive use the target found in the previous frame.
    CharacterInputController* input = BeginFrameStep();
    CharacterMotor* motor = characterMotor.get();
    if (!motor || !input) return;
    Animator* anim = animator.get();

    motor->inputJump = input->jump;
    if (anim) anim->applyRootMotion = !motor->IsGrounded();
    if (motor->IsGrounded() && input->jump) {
        PlaySound("Characters/Ravozi/HammerJump");
        PlayEffect(jumpSmoke.get());
    }
    if (anim) {
        anim->SetFloat("Horizontal", input->horAxis);
        anim->SetFloat("Vertical", input->verAxis);
        // "Jump" still holds last frame's airborne state here, so true together with grounded
        // marks the first frame on the ground. This must stay ahead of the SetBool below, which
        // overwrites it.
        if (anim->GetBool("Jump") && motor->IsGrounded()) {
            PlaySound("Characters/Ravozi/HammerLand");
            if (SceneObject* land = landSmoke.get()) {
                land->transform().SetPosition(transform().position());
                PlayEffect(land);
            }
        }
        anim->SetBool("Jump", !motor->IsGrounded());
        anim->SetBool("Fire3", input->dive);
    }

    if (input->previousPrimary) PreviousWeapon();
    if (input->nextPrimary) NextWeapon();

    if (characterData.autoAim && !vehicleData.isInVehicle) AutoAim();

    if (Weapon* held = weapon()) {
        bool fired = held->Update(input->primaryFire, &hitData);
        // An empty weapon goes only in a frame in which it did not fire. IsReal keeps the
        // placeholder of an unarmed hero from being removed every frame. RemoveWeapon destroys the
        // object `held` points to, so `held` must not be used after this.
        if (!fired && held->ammo <= 0 && IsReal(currentSlot_)) RemoveWeapon(currentWeapon);
    }
    // A shot that bursts at once can kill the hero himself; his controller and motor are gone then.
    if (characterData.playerDead) return;

    BulletTimeStep();

    if (explosive) explosive->Update(input->secondaryFire, hitData);
    if (characterData.playerDead) return;
    if (power) power->Update(input->powerOn);
    // GadgetTimeFreeze refills the energy here, after BulletTimeStep has drained it, so the next
    // frame's threshold test starts from a full charge.
    for (auto& g : gadgets) g->Update();

    AimRay();
    if (input->buildVehicle) BuildOwnVehicle();
    GameData::currentObjectUnderMouse = hitData.gameObject;

    Vector3 p = transform().position();
    if (p.y >= kHeightCap) transform().SetPosition({p.x, kHeightCap, p.z});

    // Refreshed before `use` is looked at, so the vehicle on offer is the one near his position in
    // this frame.
    UpdateVehicleData();
    if (input->use && vehicleData.canEnterVehicle) TryEnterVehicle();
}

void Ravozi::LateUpdate() {
    if (Data::pause) return;
    SceneObject* s = spine.get();
    CameraScript* cam = cameraScript.get();
    if (!s || !cam) return;
    Transform& t = s->transform();
    // The rig re-poses the spine every frame; without it, turn from the last base, not cumulatively.
    Quaternion base = spinePosedValid_ && t.localRotation() == spinePosed_ ? spineBase_ : t.localRotation();
    // With a base of 0 and a pitch of 10 the spine is set to 10. If nothing re-poses it and the
    // pitch becomes 12, the rotation still equals spinePosed_, so the base stays 0 and the result
    // is 12, not 22.
    spineBase_ = base;
    spinePosed_ = base * Quaternion::Euler(0.0f, 0.0f, cam->mouseSettings.y);
    spinePosedValid_ = true;
    t.SetLocalRotation(spinePosed_);
}

// Turns the hero's body, not the camera, by the whole angle to the enemy in one frame.
void Ravozi::AutoAim() {
    SceneObject* cam = cameraObject.get();
    if (!cam) return;
    Character* enemy = CharacterManager::AutoAimEnemy(cam, 50.0f, 2.0f);
    if (!enemy) return;
    const Transform& ct = cam->transform();
    Vector3 e = enemy->transform().position();
    // The enemy is lifted or lowered to camera height and the forward vector flattened, so only
    // the sideways angle counts and the turn stays about the vertical.
    Vector3 target(e.x, ct.position().y, e.z);
    Vector3 f = ct.forward();
    f.y = 0.0f;
    f = f.normalized();
    float a = Vector3::Angle(target - ct.position(), f);
    // Angle gives no side, so the sign comes from the target's x in camera space: an enemy 10
    // degrees to the left has a negative x and turns him by -10.
    float s = ct.InverseTransformPoint(target).x < 0.0f ? -1.0f : 1.0f;
    if (a != 0.0f) transform().Rotate(Vector3::up(), a * s, Space::World);
}

void Ravozi::AimRay() {
    Vector3 origin, direction;
    SceneObject* cam = cameraObject.get();
    Weapon* held = weapon();
    CameraData* data = CameraManager::activeCameraData();
    // With these camera settings the view does not serve as the line of fire, so the ray follows
    // the gun; otherwise it follows the camera, and without a camera it starts 1.5 above the
    // hero's position.
    if (data && data->settings == "HammerReverse" && held) {
        origin = held->bulletOrigin();
        direction = held->bulletDirection();
    } else if (cam) {
        origin = cam->transform().position();
        direction = cam->transform().forward();
    } else {
        origin = transform().position() + Vector3(0, 1.5f, 0);
        direction = transform().forward();
    }
    // Cleared before any return, so a miss does not leave the last target in place for the next
    // shot.
    hitData.result = false;
    hitData.position = Vector3::zero();
    hitData.distance = 0.0f;
    hitData.gameObject = nullptr;
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!physics) return;
    // The hero's own colliders sit on the projectile mask; the aim must look past them.
    uint32_t mask = layerMask & ~LayerBit(GameLayers::Ravozi);
    RaycastHit hit;
    if (!physics->Raycast(origin, direction, hit, kAimLength, mask)) return;
    hitData.result = true;
    hitData.position = hit.point;
    // The ray may start at the camera, so with a weapon in hand the distance is measured again
    // from the muzzle to the point hit.
    hitData.distance = held ? (hit.point - held->bulletOrigin()).magnitude() : hit.distance;
    hitData.gameObject = hit.gameObject();
    // Holds the normal of the surface hit, not the direction of the ray, and is written on a hit
    // only.
    hitData.direction = hit.normal;
}

void Ravozi::BulletTimeStep() {
    CharacterInputController* input = controller.get();
    float& energy = characterData.bulletTimeAsPercentage;
    // Entry and exit have their own thresholds: the energy must be above kEnterEnergy to start,
    // and bullet time lasts until the button is released or the energy falls below kExitEnergy.
    if (energy > kEnterEnergy && input->bulletTime && !isInBulletTime && !vehicleData.isInVehicle) EnterBulletTime();
    if ((!input->bulletTime && isInBulletTime) || energy < kExitEnergy) ExitBulletTime();

    // Charge and drain use unscaled time; with scaled time the slow-down itself would stretch the
    // drain. The energy stays between 0 and 1.
    float real = time().unscaledDeltaTime();
    if (!isInBulletTime) {
        energy = std::min(1.0f, energy + kChargePerSecond * real);
    } else {
        energy = std::max(0.0f, energy - kDrainPerSecond * real);
        if (CameraData* data = CameraManager::activeCameraData()) data->shakeIntensity = 0.0f;
    }
}

void Ravozi::EnterBulletTime() {
    isInBulletTime = true;
    PlaySound("Interface/GadgetBulletTime");
    if (CameraManager::activeCamera) CameraManager::UpdateSettings("HammerBulletTime");
    // Time scale and physics step are changed as a pair, and ExitBulletTime puts both back.
    // Changing one alone would alter how many physics steps fall into a real second.
    world().time().SetTimeScale(kBulletTimeScale);
    world().time().SetFixedDeltaTime(kBulletTimeStep);
}

// Sets the normal values outright and does not restore those found on entry. Vehicle entry, both
// Damage methods and Kill call it, so the world does not stay slow once he drives or dies.
void Ravozi::ExitBulletTime() {
    isInBulletTime = false;
    if (CameraManager::activeCamera) CameraManager::UpdateSettings("Ravozi");
    world().time().SetTimeScale(1.0f);
    world().time().SetFixedDeltaTime(kNormalStep);
}

// --- vehicles --------------------------------------------------------------------------------

void Ravozi::UpdateVehicleData() {
    // The offer is withdrawn first, so every early return below means that there is nothing to
    // enter.
    vehicleData.canEnterVehicle = false;
    vehicleData.vehicle = nullptr;
    vehicleData.name.clear();
    vehicleData.type = "Vehicle";
    CharacterVehicles* vehicles = CharacterLinks::vehicles;
    if (!vehicles) return;  // no vehicles in this build or level
    SceneObject* vehicle = vehicles->ClosestVehicle(transform().position());
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!vehicle || !physics) return;
    Vector3 from = transform().position() + Vector3(0, 1, 0);
    Vector3 dir = (vehicle->transform().position() - from).normalized();
    RaycastHit& hit = vehicleData.rayCastHit;
    // The nearest vehicle must also be the first thing this ray meets within 50 units; anything
    // else on the mask standing between them blocks entry.
    if (!physics->Raycast(from, dir, hit, 50.0f, vehicleData.layerMask) || !hit.collider()) return;
    // The topmost parent still on the hit part's layer is the vehicle the part belongs to.
    Transform* top = &hit.gameObject()->transform();
    int layer = top->gameObject()->layer();
    while (top->parent() && top->parent()->gameObject()->layer() == layer) top = top->parent();
    if (top->gameObject() != vehicle || hit.distance > vehicleData.canEnterRange) return;
    vehicleData.canEnterVehicle = true;
    vehicleData.vehicle = vehicle;
    const std::string& n = vehicle->name();
    // Cuts the last seven characters: a name of 12 keeps its first 5, and one of seven or fewer
    // becomes empty.
    vehicleData.name = n.size() > 7 ? n.substr(0, n.size() - 7) : std::string();
    vehicleData.type = vehicles->VehicleClassName(*vehicle);
}

void Ravozi::TryEnterVehicle() {
    SceneObject* vehicle = vehicleData.vehicle.get();
    if (!vehicle) return;
    CharacterVehicles* vehicles = CharacterLinks::vehicles;
    if (!vehicles) {
        CharacterLinks::ReportMissing("enterVehicle");
        return;
    }
    controller->Reset();
    // Bullet time must not follow the hero into a vehicle (the vehicle's own time rules apply).
    if (isInBulletTime) ExitBulletTime();
    // The answer becomes the flag itself. If entry is refused he stays on foot, though his input
    // has been reset and bullet time has ended by then.
    vehicleData.isInVehicle = vehicles->EnterVehicle(*vehicle, *gameObject());
    if (!vehicleData.isInVehicle) return;
    // Moves the stored value from 0 to 1 on the first successful entry; later entries leave it
    // alone.
    if (ArchiveData::HasInstance() && ArchiveData::GetInstance().GetLocalArchiveData("YinDao1", int32_t(0)) == 0)
        ArchiveData::GetInstance().SetLocalArchiveData("YinDao1", int32_t(1));
    PlaySound("Interface/VehicleExit");
    vehicleData.canEnterVehicle = false;
}

void Ravozi::BuildOwnVehicle() {
    CharacterInputController* input = controller.get();
    // The request is used up before the battle test, so a press during battle mode is dropped and
    // not carried out later.
    input->buildVehicle = false;
    if (CharacterManager::battleModeActive && CharacterManager::battleModeActive()) return;
    CharacterVehicles* vehicles = CharacterLinks::vehicles;
    if (!vehicles) {
        CharacterLinks::ReportMissing("addOwnVehicle");
        return;
    }
    SpawnData spawn;
    spawn.gameObject = gameObject();
    // Five units ahead and five to the right, so about 7.1 units from the hero.
    spawn.position = transform().position() + (transform().forward() + transform().right()) * 5.0f;
    spawn.rotation = transform().rotation();
    vehicles->AddOwnVehicle(input->selectedVehicle, spawn);
}

// --- weapons ---------------------------------------------------------------------------------

Weapon* Ravozi::weapon() const {
    // Null only covers an index outside the list; a slot in range may still hold a placeholder,
    // which IsReal tells apart.
    if (currentSlot_ < 0 || currentSlot_ >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[currentSlot_].get();
}

// The index is valid for both availableWeapons and weapons; -1 means that this level does not
// offer the weapon.
int Ravozi::SlotOf(const std::string& aName) const {
    for (size_t i = 0; i < availableWeapons.size(); ++i)
        if (availableWeapons[i] == aName) return static_cast<int>(i);
    return -1;
}

bool Ravozi::IsReal(int slot) const {
    return slot >= 0 && slot < static_cast<int>(weapons.size()) && weapons[slot] && weapons[slot]->type != "None";
}

// Keeps the slot and the enum value in step. The slot must be in range, and switching weapons on
// or off is left to the caller.
void Ravozi::SetCurrentFromSlot(int slot) {
    currentSlot_ = slot;
    ParseWeapon(availableWeapons[slot], currentWeapon);
}

// Counts afresh from the slots each time, so callers run it after a slot has changed.
void Ravozi::CountWeapons() {
    amountOfWeapons = 0;
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i)
        if (IsReal(i)) ++amountOfWeapons;
}

void Ravozi::GrantJetpack() { Jetpack::GrantTo(*this); }

void Ravozi::GrantWeapon(int32_t aWeapon) { AddWeapon(static_cast<WeaponManager::WEAPONS>(aWeapon)); }

namespace {
// True for the owner's own object and for anything below it in the hierarchy; a null owner matches
// nothing.
bool BelongsTo(const Collider& collider, const SceneObject* owner) {
    if (!owner) return false;
    const SceneObject* object = collider.gameObject();
    return object == owner || object->transform().IsChildOf(owner->transform());
}
}  // namespace

// Tells whether a collider is part of the hero, which includes the vehicle he is driving.
bool Ravozi::IsHeroCollider(const Collider& other) {
    Component* heroComponent = Scripts::hammer.get();
    if (!heroComponent) return false;
    if (BelongsTo(other, heroComponent->gameObject())) return true;
    // Vehicles register themselves in the hero's vehicle record when he gets in; only the one he
    // drives counts, never a parked or enemy vehicle.
    auto* hero = dynamic_cast<Ravozi*>(heroComponent);
    return hero && hero->vehicleData.isInVehicle && BelongsTo(other, hero->vehicleData.vehicle.get());
}

void Ravozi::AddWeapon(WeaponManager::WEAPONS w) {
    std::string name = WeaponManager::Name(w);
    int slot = SlotOf(name);
    if (slot < 0) {
        Log::Warning("Ravozi", Str("AddWeapon(", name, "): not among the level's weapons, ignored."));
        return;
    }
    // A weapon he already has is only reset; the one in hand stays in hand. A new one below is
    // taken in hand at once.
    if (weapons[slot]->initialized) {
        weapons[slot]->ResetWeapon(true);
        return;
    }
    std::unique_ptr<Weapon> made = WeaponManager::CreateWeapon(name);
    if (!made) return;
    // Must come before currentSlot_ changes, because weapon() looks up the held weapon through it.
    if (Weapon* held = weapon()) held->SetWeaponActive(false);
    currentWeapon = w;
    made->Initialize(characterData, gameObject(), animator.get());
    weapons[slot] = std::move(made);
    currentSlot_ = slot;
    weapons[slot]->SetWeaponActive(true);
    CountWeapons();
    PlaySound("Characters/Ravozi/HammerSwitchWeapon");
}

void Ravozi::RemoveWeapon(WeaponManager::WEAPONS w) {
    int slot = SlotOf(WeaponManager::Name(w));
    if (slot < 0) return;
    if (weapons[slot]->initialized) weapons[slot]->Destroy();
    // The slot gets a new placeholder and is not erased, so the other indexes still match
    // availableWeapons.
    weapons[slot] = std::make_unique<Weapon>();
    // Down first, then up: the hand is never left empty while a real weapon remains.
    int chosen = -1;
    // With slot 2 emptied and real weapons in 0 and 3, the search passes 1 and takes 0; slot 3 is
    // reached only if nothing lower is real.
    for (int i = slot; i >= 0 && chosen < 0; --i)
        if (IsReal(i)) chosen = i;
    for (int i = slot + 1; i < static_cast<int>(weapons.size()) && chosen < 0; ++i)
        if (IsReal(i)) chosen = i;
    // If nothing is found, currentWeapon keeps the removed weapon's value, so IsReal(currentSlot_)
    // is the way to tell whether he is armed.
    if (chosen >= 0) {
        weapons[chosen]->SetWeaponActive(true);
        SetCurrentFromSlot(chosen);
    } else {
        // Unarmed: the empty slot stays in hand and does nothing until a weapon is picked up.
        currentSlot_ = slot;
    }
    CountWeapons();
    PlaySound("Characters/Ravozi/HammerSwitchWeapon");
}

// Takes a slot in range. The old weapon goes off before the new one comes on, so a call with the
// current slot still ends with that weapon active.
void Ravozi::SwitchTo(int slot) {
    if (Weapon* held = weapon()) held->SetWeaponActive(false);
    weapons[slot]->SetWeaponActive(true);
    SetCurrentFromSlot(slot);
    if (CharacterScreens* s = CharacterLinks::screens) s->UpdateCrosshair(BattleHud());
    PlaySound("Characters/Ravozi/HammerSwitchWeapon");
}

void Ravozi::PreviousWeapon() {
    int i = currentSlot_;
    if (i <= 0 || weapons.empty()) return;
    // Stops at the first real weapon below: from slot 3 with real ones in 0 and 1 it picks 1.
    // There is no wrap, and if none is found the current slot is switched to again.
    int chosen = i;
    for (int k = i - 1; k >= 0; --k)
        if (IsReal(k)) {
            chosen = k;
            break;
        }
    SwitchTo(chosen);
}

void Ravozi::NextWeapon() {
    int n = static_cast<int>(weapons.size());
    int i = currentSlot_;
    if (n == 0) return;
    int chosen = i;
    // On mobile the search wraps: with five slots and slot 3 in hand it tries 4, 0, 1, 2, 3.
    // Elsewhere it ends at the last slot.
    if (GameData::mobile) {
        // One wrap at most: with no other real weapon the search comes back to the current slot.
        for (int step = 1; step <= n; ++step) {
            int k = (i + step) % n;
            if (IsReal(k)) {
                chosen = k;
                break;
            }
        }
    } else {
        if (i >= n - 1) return;
        for (int k = i + 1; k < n; ++k)
            if (IsReal(k)) {
                chosen = k;
                break;
            }
    }
    if (chosen == i) return;
    SwitchTo(chosen);
}

// Destroys each initialized weapon but leaves the slots as they are; Kill uses it just before the
// component goes.
void Ravozi::DropWeapons() {
    for (auto& w : weapons)
        if (w && w->initialized) w->Destroy();
}

// --- gadgets, skin, sounds -------------------------------------------------------------------

void Ravozi::AddGadget(GadgetManager::GADGETS g) { AddGadget(GadgetManager::Name(g)); }

void Ravozi::AddGadget(const std::string& aGadget) {
    // A gadget he already carries is reset and switched on again, so the list holds no second one
    // of the same type.
    for (auto& g : gadgets)
        if (g->type == aGadget) {
            g->ResetGadget();
            g->SetGadgetActive(true);
            return;
        }
    std::unique_ptr<Gadget> made = GadgetManager::Create(aGadget);
    if (!made) {
        Log::Warning("Ravozi", Str("AddGadget(", aGadget, "): no such gadget, ignored."));
        return;
    }
    // GadgetTimeFreeze keeps the address of characterData, so the record must not move or go away
    // while the gadgets live.
    made->Initialize(characterData, weapons);
    gadgets.push_back(std::move(made));
}

void Ravozi::ChangeSkin(const std::string& skinName) {
    std::string path = "Textures/Ravozi/Ravozi" + skinName + "_Texture.png";
    Resources* resources = world().resources();
    // The path is checked first, so an unknown skin leaves the present textures alone. A skinName
    // of "Red" asks for "Textures/Ravozi/RavoziRed_Texture.png".
    if (!resources || !resources->Resolve(path)) {
        Log::Debug("Ravozi", "Could not load the new skin! Check the path and the file.");
        return;
    }
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(false)) r->texture = path;
}

// A number after the last underscore is a count of variants: "Step_4" becomes "Step" plus a number
// drawn by Range(1, 4), and "Step_1" becomes "Step1". A name without an underscore comes back
// unchanged.
std::string Ravozi::SoundForEvent(const std::string& aSoundEffect, Random& aRandom) {
    size_t cut = aSoundEffect.rfind('_');
    if (cut == std::string::npos) return aSoundEffect;
    int n = 0;
    try {
        n = std::stoi(aSoundEffect.substr(cut + 1));
    } catch (const std::exception&) {
        return aSoundEffect;  // "_" that is not a variant count: the name as written
    }
    std::string base = aSoundEffect.substr(0, cut);
    if (n <= 1) return base + "1";
    return base + std::to_string(aRandom.Range(1, n));
}

void Ravozi::PlaySFX(const std::string& aSoundEffect) {
    PlaySound("Characters/Ravozi/" + SoundForEvent(aSoundEffect, random()));
}

void Ravozi::PlaySound(const std::string& aSound) {
    if (auto* audio = Scripts::audioManager.get()) audio->PlaySFX(aSound);
}

void Ravozi::PlayEffect(SceneObject* anEffect) {
    if (!anEffect) return;
    for (ParticleSystem* p : anEffect->GetComponentsInChildren<ParticleSystem>(true)) p->Play();
}

// --- damage, death, revival ------------------------------------------------------------------

bool Ravozi::BattleHud() const {
    // With screens, the battle display is assumed whenever the story one is absent. Without them
    // the battle mode hook decides, and an unset hook means false.
    if (CharacterScreens* s = CharacterLinks::screens) return !s->StoryHudPresent();
    return CharacterManager::battleModeActive && CharacterManager::battleModeActive();
}

void Ravozi::NoteHurt(const ProjectileData& aProjectileData) {
    HeroHurt hurt;
    // The number keeps rising while old entries are dropped, so a reader that remembers the last
    // number it saw can pick out the new ones.
    hurt.number = ++hurtCount_;
    // The shooter where he stands now; a shot whose sender is gone still tells where it began.
    const SceneObject* sender = aProjectileData.sender.get();
    // For damage he caused himself his own position would give no direction, so the start of the
    // shot is used.
    hurt.from = sender && sender != gameObject() ? sender->transform().position() : aProjectileData.startPosition;
    hurt.damage = aProjectileData.damage;
    // Drops the oldest entry first, which keeps the list at kHurtKept at most.
    if (recentHurts_.size() >= kHurtKept) recentHurts_.erase(recentHurts_.begin());
    recentHurts_.push_back(hurt);
}

// Returns true only for the hit that brings him down, whether a revival offer or Kill follows.
// Hits on a hero already dead return false and change nothing.
bool Ravozi::Damage(ProjectileData& aProjectileData, HitData&) {
    if (characterData.playerDead) return false;
    if (aProjectileData.damage > 0.0f) NoteHurt(aProjectileData);
    // In god mode only the loss of health is left out; the hit is still noted and he still reacts
    // to it.
    if (!characterData.godMode) characterData.health -= aProjectileData.damage;
    characterData.healthAsPercentage = characterData.health / characterData.maxHealth;
    int r = random().Range(1, 5);
    if (characterData.health <= 0.0f) {
        // Set before the offer opens, so hits that land while it is showing return at the top and
        // cannot open a second one.
        characterData.playerDead = true;
        if (isInBulletTime) ExitBulletTime();
        CharacterScreens* screens = CharacterLinks::screens;
        if (screens && screens->RewardedVideoReady()) {
            if (CharacterMotor* m = characterMotor.get()) m->canControl = false;
            awaitingRevival = true;
            // The callback holds a Ref and not `this`, because the hero may be gone by the time
            // the offer is answered; get() then gives null and nothing happens.
            Ref<Ravozi> self(this);
            screens->ShowRevivalOffer(BattleHud(), [self] {
                if (Ravozi* h = self.get()) h->Respawn();
            });
            return true;
        }
        Kill();
        return true;
    }
    if (Animator* a = animator.get()) a->Play("Hit" + std::to_string(r));
    PlaySound("Characters/Ravozi/HammerHit" + std::to_string(r));
    return false;
}

// For damage without a projectile, so no entry is added to the recent hurts. The hit sound comes
// before the death test and is therefore heard on the deadly hit too.
void Ravozi::Damage(float damage) {
    if (characterData.playerDead) return;
    characterData.health -= damage;
    characterData.healthAsPercentage = characterData.health / characterData.maxHealth;
    int r = random().Range(1, 5);
    PlaySound("Characters/Ravozi/HammerHit" + std::to_string(r));
    if (characterData.health <= 0.0f) {
        characterData.playerDead = true;
        if (isInBulletTime) ExitBulletTime();
        CharacterScreens* screens = CharacterLinks::screens;
        if (screens && screens->RewardedVideoReady()) {
            if (CharacterMotor* m = characterMotor.get()) m->canControl = false;
            awaitingRevival = true;
            Ref<Ravozi> self(this);
            screens->ShowRevivalOffer(BattleHud(), [self] {
                if (Ravozi* h = self.get()) h->Respawn();
            });
            return;
        }
        Kill();
        return;
    }
    if (Animator* a = animator.get()) a->Play("Hit" + std::to_string(r));
}

// Turns the living hero into a body: weapons first, then the death animation, then movement and
// input are swapped for physics, and the battle or mission is told last.
void Ravozi::Kill() {
    awaitingRevival = false;
    if (isInBulletTime) ExitBulletTime();
    SceneObject& object = *gameObject();
    World& w = world();
    transform().SetPosition(transform().position() + Vector3(0, 0.5f, 0));
    characterData.playerDead = true;
    DropWeapons();

    int r = random().Range(1, 5);
    if (Animator* a = animator.get()) {
        // Takes the second layer's influence away so that it does not cover the death animation;
        // the count guards animators with a single layer.
        if (a->layerCount() > 1) a->SetLayerWeight(1, 0.0f);
        a->SetBool("Death" + std::to_string(r), true);
        a->Play("HammerDeath" + std::to_string(r));
        a->applyRootMotion = false;
    }
    PlaySound("Characters/Ravozi/HammerDeath" + std::to_string(r));

    // Removed at once, before the Rigidbody and box are added to the same object, so the old
    // movement and physics do not both act on it. This is why Update checks playerDead right after
    // a shot.
    if (CharacterMotor* m = characterMotor.get()) w.DestroyImmediate(m);
    if (CharacterController* c = characterController.get()) w.DestroyImmediate(c);
    if (CharacterInputController* c = controller.get()) w.DestroyImmediate(c);
    object.AddComponent<CharacterAnimationEventCatcher>();
    // Takes out the last aiming tilt. The order counts, since the reference is cleared next and
    // LateUpdate then leaves the spine alone.
    if (SceneObject* s = spine.get()) s->transform().SetLocalRotation(spineSourceRotation);
    spine = nullptr;  // no more aiming of the upper body
    auto* body = object.AddComponent<Rigidbody>();
    body->interpolation = static_cast<int>(RigidbodyInterpolation::Interpolate);
    body->SetFreezeRotation(true);
    object.AddComponent<BoxCollider>()->center = {0.0f, 0.5f, 0.0f};

    bool battle = CharacterManager::battleModeActive && CharacterManager::battleModeActive();
    if (battle) {
        if (CharacterBattle* b = CharacterLinks::battle) b->HeroDied();
        else CharacterLinks::ReportMissing("battleHeroDied");
    } else {
        if (CharacterMission* m = CharacterLinks::mission) m->FailMission();
        else CharacterLinks::ReportMissing("failMission");
    }
    // Removes this component and not the object, which stays behind as the body.
    w.Destroy(this);
}

// Under a roof he starts 3 below it, in the open 100 above his position: from a height of 10, a
// roof at 40 gives 37 and open sky gives 110. The roof point is ignored when there was no hit.
Vector3 Ravozi::DropPoint(const Vector3& aPosition, bool aRoofHit, const Vector3& aRoofPoint) {
    return aRoofHit ? aRoofPoint - Vector3(0, 3, 0) : aPosition + Vector3(0, 100, 0);
}

void Ravozi::Respawn() {
    awaitingRevival = false;
    characterData.playerDead = false;
    characterData.health = characterData.maxHealth;
    characterData.healthAsPercentage = 1.0f;
    // Gives back the control that Damage took away while the offer was showing.
    if (CharacterMotor* m = characterMotor.get()) m->canControl = true;

    Vector3 p = transform().position();
    RaycastHit hit;
    bool roof = false;
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>())
        roof = physics->Raycast(p + Vector3(0, 3, 0), Vector3::up(), hit, 100.0f, layerMask & ~LayerBit(GameLayers::Ravozi));
    transform().SetPosition(DropPoint(p, roof, hit.point));
    // The move was made on the transform, so physics is brought up to date before anything asks it
    // about the new place.
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) physics->SyncTransforms();

    if (SceneObject* san = Loader::LoadTemplate(world(), Jiangluosan, JiangluosanPo.get())) {
        san->transform().SetLocalPosition(Vector3::zero());
        san->transform().SetLocalRotation(Quaternion::identity());
        san->transform().SetLocalScale(Vector3::one());
        sanObj = san;
        // Runs only if the parachute was loaded; without it he simply falls.
        StartSequence(ParachuteDrop());
    }
    if (CharacterScreens* s = CharacterLinks::screens) s->FadeWhiteFlash(BattleHud());
    else CharacterLinks::ReportMissing("fadeWhiteFlash");
    PlaySound("Interface/GadgetHolyPigeon");
}

Sequence Ravozi::ParachuteDrop() {
    // He may have been grounded just before the lift; without this pause such a leftover state
    // could end the drop at once.
    co_await Seconds(0.5f);
    co_await Until([this] {
        CharacterMotor* m = characterMotor.get();
        // A motor that is gone, as after Kill, also ends the wait, so the parachute is still
        // released.
        return !m || m->IsGrounded();
    });
    SceneObject* san = sanObj.get();
    if (!san) co_return;
    // Detached with its world pose kept, so it stays where he landed while he walks on. It is
    // removed 1.5 seconds later, after its "Drop" animation was triggered.
    san->transform().SetParent(nullptr, true);
    if (auto* a = san->GetComponent<Animator>()) a->SetTrigger("Drop");
    world().Destroy(san, 1.5f);
    sanObj = nullptr;
}

// Puts him back at his spawn point without touching health or weapons.
void Ravozi::Relocate() {
    transform().SetPositionAndRotation(spawnData.position, spawnData.rotation);
    transform().Rotate(Vector3::up(), -90.0f, Space::World);
    if (CharacterScreens* s = CharacterLinks::screens) s->FadeWhiteFlash(BattleHud());
    else CharacterLinks::ReportMissing("fadeWhiteFlash");
}

}  // namespace rv
