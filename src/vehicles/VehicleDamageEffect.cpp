/*
 * Hangs smoke on a hurt vehicle, sets it alight once its health has fallen to the burning
 * threshold, and from then on damages it about once a second until it is destroyed. Attach has to
 * run first, because it stores the vehicle and the anchor object that Update later needs to place
 * the fire. Remove takes the effects away again and destroys the component itself, so nothing
 * should use it afterwards.
 */
#include "vehicles/VehicleDamageEffect.h"

#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "vehicles/Vehicle.h"

namespace rv {

RV_COMPONENT_KIND(VehicleDamageEffect);

namespace {

SceneObject* PlaceAt(World& world, const char* aTemplate, SceneObject& anAnchor) {
    SceneObject* effect = Loader::LoadTemplate(world, aTemplate, &anAnchor);
    if (effect) effect->transform().SetLocalPosition(Vector3::zero());
    return effect;
}

}  // namespace

void VehicleDamageEffect::Attach(Vehicle& aVehicle) {
    vehicle = &aVehicle;
    aVehicle.vehicleData.damageEffect = true;
    SceneObject* reference = nullptr;
    // The anchor is the node named after the prefab, such as "TankSmoke" for prefab "Tank";
    // failing that the inner vehicle object, and last the object the vehicle sits on.
    if (Transform* t = aVehicle.transform().FindDeep(aVehicle.vehicleData.prefab + "Smoke")) reference = t->gameObject();
    if (!reference) reference = aVehicle.vehicle.get() ? aVehicle.vehicle.get() : aVehicle.gameObject();
    referenceObject = reference;
    smoke = PlaceAt(world(), "Effects/VehicleSmoke_prefab", *reference);
}

void VehicleDamageEffect::Update() {
    if (Data::pause) return;
    Vehicle* v = vehicle.get();
    if (!v || v->vehicleData.destroyed) return;
    // Nothing here sets onFire back to false, so health rising above the threshold later does not
    // put the fire out.
    if (!onFire && v->vehicleData.health <= Vehicle::kFireBelow) {
        if (SceneObject* reference = referenceObject.get()) fire = PlaceAt(world(), "Effects/VehicleFire_prefab", *reference);
        if (auto* audio = Scripts::audioManager.get())
            fireAudio = audio->PlaySFX3D("Effects/FireLoop", v->gameObject(), "Medium");
        onFire = true;
    }
    if (!onFire) return;
    damageTimer -= time().deltaTime();
    if (damageTimer > 0.0f) return;
    // The overshoot is dropped: with frames of 0.4 s the timer goes 0.6, 0.2, -0.2, so the burn
    // comes every 1.2 s.
    damageTimer = 1.0f;
    ProjectileData burn;
    burn.damage = damagePerSecondWhenOnFire;
    HitData hit;
    v->Damage(burn, hit);
}

void VehicleDamageEffect::Remove() {
    if (SceneObject* s = smoke.get()) {
        for (ParticleSystem* p : s->GetComponentsInChildren<ParticleSystem>(true)) p->Stop();
        // Out of the wreck's tree, so it thins out even when the wreck goes first.
        s->transform().SetParent(nullptr, true);
        world().Destroy(s, kSmokeLinger);
    }
    if (SceneObject* f = fire.get()) world().Destroy(f);
    if (AudioSource* a = fireAudio.get()) {
        a->Stop();
        world().Destroy(a);
    }
    smoke.reset();
    fire.reset();
    fireAudio.reset();
    world().Destroy(this);
}

}  // namespace rv
