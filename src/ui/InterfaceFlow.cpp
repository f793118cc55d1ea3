/*
 * Casts the registered interface script to InterfaceFlow, giving null when it is none.
 */
#include "ui/InterfaceFlow.h"

#include "core/Scripts.h"
#include "platform/scene/Component.h"

namespace rv {

InterfaceFlow* InterfaceFlow::Current() { return dynamic_cast<InterfaceFlow*>(Scripts::interfaceScript.get()); }

}  // namespace rv
