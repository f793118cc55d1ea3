#pragma once
// The one event bus of the run, created on first use.
#include "core/EventManager.h"

namespace rv {

class EventDispatcher {
public:
    static EventDispatcher& GetInstance();
    EventManager& GetEventManagerInstance();
    bool isInitEventManager() const { return isInitEventManager_; }

private:
    EventDispatcher() = default;
    EventManager eventManagerInstance_;
    bool isInitEventManager_ = false;
};

}  // namespace rv
