#pragma once
// The hero's power, fixed by his record: changes the game speed or the jump height while its
// button is held. A plain object owned by the hero and updated by his frame step.
#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace rv {

class Power {
public:
    std::string type = "Default";
    Ref<SceneObject> parent;

    virtual ~Power() = default;
    virtual const char* ClassName() const = 0;

    void Initialize(SceneObject* aParent) {
        parent = aParent;
        type = ClassName();
        InitializeSpecific(aParent);
    }
    virtual void InitializeSpecific(SceneObject*) {}
    // Returns `aPowerOn`.
    virtual bool Update(bool aPowerOn) { return aPowerOn; }
    virtual void UpdateEffects() {}
    virtual void Destroy() {}
};

}  // namespace rv
