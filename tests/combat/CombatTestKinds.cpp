// Registers the combat test kinds once for the whole test binary.
#include "combat/CombatFixture.h"
#include "platform/scene/ComponentRegistry.h"

namespace rv::test {
RV_REGISTER_COMPONENT(CombatTestCharacter);
RV_REGISTER_COMPONENT(CombatTestVehicle);
RV_REGISTER_COMPONENT(CombatTestProp);
}  // namespace rv::test
