#pragma once
// A component that listens on the event bus registers when it becomes active and unregisters when
// it becomes inactive, so the bus only ever calls live, active components.
namespace rv {

class EventListener {
public:
    virtual ~EventListener() = default;
    virtual void RegisterEvent() = 0;
    virtual void UnRegisterEvent() = 0;
};

}  // namespace rv
