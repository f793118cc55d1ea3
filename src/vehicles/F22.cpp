/*
 * Sets up a jet for flight and switches its rear thrust effects. InitializeSpecific reads the
 * plane settings, fixes the lift-off point from where the jet stands, loads trails and muzzle
 * flashes, and readies the body, colliders and looping sound. SetRearThrust works on the two
 * trails loaded there, so it has an effect only after that.
 */
#include "vehicles/F22.h"

#include <algorithm>

#include "core/Loader.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/KindSettings.h"
#include "vehicles/VehicleGuns.h"

namespace rv {

RV_COMPONENT_KIND(F22);

void F22::InitializeSpecific() {
    SceneObject& self = *gameObject();
    F22Data& d = f22Data;
    d = F22Data();
    KindSettings::Read("PlaneSettings", vehicleData.typeSetting, self.name(), d);
    // Copied after the settings are read, so both take the configured rates and not the defaults.
    d.currentRof = d.rof;
    d.currentRof2 = d.rof2;
    // Placed before this runs: the lift-off point is ahead of where it stands.
    Transform& t = transform();
    // The raise comes before the lift-off point is worked out, so the target's height includes
    // both kRaise and baseHeight.
    t.SetPosition(t.position() + Vector3(0, kRaise, 0));
    d.liftOffTarget = t.position() + t.forward() * kLiftOffAhead + Vector3(0, d.baseHeight, 0);

    SceneObject* bodyObject = vehicle.get() ? vehicle.get() : &self;
    int side = 0;
    // Looping over the members' addresses lets the loaded objects be stored in f22Data. A failed
    // load stores null, which SetRearThrust skips; side still advances, so the second trail keeps
    // its place at -0.5.
    for (Ref<SceneObject>* trail : {&d.F22Trail1, &d.F22Trail2}) {
        SceneObject* made = Loader::LoadTemplate(world(), "Effects/F22Trail_Prefab", bodyObject);
        if (made) {
            made->transform().SetLocalPosition({side == 0 ? 0.5f : -0.5f, 1.0f, -6.0f});
            made->transform().SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        }
        *trail = made;
        ++side;
    }
    // Must follow the loading above so that the trails exist when thrust is switched off.
    DeactivateRearThrust();
    d.turret = VehicleGuns::Part(self, "F22");
    d.barrel = VehicleGuns::Part(self, "F22/F22Missiles");
    // The part names count from 1: index 0 takes F22MuzzleFlash1.
    for (size_t i = 0; i < d.muzzleFlashes.size(); ++i)
        d.muzzleFlashes[i] = VehicleGuns::LoadFlash(VehicleGuns::Part(self, "F22/F22Missiles/F22MuzzleFlash" + std::to_string(i + 1)), d.muzzleFlash);

    Rigidbody* body = self.GetComponent<Rigidbody>();
    if (!body) body = self.AddComponent<Rigidbody>();
    body->mass = std::max(1.0f, static_cast<float>(vehicleData.mass));
    body->drag = 0.0f;
    body->angularDrag = 0.0f;
    body->interpolation = static_cast<int>(RigidbodyInterpolation::Interpolate);
    d.rigidBody = body;
    rigidBody = body;
    d.collider = bodyObject->GetComponent<Collider>();
    // Mesh colliders have to be convex to work on a body that physics moves.
    for (MeshCollider* mesh : bodyObject->GetComponentsInChildren<MeshCollider>(true)) mesh->convex = true;
    d.flyingSound = VehicleGuns::LoopSound("Vehicles/F22Loop", &self);
}

void F22::SetRearThrust(bool anOn) {
    // The state is recorded even when a trail or one of its parts is missing.
    rearThrust_ = anOn;
    for (const Ref<SceneObject>& trail : {f22Data.F22Trail1, f22Data.F22Trail2}) {
        SceneObject* t = trail.get();
        if (!t) continue;
        for (const char* part : {"MuzzleFlashRear", "Trail"}) {
            Transform* child = t->transform().FindDeep(part);
            if (!child) continue;
            for (ParticleSystem* p : child->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
                if (anOn) p->Play();
                else p->Stop();
            }
        }
    }
}

}  // namespace rv
