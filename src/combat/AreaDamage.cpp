/*
 * Runs one blast from set-up to removal. Initialize copies the blast's data and prepares the
 * projectile record that carries damage to receivers. Each unpaused Update then queries the
 * sphere, pushes loose bodies, hands damage to AreaDamageManager and lastly ages the blast for the
 * next frame. The lists of damaged objects and pushed bodies last as long as the blast, so neither
 * is affected twice.
 */
#include "combat/AreaDamage.h"

#include <algorithm>

#include "combat/AreaDamageManager.h"
#include "combat/ProjectileManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GenericFunctionsScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(AreaDamage);

void AreaDamage::Initialize(const AreaDamageData& anAreaDamageData, SceneObject* aSender) {
    areaDamageData = anAreaDamageData;
    damagedList.clear();
    pushedBodies_.clear();
    hitData = HitData();
    projectileData = ProjectileData();
    if (Data::Shared)
        if (const DicEntry* table = Data::Shared->Find("Projectiles"))
            if (const DicEntry* entry = table->d()->Find("AreaDamage"))
                GenericFunctionsScript::ParseDictionaryToClass(*entry->d(), projectileData);
    // Written after the table entry is parsed, so this blast's own values win over any the entry
    // holds.
    projectileData.startPosition = areaDamageData.position;
    projectileData.direction = Vector3::up();
    projectileData.sender = aSender;
    projectileData.strength = areaDamageData.strength;
    layerMask = ProjectileManager::projectileLayerMask;
    transform().SetPosition(areaDamageData.position);
    if (AreaDamageManager::areaDamageDebug) {
        SceneObject* sphere = world().CreateObject("AreaDamageDebug", gameObject());
        auto* renderer = sphere->AddComponent<MeshRenderer>();
        renderer->mesh = "sphere";
        renderer->blend = "Alpha";
        renderer->lit = false;
        debugSphere = sphere;
        debugRenderer = renderer;
        UpdateDebugSphere();
    }
}

bool AreaDamage::AlreadyDamaged(const SceneObject* aReceiver) const {
    return std::any_of(damagedList.begin(), damagedList.end(), [&](const Ref<SceneObject>& r) { return r.get() == aReceiver; });
}

// Pushes a body once, however many of its colliders are found. A body level with the centre and 7
// away is pushed equally up and outward, about 0.71 each.
void AreaDamage::Push(Rigidbody& aBody, const Vector3& anObjectPosition) {
    for (const Ref<Rigidbody>& b : pushedBodies_)
        if (b.get() == &aBody) return;
    pushedBodies_.emplace_back(&aBody);
    const AreaDamageData& a = areaDamageData;
    Vector3 dir = (anObjectPosition - (a.position - Vector3::up() * kPushDepth)).normalized();
    float magnitude = aBody.mass * a.strength * 8.0f * a.lifePercentage;
    aBody.AddForce(dir * magnitude);
    // Turning the push roughly a quarter circle about the vertical lays the torque axis across the
    // flight, so the body tumbles.
    float turn = static_cast<float>(random().Range(-20, 21)) + 90.0f;
    aBody.AddTorque(Quaternion::AngleAxis(turn, Vector3::up()) * dir * magnitude);
}

void AreaDamage::Update() {
    if (done_ || Data::pause) return;
    AreaDamageData& a = areaDamageData;
    // Damage is tested before the query, so a spent blast hits nothing more; done_ blocks further
    // updates until the object is gone.
    if (a.damage <= 0.0f) {
        done_ = true;
        world().Destroy(gameObject());
        return;
    }
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) {
        std::vector<Collider*> found = physics->OverlapSphere(a.position, a.radius, layerMask);
        // Held as Refs because a hit can remove colliders later in the list, and raw pointers to
        // them would dangle.
        std::vector<Ref<Collider>> colliders(found.begin(), found.end());
        for (size_t k = colliders.size(); k-- > 0;) {
            Collider* collider = colliders[k].get();
            if (!collider) continue;  // removed by an earlier hit of this frame
            SceneObject* object = collider->gameObject();
            SceneObject* receiver = AreaDamageManager::ReceiverOf(*object, projectileData.sender.get());
            // A vehicle with colliders on several parts is still one receiver.
            SceneObject* key = receiver ? receiver : object;
            if (AlreadyDamaged(key)) continue;
            Vector3 objectPosition = object->transform().position();
            if (Rigidbody* body = collider->attachedRigidbody(); body && !body->isKinematic) Push(*body, objectPosition);
            projectileData.damage = a.damage;
            projectileData.lifePercentage = a.lifePercentage;
            projectileData.direction = (objectPosition - a.position).normalized();
            // Recorded even without a receiver, so plain objects are also handled only once.
            damagedList.emplace_back(key);
            if (!receiver) continue;
            hitData.gameObject = receiver;
            hitData.position = objectPosition;
            AreaDamageManager::AreaDamage(projectileData, hitData);
        }
    }
    // Ageing comes after the hits, so the first frame uses the starting values. With both life
    // times 0.5, source damage 100, start 1 and size 4, a 0.1 step leaves life 0.8, damage 80 and
    // radius 1.8. A source life time of zero gives zero damage, which ends the blast on the next
    // update.
    a.lifeTime -= time().deltaTime();
    a.lifePercentage = a.sourceLifeTime > 0.0f ? a.lifeTime / a.sourceLifeTime : 0.0f;
    a.damage = a.sourceDamage * a.lifePercentage;
    a.radius = a.start + std::max(0.0f, 1.0f - a.lifePercentage) * a.size;
    UpdateDebugSphere();
}

// Does nothing unless Initialize made the sphere. The scale is the diameter, and the colour goes
// from yellow at full life to red at none.
void AreaDamage::UpdateDebugSphere() {
    SceneObject* sphere = debugSphere.get();
    MeshRenderer* renderer = debugRenderer.get();
    if (!sphere || !renderer) return;
    float d = areaDamageData.radius * 2.0f;
    sphere->transform().SetLocalScale({d, d, d});
    float life = std::clamp(areaDamageData.lifePercentage, 0.0f, 1.0f);
    renderer->color = Color(1.0f, life, 0.0f, 0.25f);
}

}  // namespace rv
