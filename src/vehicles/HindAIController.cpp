/*
 * Registers HindAIController as a component kind; its behaviour comes from ApacheAIController.
 */
#include "vehicles/HindAIController.h"

#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(HindAIController);

}  // namespace rv
