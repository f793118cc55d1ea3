#pragma once
// One pool of reusable scene objects made from one template: free objects wait, inactive, below
// the pool's holder; objects in use are handed out and come back stripped of added behaviour.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

namespace rv {

class SceneObject;
class Template;
class World;

class PoolData {
public:
    std::string prefab;
    Ref<SceneObject> holder;
    std::vector<Ref<SceneObject>> freeObjects;
    std::vector<Ref<SceneObject>> inUseObjects;
    bool allowNew = false;
    bool forceReturn = true;
    Ref<SceneObject> source;
    Ref<SceneObject> lastClone;
    std::vector<std::string> ignoreComponents = {"Transform", "MeshFilter", "MeshRenderer", "ParticleSystem"};

    // Fills the pool with `anAmount` objects (at least one) under a holder below `poolRoot`.
    // False, with a log line and an empty pool, when the template does not exist.
    bool Initialize(World& world, SceneObject* poolRoot, const std::string& aPath, const std::string& aPrefab, int anAmount);
    // Null when nothing is free and neither allowNew nor forceReturn lets one be had.
    SceneObject* GetObject();
    // False (logged) when the object is not one of this pool's objects in use.
    bool ReturnObject(SceneObject* anObject);
    // Takes back every object in use, last handed out first.
    void ReturnAll();
    bool valid() const { return static_cast<bool>(templ_); }

private:
    SceneObject* Clone();
    void DropDead();
    World* world_ = nullptr;
    std::shared_ptr<const Template> templ_;
};

}  // namespace rv
