/*
 * Schedules the object's destruction once, at start, so later changes to `time` do nothing.
 */
#include "core/AutoDestruct.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(AutoDestruct);

void AutoDestruct::Start() { world().Destroy(gameObject(), time == 0.0f ? 2.0f : time); }

}  // namespace rv
