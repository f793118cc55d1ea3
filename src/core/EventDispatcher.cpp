/*
 * Hands out the shared event manager and records, before returning it, that it was requested.
 */
#include "core/EventDispatcher.h"

namespace rv {

EventDispatcher& EventDispatcher::GetInstance() {
    static EventDispatcher instacne;
    return instacne;
}

EventManager& EventDispatcher::GetEventManagerInstance() {
    isInitEventManager_ = true;
    return eventManagerInstance_;
}

}  // namespace rv
