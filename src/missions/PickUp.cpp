/*
 * Carries a collectable from placement to removal. Initialize sizes it from its drawn meshes and
 * sets it on the ground; Update then turns it to the camera, measures the hero's distance and
 * collects it, draws it in with the magnet or counts down its lifetime. Collection and expiry both
 * end in DestroyPickup, where removed_ makes the removal happen once. PickUpManager keeps the
 * registry and applies the reward, and calls Initialize right after adding the component.
 */
#include "missions/PickUp.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/Destructible.h"
#include "core/GameLayers.h"
#include "core/Data.h"
#include "core/Loader.h"
#include "characters/Character.h"
#include "characters/Ravozi.h"
#include "core/Scripts.h"
#include "missions/PickUpManager.h"
#include "missions/TargetManager.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(PickUp);

void PickUp::DescribeFields(FieldTable& f) {
    f.Add("pickUpActive", &PickUp::pickUpActive)
        .Add("pickUp", &PickUp::pickUp)
        .Add("radius", &PickUp::radius)
        .Add("fallingPickup", &PickUp::fallingPickup)
        .Add("gravity", &PickUp::gravity);
}

namespace {

// The lowest corner of the world bounds of every mesh drawn below `anObject`; zero when none.
Vector3 RenderBoundsMin(SceneObject& anObject) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The minimum is taken for x, y and z separately, so the result can be a point that no mesh
    // touches.
    Vector3 low(inf, inf, inf);
    bool any = false;
    for (MeshRenderer* r : anObject.GetComponentsInChildren<MeshRenderer>()) {
        Mesh builtIn;
        const Mesh* mesh = r->dynamicMesh().get();
        if (!mesh) {
            if (!Mesh::BuiltIn(r->mesh, builtIn)) continue;
            builtIn.RecalculateBounds();
            mesh = &builtIn;
        }
        const Vector3 c = mesh->boundsCenter();
        const Vector3 e = mesh->boundsExtents();
        const Transform& t = r->transform();
        // The bits of k choose the signs: 5 is binary 101, giving +x, -y, +z. All eight corners
        // are tried because a rotation can turn any of them into the lowest.
        for (int k = 0; k < 8; ++k) {
            Vector3 corner(c.x + ((k & 1) ? e.x : -e.x), c.y + ((k & 2) ? e.y : -e.y), c.z + ((k & 4) ? e.z : -e.z));
            low = Vector3::Min(low, t.TransformPoint(corner));
            any = true;
        }
    }
    return any ? low : Vector3::zero();
}

// The nearest Destructible at or above the object decides; one further up is not asked. Null gives
// false.
bool PartOfABrokenProp(SceneObject* anObject) {
    for (Transform* t = anObject ? &anObject->transform() : nullptr; t; t = t->parent())
        if (auto* prop = t->gameObject()->GetComponent<Destructible>()) return prop->destructibleData.destroyed;
    return false;
}

}  // namespace

void PickUp::Initialize(const PickUpData& aPickUpData, const Vector3& aPosition, bool aFallingPickup) {
    pickUpData = aPickUpData;
    fallingPickup = aFallingPickup;
    // The reward name is the prefab name without its first six characters, so six characters
    // followed by "Weapon" give "Weapon". ApplyToHero compares exactly this text; a prefab of six
    // characters or fewer leaves it empty.
    pickUp = pickUpData.prefab.size() > 6 ? pickUpData.prefab.substr(6) : std::string();
    pickUpActive = true;
    gameObject()->SetLayerRecursively(PickUpManager::pickupLayer);

    // r is a squared length. A low corner of (-0.5, -0.5, -0.5) gives 0.75, hence a lift of about
    // 0.89 and a radius of 1.875. With nothing drawn the floor of 0.5 still gives a radius of
    // 1.25.
    float r = std::max(0.5f, RenderBoundsMin(*gameObject()).sqrMagnitude());
    Vector3 lift(0.0f, std::sqrt(r) + 0.02f, 0.0f);
    Vector3 place = aPosition + lift;
    if (auto* physics = world().GetSystem<PhysicsWorld>()) {
        // A broken crate still stands where it stood in the frame it drops what it held: what falls
        // out lands on the ground below it, not on its lid out of the hero's reach.
        for (const RaycastHit& hit : physics->RaycastAll(aPosition + Vector3(0.0f, 0.5f, 0.0f), Vector3::down(), kDropRayLength, kGroundMask)) {
            if (PartOfABrokenProp(hit.gameObject())) continue;
            place = hit.point + lift;
            break;
        }
    }
    transform().SetPosition(place);
    targetPosition = place;
    radius = 2.5f * r;
}

void PickUp::FaceCamera() {
    Camera* camera = PickUpManager::FacingCamera(world());
    if (!camera) return;
    Vector3 toCamera = camera->transform().position() - transform().position();
    toCamera.y = 0.0f;
    // With the camera straight above or below, the flattened vector has no direction to look
    // along, so the old rotation stays.
    if (toCamera.sqrMagnitude() > 1e-8f) transform().SetRotation(Quaternion::LookRotation(toCamera));
}

void PickUp::Collect() {
    PickUpManager::PickUpReward(*gameObject(), pickUp, pickUpData);
    DestroyPickup(true);
}

void PickUp::Update() {
    if (Data::pause || !pickUpActive || removed_) return;
    deltaTime = world().time().deltaTime();
    FaceCamera();

    targetData = TargetManager::GetTargetData(*gameObject());
    // A dead hero takes nothing: a health pick-up would otherwise bring a corpse back to full.
    auto* hero = Ravozi::Current();
    if (targetData.target && hero && !hero->characterData.playerDead) {
        if (radius >= targetData.distance) {
            // Collected: the lifetime below must not remove it a second time this frame.
            Collect();
            return;
        }
        if (PickUpManager::pickUpMagnetActive && targetData.distance < kMagnetReach) {
            magnetProgression += deltaTime;
            // The pull speeds up: t is 0.25 after half a second, and each step starts from the
            // position already reached. After one second of pull the item is collected whatever
            // distance is left.
            float t = magnetProgression * magnetProgression;
            transform().SetPosition(Vector3::Lerp(transform().position(), targetData.position, t));
            if (magnetProgression >= 1.0f) {
                Collect();
                return;
            }
        }
    }

    // A lifetime that starts at zero or below, such as the default -1, never expires. The
    // countdown also runs during the magnet's pull and while the hero is dead, but not during a
    // pause.
    if (pickUpData.lifeTime > 0.0f) {
        pickUpData.lifeTime -= deltaTime;
        if (pickUpData.lifeTime <= 0.0f) DestroyPickup(false);
    }
}

void PickUp::DestroyPickup(bool anEffect) {
    if (removed_) return;
    removed_ = true;
    pickUpActive = false;
    if (anEffect && !pickUpData.effect.empty() && pickUpData.effect != "None") {
        std::string path = "Effects/" + pickUpData.effect + "_PS";
        if (SceneObject* effect = Loader::LoadTemplate(world(), path)) {
            effect->transform().SetPosition(transform().position());
            world().Destroy(effect, kEffectSeconds);
        } else {
            Log::Warning("PickUp", Str("No effect template ", path, ": collected without it."));
        }
    }
    // Unregister compares objects through their handles, so it runs before the object is
    // destroyed.
    PickUpManager::Unregister(*gameObject());
    world().Destroy(gameObject());
}

}  // namespace rv
