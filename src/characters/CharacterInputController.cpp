/*
 * Registers the base controller as a component kind and supplies the zero shot direction.
 */
#include "characters/CharacterInputController.h"

#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(CharacterInputController);

Vector3 CharacterInputController::GetBulletDirection(const Vector3&) { return Vector3::zero(); }

}  // namespace rv
