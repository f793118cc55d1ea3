/*
 * Rereads the key transform's position each cycle, so a moving one is followed; without one,
 * targetVector is left unchanged.
 */
#include "soldiers/MoveToTransform.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/BaseScript.h"

namespace rv {

RV_COMPONENT_KIND(MoveToTransform);

void MoveToTransform::AICycle() {
    if (BaseScript* b = brain())
        if (SceneObject* key = b->keyTransform.get()) targetVector = key->transform().position();
}

}  // namespace rv
