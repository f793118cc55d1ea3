/*
 * Runs one operation over an object's whole subtree, or tests the object against the camera, and
 * keeps no state between calls. The particle and sound helpers are single passes over
 * GetComponentsInChildren. Detaching works in two stages: CollectDescendants lists the tree, then
 * UnparentChildren moves the entries out.
 */
#include "core/ObjectExtensions.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {
namespace {
// Depth first, each parent before its own children, and the starting object itself is left out: a
// root with children B and D, where B holds C, gives B, C, D.
void CollectDescendants(SceneObject& object, std::vector<SceneObject*>& out) {
    for (Transform* child : object.transform().children()) {
        out.push_back(child->gameObject());
        CollectDescendants(*child->gameObject(), out);
    }
}
}  // namespace

void ObjectExtensions::SetLayerRecursively(SceneObject& object, int theLayer) { object.SetLayerRecursively(theLayer); }

std::vector<SceneObject*> ObjectExtensions::UnparentChildren(SceneObject& object, bool onlyMeshes) {
    std::vector<SceneObject*> all, detached;
    // The list is finished before the first detach, since SetParent changes the child lists that
    // the recursion walks.
    CollectDescendants(object, all);
    for (SceneObject* o : all) {
        // A skipped object stays with its own parent, so it travels along if that parent is
        // detached.
        if (onlyMeshes && !o->GetComponent<MeshRenderer>()) continue;
        o->transform().SetParent(nullptr, true);
        detached.push_back(o);
    }
    return detached;
}

void ObjectExtensions::SetEmissionInChildren(SceneObject& object, bool aState) {
    for (ParticleSystem* p : object.GetComponentsInChildren<ParticleSystem>(true)) {
        if (aState)
            p->Play();
        else
            p->Stop(false);
    }
}

void ObjectExtensions::EmitInChildren(SceneObject& object, int anAmount) {
    for (ParticleSystem* p : object.GetComponentsInChildren<ParticleSystem>(true)) p->Emit(anAmount);
}

void ObjectExtensions::PlayInChildren(SceneObject& object) {
    for (ParticleSystem* p : object.GetComponentsInChildren<ParticleSystem>(true)) p->Play();
}

void ObjectExtensions::StopInChildren(SceneObject& object) {
    for (ParticleSystem* p : object.GetComponentsInChildren<ParticleSystem>(true)) p->Stop(false);
}

void ObjectExtensions::SetAudioSourcesInChildren(SceneObject& object, bool aState) {
    for (AudioSource* s : object.GetComponentsInChildren<AudioSource>(true)) s->SetEnabled(aState);
}

bool ObjectExtensions::IsInView(SceneObject& object) {
    Camera* camera = Camera::main(object.world());
    if (!camera) return false;
    Vector3 v = camera->WorldToViewportPoint(object.transform().position());
    // The z test is needed because a point behind the camera can also project into the 0 to 1
    // range. Only the position counts: a wide object centred at x = 1.05 is reported as out of
    // view.
    return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

}  // namespace rv
