/*
 * Moves objects between two lists, free and in use, so that they are reused rather than created
 * again. Initialize has to find the template first; until then GetObject yields null. GetObject
 * takes from the front of the free list and appends to the in-use list, which therefore runs from
 * oldest to newest, and ReturnObject appends to the free list again. Both lists hold handles, and
 * DropDead clears out the entries whose object has gone before the lists are relied on.
 */
#include "core/PoolData.h"

#include <algorithm>

#include "core/Loader.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace rv {
namespace {
// The parent is set first, without keeping world placement, so the values that follow are relative
// to the new parent. A null parent puts the object at the scene root.
void ResetPlacement(SceneObject& object, SceneObject* parent) {
    object.transform().SetParent(parent ? &parent->transform() : nullptr, false);
    object.transform().SetLocalPosition({0, 0, 0});
    object.transform().SetLocalRotation(Quaternion::identity());
    object.transform().SetLocalScale({1, 1, 1});
}
}  // namespace

bool PoolData::Initialize(World& world, SceneObject* poolRoot, const std::string& aPath, const std::string& aPrefab,
                          int anAmount) {
    world_ = &world;
    prefab = aPrefab;
    SceneObject* holderObject = world.CreateObject(aPrefab + "_Pool", poolRoot);
    ResetPlacement(*holderObject, poolRoot);
    holder = holderObject;
    // Emptied before the template is looked up, so a failed call also leaves no objects from an
    // earlier one.
    freeObjects.clear();
    inUseObjects.clear();
    templ_ = Loader::FindTemplate(world, aPath + aPrefab + "_Prefab");
    if (!templ_) {
        Log::Error("PoolManager", Str("No template ", aPath, aPrefab, "_Prefab: pool ", aPrefab, " stays empty."));
        holderObject->SetActive(false);
        return false;
    }
    // The holder is inactive before the objects arrive, so pooled objects never wake as active.
    holderObject->SetActive(false);
    SceneObject* first = templ_->Instantiate(world, holderObject);
    first->SetName(Loader::InstanceName(aPath + aPrefab + "_Prefab"));
    ResetPlacement(*first, holderObject);
    source = first;
    freeObjects.push_back(source);
    // Counts from 1 because the first object is already in the list: an amount of 5 adds four
    // clones, and 0 or less still leaves one object.
    for (int k = 1; k < anAmount; ++k) freeObjects.push_back(Clone());
    return true;
}

SceneObject* PoolData::Clone() {
    SceneObject* clone = templ_->Instantiate(*world_, holder.get());
    // If the first object has been destroyed, the name is built from the prefab name instead.
    clone->SetName(source ? source->name() : Loader::InstanceName(prefab));
    ResetPlacement(*clone, holder.get());
    lastClone = clone;
    return clone;
}

void PoolData::DropDead() {
    // Destruction is deferred, so a handle can still resolve to an object that is about to go;
    // both conditions are needed.
    auto dead = [](const Ref<SceneObject>& o) { return !o || o->isDestroyPending(); };
    freeObjects.erase(std::remove_if(freeObjects.begin(), freeObjects.end(), dead), freeObjects.end());
    inUseObjects.erase(std::remove_if(inUseObjects.begin(), inUseObjects.end(), dead), inUseObjects.end());
}

SceneObject* PoolData::GetObject() {
    if (!templ_ || !holder) return nullptr;
    // Objects destroyed by someone else while pooled or in use are forgotten, never handed out.
    DropDead();
    Ref<SceneObject> taken;
    if (!freeObjects.empty()) {
        taken = freeObjects.front();
        freeObjects.erase(freeObjects.begin());
    } else if (allowNew) {
        // The new object skips the free list and joins it only when it is returned, so the pool
        // grows by one for good.
        taken = Clone();
    } else if (forceReturn && !inUseObjects.empty()) {
        // DropDead has just run, so the oldest entry is live and its return succeeds. The free
        // list was empty, so its front is now that same object. With A, B and C all in use, the
        // next request gets A, and the order becomes B, C, A.
        SceneObject* oldest = inUseObjects.front().get();
        ReturnObject(oldest);
        taken = freeObjects.front();
        freeObjects.erase(freeObjects.begin());
    } else {
        return nullptr;
    }
    // Taken out from under the inactive holder before it is switched on, since below an inactive
    // parent it would not become active in the scene.
    taken->transform().SetParent(nullptr, true);
    taken->SetActive(true);
    inUseObjects.push_back(taken);
    return taken.get();
}

bool PoolData::ReturnObject(SceneObject* anObject) {
    auto inUse = std::find(inUseObjects.begin(), inUseObjects.end(), Ref<SceneObject>(anObject));
    if (!anObject || inUse == inUseObjects.end()) {
        // Returning twice, or an object of another pool, would list it as free twice.
        Log::Warning("PoolManager", Str("Ignored the return of ", anObject ? anObject->name() : std::string("nothing"),
                                        " to pool ", prefab, ": it is not in use from this pool."));
        return false;
    }
    inUseObjects.erase(inUse);
    // What survives is decided by type name alone, so a component kind that the template itself
    // carries must be listed in ignoreComponents to outlast a return.
    std::vector<Component*> strip;
    for (const auto& c : anObject->components())
        if (std::find(ignoreComponents.begin(), ignoreComponents.end(), c->typeName()) == ignoreComponents.end())
            strip.push_back(c.get());
    // Deferred: the caller may be one of these behaviours, inside its own frame step.
    for (Component* c : strip) world_->Destroy(c);
    ResetPlacement(*anObject, holder.get());
    anObject->SetActive(false);
    freeObjects.push_back(anObject);
    return true;
}

void PoolData::ReturnAll() {
    // With dead entries gone, each ReturnObject call finds its object and removes it, which is
    // what makes the loop end.
    DropDead();
    while (!inUseObjects.empty()) ReturnObject(inUseObjects.back().get());
}

}  // namespace rv
