/*
 * Checks the event bus through its public calls. A listener is added under an event name with its
 * argument types as template arguments, raised by TriggerEvent, and removed by the id that
 * AddEventListener returned. The first listener under a name fixes the signature that later calls
 * are measured against. The tests build their own bus, apart from the last, which reaches the
 * shared one through EventDispatcher.
 */
#include <gtest/gtest.h>

#include "core/EventDispatcher.h"
#include "core/EventStringEnum.h"
#include "platform/core/Log.h"

namespace rv {
namespace {

// An empty result means the action threw nothing, so a missing throw fails the comparison with the
// expected message. Exceptions of other types are not caught here and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EventError& e) {
        return e.what();
    }
    return "";
}

TEST(EventManagerTest, ListenersRunInOrderWithTheValue) {
    EventManager bus;
    std::vector<int> got;
    bus.AddEventListener<int32_t>(EventStringEnum::OnMoneyNumChanged, [&](int32_t v) { got.push_back(v); });
    auto second = bus.AddEventListener<int32_t>(EventStringEnum::OnMoneyNumChanged, [&](int32_t v) { got.push_back(v * 10); });
    bus.TriggerEvent(EventStringEnum::OnMoneyNumChanged, 5);
    EXPECT_EQ(got, (std::vector<int>{5, 50}));
    bus.RemoveEventListener<int32_t>(EventStringEnum::OnMoneyNumChanged, second);
    bus.RemoveEventListener<int32_t>(EventStringEnum::OnMoneyNumChanged, 9999);  // never added: nothing happens
    // Only the first listener is left and appends 1; had the second survived, the last value would
    // be 10.
    bus.TriggerEvent(EventStringEnum::OnMoneyNumChanged, 1);
    EXPECT_EQ(got.back(), 1);
    EXPECT_EQ(bus.ListenerCount(EventStringEnum::OnMoneyNumChanged), 1u);
    bus.TriggerEvent("NOBODY_LISTENS");
    bus.RemoveEventListener<>("NOT_REGISTERED", 1);
    EXPECT_FALSE(bus.IsContainsEvent("NOT_REGISTERED"));
}

TEST(EventManagerTest, SignatureMismatchesRaiseTheirMessages) {
    EventManager bus;
    bus.AddEventListener<>("ON_MONEYRESET_CHANGED", [] {});
    EXPECT_EQ(ErrorOf([&] { bus.AddEventListener<int32_t>("ON_MONEYRESET_CHANGED", [](int32_t) {}); }),
              "trying to add incorrect eventCode Is ON_MONEYRESET_CHANGED  need Listener eventCode Is Callback , given "
              "listener eventCode Is Callback<int>.");
    EXPECT_EQ(ErrorOf([&] { bus.RemoveEventListener<bool>("ON_MONEYRESET_CHANGED", 1); }),
              "trying to remove incorrect eventCode Is ON_MONEYRESET_CHANGED  need Listener eventCode Is Callback , given "
              "listener eventCode Is Callback<bool>.");
    EXPECT_EQ(ErrorOf([&] { bus.TriggerEvent("ON_MONEYRESET_CHANGED", true); }),
              "triggerEvnet ON_MONEYRESET_CHANGED error : eventCode of parameters are not match.");
}

TEST(EventManagerTest, AFailingListenerDoesNotStopTheOthers) {
    EventManager bus;
    int after = 0;
    // The throwing listener is added first, so the counting one runs only if the raise carries on
    // past the exception.
    bus.AddEventListener<std::string>("S", [](const std::string&) { throw std::runtime_error("broken"); });
    bus.AddEventListener<std::string>("S", [&](const std::string& s) { after += s == "x"; });
    LogCapture log;
    bus.TriggerEvent("S", "x");
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("[EventManager] A listener of S failed: broken"));
}

TEST(EventManagerTest, ListenerRemovingItselfDuringARaiseIsSafe) {
    EventManager bus;
    int calls = 0;
    // Declared before the lambda and captured by reference, because the id is known only once
    // AddEventListener has returned.
    EventManager::ListenerId self = 0;
    self = bus.AddEventListener<>("E", [&] {
        ++calls;
        bus.RemoveEventListener<>("E", self);
    });
    bus.TriggerEvent("E");
    bus.TriggerEvent("E");
    EXPECT_EQ(calls, 1);
    // The name stays registered after its last listener is gone, unlike a name that was never
    // added.
    EXPECT_TRUE(bus.IsContainsEvent("E"));
}

TEST(EventManagerTest, DispatcherMakesOneBusOnFirstUse) {
    EventManager& a = EventDispatcher::GetInstance().GetEventManagerInstance();
    EXPECT_TRUE(EventDispatcher::GetInstance().isInitEventManager());
    EXPECT_EQ(&a, &EventDispatcher::GetInstance().GetEventManagerInstance());
}

}  // namespace
}  // namespace rv
