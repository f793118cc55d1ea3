/*
 * Carries a machine from placement to wreck. Initialize copies the record, finds the body, places
 * the object, lets the kind set itself up and then picks a controller; later steps read what
 * earlier ones wrote. Update runs the controller before the kind's own step, while getting in and
 * out swaps controllers through AddController and hands the camera over and back. Projectile hits
 * and collisions meet in Damage, which calls Kill when health runs out, and the destroyed flag set
 * there turns away further hits.
 */
#include "vehicles/Vehicle.h"

#include <cmath>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/Character.h"
#include "characters/CharacterLinks.h"
#include "characters/CharacterSpawners.h"
#include "characters/CharacterScreens.h"
#include "characters/CharacterPickUps.h"
#include "characters/CharacterMission.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterMotor.h"
#include "core/KeepInPlayArea.h"
#include "core/GameLayers.h"
#include "characters/Ravozi.h"
#include "combat/AreaDamageManager.h"
#include "combat/DamageEntries.h"
#include "combat/Destructible.h"
#include "combat/DestructibleManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/EmptyVehicleController.h"
#include "vehicles/RenderBounds.h"
#include "vehicles/VehicleDamageEffect.h"
#include "vehicles/VehicleLinks.h"
#include "vehicles/VehicleMission.h"

namespace rv {

RV_COMPONENT_KIND(Vehicle);

namespace {

constexpr const char* kLog = "Vehicle";
constexpr const char* kDebrisMaterial = "Effects/Debris_Material";
constexpr float kDebrisDensity = 2.75f;
constexpr float kDebrisDrag = 0.9f;
constexpr float kDebrisAngularDrag = 0.6f;
// Seconds before a loose piece is removed; up to one more is added at random so the pieces do not
// vanish together.
constexpr float kPieceLife = 5.0f;

SceneObject* FindDeep(SceneObject& anObject, const std::string& aName) {
    Transform* t = anObject.transform().FindDeep(aName);
    return t ? t->gameObject() : nullptr;
}

void SetLayerTree(SceneObject& anObject, int aLayer) { anObject.SetLayerRecursively(aLayer); }

}  // namespace

// --- set-up ----------------------------------------------------------------------------------

void Vehicle::Initialize(const VehicleData& aVehicleData, VehicleManager::CONTROLLER aController, const SpawnData& aSpawnData) {
    SceneObject& self = *gameObject();
    SetLayerTree(self, VehicleManager::vehicleLayer);
    vehicleData = aVehicleData;
    // An entry without its own health starts at full health (not at 0, which nothing could hurt).
    if (vehicleData.health < 0.0f) vehicleData.health = vehicleData.maxHealth;
    // Needed before AddController, which picks the controller class by kind.
    kind = VehicleManager::TypeFromName(vehicleData.type);
    vehicleInUseData = VehicleInUseData();
    SceneObject* body = FindDeep(self, vehicleData.prefab);
    if (!body) {
        Log::Warning(kLog, Str(self.name(), ": no body named ", vehicleData.prefab, "; the whole object stands in for it"));
        body = &self;
    }
    // Set before InitializeSpecific, where a kind may look for colliders on the body, as Turret
    // does.
    vehicle = body;
    boundsObject = body;
    spawner = FindDeep(self, "Spawners");

    // Placed first: the kinds and their controllers read where they stand (lift-off heights,
    // patrol points, the yaw they keep).
    spawnData = aSpawnData;
    transform().SetPositionAndRotation(aSpawnData.position, aSpawnData.rotation);

    InitializeSpecific();
    // Fetched after the kind's set-up, because the kind may be what adds the body.
    rigidBody = self.GetComponent<Rigidbody>();
    // Nothing drives or flies out of the city into the void beyond it.
    if (!self.GetComponent<KeepInPlayArea>()) self.AddComponent<KeepInPlayArea>();
    // Comes after the kind's set-up, since a controller's Initialize may look up the kind's
    // component and its data.
    AddController(aController);
    if (!vehicleData.dynamic) ReparentToGround();
}

// Hangs a vehicle that is not dynamic under the nearest object below it. If the ray finds nothing
// but the vehicle itself, the parent stays as it was.
void Vehicle::ReparentToGround() {
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!physics) return;
    // Starting slightly above the pivot lets the ray meet ground that lies exactly at pivot
    // height.
    const Vector3 from = transform().position() + Vector3(0.0f, kReparentProbeUp, 0.0f);
    // The vehicle's own parts are not ground: it must never become a child of itself.
    std::vector<RaycastHit> hits = physics->RaycastAll(from, Vector3::down(), kReparentProbeLength);
    const RaycastHit* nearest = nullptr;
    for (const RaycastHit& hit : hits) {
        SceneObject* object = hit.gameObject();
        if (!object || object->transform().IsChildOf(transform()) || &object->transform() == &transform()) continue;
        // The nearest hit is picked by distance, so the order in which the hits come back does not
        // matter.
        if (!nearest || hit.distance < nearest->distance) nearest = &hit;
    }
    if (nearest) transform().SetParent(&nearest->gameObject()->transform(), true);
}

// Replaces the current controller, falling back to the empty one when the wanted class is not
// registered or is not an input controller. Asking for the controller already in place does
// nothing, so repeated calls do not restart it.
void Vehicle::AddController(VehicleManager::CONTROLLER aController) {
    const std::string name = VehicleManager::ControllerName(aController);
    if (VehicleInputController* existing = controller.get()) {
        if (existing->type == name) return;
        // The old controller cleans up first, so its loops and HUD changes are undone before the
        // new one sets up its own.
        existing->Destroy();
        controller.reset();
    }
    const std::string className = VehicleManager::ControllerClassFor(kind, vehicleData.prefab, aController);
    VehicleInputController* added = nullptr;
    if (aController != VehicleManager::CONTROLLER::Empty && ComponentRegistry::Global().Find(className))
        added = dynamic_cast<VehicleInputController*>(gameObject()->AddComponent(className));
    const bool fellBack = !added;
    if (!added) added = gameObject()->AddComponent<EmptyVehicleController>();
    controller = added;
    added->Initialize();
    // A fallback is recorded as "Empty" instead of the wanted name, so a later request for that
    // controller is tried again rather than taken as already met.
    added->type = fellBack ? "Empty" : name;
    allowInput = true;
}

// --- every step and frame --------------------------------------------------------------------

void Vehicle::FixedUpdate() {
    // Kept from the fixed step so that OnCollisionEnter can give the vehicle back the speed it had
    // before running over an enemy.
    if (Rigidbody* body = rigidBody.get()) speed = body->velocity();
    FixedUpdateSpecific();
}

void Vehicle::Update() {
    if (Data::pause) return;
    if (vehicleActive && allowInput)
        if (VehicleInputController* c = controller.get(); c && c->enabled()) c->ControllerUpdate();
    // Checked again because the controller has just run and may have switched the vehicle off.
    if (!vehicleActive || !gameObject()) return;
    if (vehicleData.health > 0.0f) UpdateSpecific();
    // A vehicle at height -25 or lower goes back to its spawn point, but just while someone is
    // driving it; an empty one is left to fall.
    if (transform().position().y <= kFallLimit && inUse()) Relocate();
}

void Vehicle::Relocate() {
    transform().SetPositionAndRotation(spawnData.position, spawnData.rotation);
    if (Rigidbody* body = rigidBody.get()) {
        // Without this the vehicle would arrive at its spawn point still carrying the speed of its
        // fall.
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
    if (CharacterScreens* s = CharacterLinks::screens) s->FadeWhiteFlash(false);
    else CharacterLinks::ReportMissing("fadeWhiteFlash");
}

// --- the driver ------------------------------------------------------------------------------

bool Vehicle::EnterVehicle(VehicleManager::CONTROLLER aController, SceneObject& aDriver) {
    vehicleInUseData.inUse = true;
    vehicleInUseData.driver = &aDriver;
    aDriver.SetActive(false);
    // Saved before the camera is switched below, so that ExitVehicle can restore it.
    if (CameraData* camera = CameraManager::activeCameraData()) vehicleInUseData.previousCameraSetting = camera->settings;
    AddController(aController);
    EnterVehicleSpecific();

    // The camera entry may name a part to follow. With targetName "Hull", an object itself called
    // "Hull_Prefab" is followed as a whole; otherwise a part called "Hull" is searched for, and
    // the whole vehicle is used if there is none.
    std::string targetName;
    if (Data::Shared && Data::Shared->ContainsKey("Cameras") && Data::Shared->Get("Cameras").d()->ContainsKey(vehicleData.cameraSetting)) {
        const Dictionary& set = *Data::Shared->Get("Cameras").d()->Get(vehicleData.cameraSetting).d();
        if (set.ContainsKey("targetName")) targetName = set.Get("targetName").s();
    }
    SceneObject* target = gameObject();
    if (!targetName.empty() && gameObject()->name() != targetName + "_Prefab")
        if (SceneObject* child = FindDeep(*gameObject(), targetName)) target = child;
    if (CameraManager::activeCamera) CameraManager::UpdateSettings(vehicleData.cameraSetting, target);
    return true;
}

void Vehicle::ExitVehicle() {
    // Puts the driver back into the world, drops the controller and restores the camera. It also
    // copes with a missing driver, in which case the steps that place him are passed over. Kill
    // calls it too, before the body is torn apart, so that the body's bounds can still be
    // measured.
    vehicleInUseData.inUse = false;
    SceneObject* driver = vehicleInUseData.driver.get();
    if (driver) {
        driver->SetActive(true);
        SceneObject* body = boundsObject.get() ? boundsObject.get() : gameObject();
        Bounds bounds = RenderBounds::OfSelf(*body);
        RenderBounds::Of(*body, bounds);
        // The driver is set on top: with bounds 2.5 high he stands 2.6 above the body's pivot, the
        // extra 0.1 keeping him clear of the roof.
        const Vector3 at = body->transform().position() + Vector3(0.0f, bounds.size().y + 0.1f, 0.0f);
        // Taking the yaw alone keeps him upright when the vehicle is tilted.
        const float yaw = body->transform().eulerAngles().y;
        driver->transform().SetPositionAndRotation(at, Quaternion::Euler(0.0f, yaw, 0.0f));
        // A jump still pending from before he got in must not go off now.
        if (auto* motor = driver->GetComponent<CharacterMotor>()) motor->inputJump = false;
        if (auto* hero = driver->GetComponent<Ravozi>()) hero->vehicleData.isInVehicle = false;
    }
    vehicleInUseData.driver.reset();
    AddController(VehicleManager::CONTROLLER::Empty);
    if (CameraManager::activeCamera && !vehicleInUseData.previousCameraSetting.empty())
        CameraManager::UpdateSettings(vehicleInUseData.previousCameraSetting, driver);
    // Cleared so that a later exit cannot bring back an outdated setting.
    vehicleInUseData.previousCameraSetting.clear();
    ExitVehicleSpecific();
}

// --- damage ----------------------------------------------------------------------------------

bool Vehicle::Damage(ProjectileData& aProjectileData, HitData& aHitData) {
    // This one prefab shrugs off hits until its record says it can be hurt.
    if (vehicleData.prefab == "MammothTank" && !vehicleData.canBeHurt) return false;
    if (vehicleData.destroyed) return false;
    float d = aProjectileData.damage;
    // A driven vehicle takes a tenth: a hit of 40 costs 4 health, so 12 falls to 8 and the damage
    // effect starts, while an empty vehicle would lose the full 40 and be destroyed.
    if (inUse()) d *= kDrivenDamageScale;
    vehicleData.health -= d;
    if (vehicleData.health <= kSmokeBelow && !vehicleData.damageEffect) AddDamageEffect();
    if (vehicleData.health <= 0.0f) {
        Kill(aProjectileData, aHitData);
        return true;
    }
    return false;
}

void Vehicle::AddDamageEffect() {
    if (vehicleData.damageEffect) return;
    auto* effect = gameObject()->AddComponent<VehicleDamageEffect>();
    // The reference is kept so that Kill can remove the effect.
    vehicleData.vehicleDamageEffect = effect;
    effect->Attach(*this);
}

// For destruction with no hit behind it: default records stand in for the projectile and the hit.
void Vehicle::Kill() {
    ProjectileData projectileData;
    HitData hitData;
    Kill(projectileData, hitData);
}

void Vehicle::Kill(ProjectileData& aProjectileData, HitData& aHitData) {
    // Set first: a shot and the fire arriving in one frame, or a report that ends the mission and
    // resets the registry, must not destroy it twice.
    if (vehicleData.destroyed) return;
    vehicleData.destroyed = true;
    // The hero gets out while the hull is still whole and attached; MakeDebris then takes it away.
    if (inUse()) ExitVehicle();
    // Still needed after the exit above, because a vehicle without a driver may be run by an AI
    // controller.
    AddController(VehicleManager::CONTROLLER::Empty);
    // The true argument takes in sources on inactive parts as well.
    for (AudioSource* source : gameObject()->GetComponentsInChildren<AudioSource>(true)) source->Stop();
    if (VehicleDamageEffect* effect = vehicleData.vehicleDamageEffect.get()) effect->Remove();
    vehicleData.vehicleDamageEffect.reset();

    const Vector3 position = transform().position();
    MakeDebris(aProjectileData);

    ExplosionManager::AddExplosion(vehicleData.explosion, position);
    AreaDamageManager::AddAreaDamage("Small", position, gameObject());

    // Spawners carried on the vehicle go with it, whereas those named in the record below are
    // started at the place where it died.
    if (SceneObject* carried = spawner.get()) {
        if (VehicleMission* mission = VehicleLinks::mission) mission->DestroySpawners(*carried, true);
        else VehicleLinks::ReportMissing("destroySpawners");
    }
    if (!vehicleData.spawners.empty()) {
        if (CharacterSpawners* s = CharacterLinks::spawners) s->StartSpawners(vehicleData.spawners, position);
        else CharacterLinks::ReportMissing("startSpawners");
    }
    if (!vehicleData.pickUps.empty()) {
        if (CharacterPickUps* p = CharacterLinks::pickUps) p->DropPickUps(vehicleData.pickUps, position);
        else CharacterLinks::ReportMissing("dropPickUps");
    }

    VehicleManager::RemoveVehicle(gameObject());
    // Copied to locals so that the final report does not depend on the record after KillSpecific
    // has run.
    const std::string target = vehicleData.prefab;
    const int32_t score = vehicleData.score;
    KillSpecific(aProjectileData, aHitData);
    // Last: completing the mission may reset every manager.
    if (CharacterMission* m = CharacterLinks::mission) m->ProcessTarget(target, score);
    else CharacterLinks::ReportMissing("processTarget");
}

// Turns the body into physics debris: parts with "Wheel" in their name are thrown outwards and
// removed after a few seconds, and the body is pushed up and left as the wreck. Without a body
// there is no debris.
void Vehicle::MakeDebris(ProjectileData& aProjectileData) {
    SceneObject* body = vehicle.get();
    if (!body) return;
    std::shared_ptr<Material> debris;
    if (RenderSystem* render = world().GetSystem<RenderSystem>()) debris = render->LoadMaterial(kDebrisMaterial);
    SceneObject* holder = DestructibleManager::debrisHolder.get();
    // Taken before anything is detached, as the point the loose pieces fly away from.
    const Vector3 centre = body->transform().position();
    Random& random = world().random();

    // The hull is made of several primitives with no mesh of its own on the body: the wheels and
    // the loose parts (named "...Wheel...") fly off, the rest stays on the body as the wreck.
    std::vector<SceneObject*> pieces;
    for (Transform* child : body->transform().children())
        if (child->gameObject()->name().find("Wheel") != std::string::npos) pieces.push_back(child->gameObject());
    // The body goes last, so the wheels have already been detached when its own subtree is given
    // the debris layer and material.
    pieces.push_back(body);
    for (SceneObject* piece : pieces) {
        // Wheels, turrets and doors fly off; the hull stays as the wreck.
        piece->transform().SetParent(holder ? &holder->transform() : nullptr, true);
        piece->SetLayerRecursively(GameLayers::Debris);
        if (debris)
            for (MeshRenderer* r : piece->GetComponentsInChildren<MeshRenderer>(true)) r->SetSharedMaterial(debris);
        Rigidbody* rb = piece->GetComponent<Rigidbody>();
        if (!rb) rb = piece->AddComponent<Rigidbody>();
        // A piece without a collider of its own gets a box, so that it can land on the ground
        // instead of dropping through it.
        if (!piece->GetComponent<Collider>()) {
            auto* box = piece->AddComponent<BoxCollider>();
            box->material.dynamicFriction = 0.6f;
            box->material.staticFriction = 0.6f;
        }
        rb->isKinematic = false;
        rb->useGravity = true;
        rb->drag = kDebrisDrag;
        rb->angularDrag = kDebrisAngularDrag;
        if (piece == body) {
            // A record without a mass leaves the rigidbody's own.
            rb->mass = vehicleData.mass > 0 ? static_cast<float>(vehicleData.mass) : rb->mass;
            // Scaling by mass makes the push lift heavy and light hulls alike: strength 3 on a
            // mass of 1000 gives a force of 3000.
            rb->AddForce(Vector3::up() * aProjectileData.strength * rb->mass);
            // With a lifeTime of 0 or less the wreck stays where it lies.
            if (vehicleData.lifeTime > 0.0f) world().Destroy(piece, vehicleData.lifeTime);
            continue;
        }
        // Mass from density depends on the collider's volume, so this has to follow the box added
        // above.
        rb->SetDensity(kDebrisDensity);
        Vector3 away = (piece->transform().position() - centre).normalized();
        ImpactManager::ImpactForce(*rb, away, aProjectileData.strength);
        world().Destroy(piece, kPieceLife + random.Range(0.0f, 1.0f));
    }
}

// --- collisions ------------------------------------------------------------------------------

float Vehicle::CollisionDamage(const Vector3& aNormal, const Vector3& aRelativeVelocity, float aMass) {
    // An impact of 10 along the normal with a mass of 2000 gives 10 x 2 / 100 = 0.2 damage. The
    // absolute value makes the normal's direction irrelevant, and a glancing scrape counts for
    // little.
    return std::fabs(Vector3::Dot(aNormal, aRelativeVelocity)) * (aMass / 1000.0f) / 100.0f;
}

float Vehicle::CollisionStrength(const Vector3& aNormal, const Vector3& aRelativeVelocity, float aMass) {
    // Twice the damage figure for the same impact: 0.4 in that example.
    return std::fabs(Vector3::Dot(aNormal, aRelativeVelocity)) * (aMass / 1000.0f) / 50.0f;
}

// Returns the first Vehicle met on the way up, or null. A vehicle may itself hang under the ground
// it stands on, so the climb ends where the layer changes; the step limit allows 16 objects to be
// looked at, the part included.
Vehicle* Vehicle::OwnerOfPart(SceneObject& aPart) {
    Transform* t = &aPart.transform();
    const int layer = aPart.layer();
    for (int step = 0; step <= kParentClimbLimit && t; ++step) {
        if (Vehicle* v = t->gameObject()->GetComponent<Vehicle>()) return v;
        Transform* parent = t->parent();
        if (!parent || parent->gameObject()->layer() != layer) break;
        t = parent;
    }
    return nullptr;
}

// Charges the vehicle for its own collision through the normal Damage path, so the driver's
// reduction applies as well: 5 becomes 1.25, then 0.125 while driven. The hit is copied because
// Damage takes a reference it may change.
void Vehicle::TakeOwnShare(float aDamage, const HitData& aHitData) {
    ProjectileData own;
    own.damage = kOwnCollisionShare * aDamage;
    HitData hit = aHitData;
    Damage(own, hit);
}

// Sorts a collision by the other object's layer: the thing struck takes its damage first, then
// this vehicle takes its share. The first contact stands for the whole collision.
void Vehicle::OnCollisionEnter(const Collision& aCollision) {
    if (vehicleData.destroyed || aCollision.contacts.empty()) return;
    SceneObject* other = aCollision.gameObject();
    if (!other) return;
    const ContactPoint& contact = aCollision.contacts.front();
    // The record's mass serves when there is no rigidbody.
    const float mass = rigidBody ? rigidBody->mass : static_cast<float>(vehicleData.mass);
    HitData hit;
    hit.result = true;
    hit.gameObject = other;
    hit.position = contact.point;
    hit.direction = contact.normal;
    ProjectileData projectile;
    projectile.direction = rigidBody ? -rigidBody->velocity().normalized() : Vector3::zero();
    projectile.position = contact.point;
    projectile.damage = CollisionDamage(contact.normal, aCollision.relativeVelocity, mass);
    projectile.strength = CollisionStrength(contact.normal, aCollision.relativeVelocity, mass);

    const int layer = other->layer();
    if (layer == GameLayers::Enemies) {
        Character* enemy = other->GetComponentInParent<Character>();
        // Someone on this layer who is not an enemy is left unhurt, and the vehicle pays nothing
        // either.
        if (!enemy || !CharacterManager::IsEnemy(*enemy)) return;
        // Running over an enemy costs a fixed amount, whatever the speed or mass.
        projectile.damage = kEnemyRunOverDamage;
        enemy->Damage(projectile, hit);
        // Restores the speed stored at the last fixed step, so hitting a body does not slow the
        // vehicle down.
        if (Rigidbody* body = rigidBody.get()) body->SetVelocity(speed);
        TakeOwnShare(kEnemyRunOverDamage, hit);
        return;
    }
    if (layer == GameLayers::Destructibles || layer == GameLayers::Buildings) {
        // Ground and walls on these layers that break nothing are like any other obstacle.
        if (other->GetComponent<Destructible>()) {
            std::string impact;
            DamageEntries::DamageDestructible(*other, projectile, hit, impact);
            ImpactManager::AddImpact("VehicleCollision", hit);
        }
        TakeOwnShare(projectile.damage, hit);
        return;
    }
    if (layer == GameLayers::Vehicles) {
        // The check against this vehicle keeps contact with one of its own parts from counting as
        // a hit on another.
        if (Vehicle* struck = OwnerOfPart(*other); struck && struck != this) {
            // The struck vehicle gets copies, so whatever its Damage does to them cannot alter the
            // share charged below.
            ProjectileData full = projectile;
            HitData theirs = hit;
            struck->Damage(full, theirs);
            ImpactManager::AddImpact("VehicleCollision", hit);
        }
        TakeOwnShare(projectile.damage, hit);
        return;
    }
    // Other layers, such as plain ground, have nothing to break, but the impact still costs the
    // vehicle its quarter.
    TakeOwnShare(projectile.damage, hit);
}

}  // namespace rv
