/*
 * Lets callers register and raise events with typed arguments while storing all listeners in one
 * form. AddEventListener wraps the typed function in a call that takes an Argument, and each
 * TriggerEvent overload fills the matching field and passes the signature along. Call then picks
 * that field at compile time. The private Add, Remove and Trigger do the untyped work on the
 * shared map.
 */
#pragma once
// A string-keyed publish/subscribe bus: menus, the shop, rewards and services announce changed
// counters and downloaded data to whoever listens. Every code carries one listener signature.
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <vector>

#include "core/EventSignature.h"

namespace rv {

class EventError : public std::logic_error {
public:
    explicit EventError(const std::string& message) : std::logic_error(message) {}
};

class EventManager {
public:
    // Listeners are removed by the id their registration returned.
    using ListenerId = uint64_t;

    // type_identity_t keeps Args out of deduction, so a lambda can convert to the std::function.
    // The caller spells the type, as in AddEventListener<int32_t>(code, fn); with none given, the
    // listener takes no argument.
    template <typename... Args>
    ListenerId AddEventListener(const std::string& eventCode, std::type_identity_t<std::function<void(Args...)>> listener) {
        // The 0 is a placeholder that Add replaces with the real id.
        Listener l{0, SignatureOf<Args...>()};
        l.call = [fn = std::move(listener)](const Argument& a) { Call<Args...>(fn, a); };
        return Add(eventCode, std::move(l));
    }
    // Args must be those used at registration, or Remove throws while the code still has
    // listeners.
    template <typename... Args>
    void RemoveEventListener(const std::string& eventCode, ListenerId id) {
        Remove(eventCode, id, SignatureOf<Args...>());
    }
    void TriggerEvent(const std::string& eventCode) { Trigger(eventCode, EventSignature::None, {}); }
    void TriggerEvent(const std::string& eventCode, int32_t value) { Trigger(eventCode, EventSignature::Int, {value, false, {}}); }
    void TriggerEvent(const std::string& eventCode, bool value) { Trigger(eventCode, EventSignature::Bool, {0, value, {}}); }
    void TriggerEvent(const std::string& eventCode, std::string value) {
        Trigger(eventCode, EventSignature::String, {0, false, std::move(value)});
    }
    // Without this overload a string literal would pick the bool one, since pointer to bool is a
    // standard conversion and is preferred over building a std::string.
    void TriggerEvent(const std::string& eventCode, const char* value) { TriggerEvent(eventCode, std::string(value)); }
    // Stays true after the last listener is removed, until Clear; ListenerCount tells whether
    // anyone is listening.
    bool IsContainsEvent(const std::string& eventCode) const { return eventDict.count(eventCode) > 0; }
    size_t ListenerCount(const std::string& eventCode) const;
    void Clear() { eventDict.clear(); }

private:
    struct Argument {
        int32_t i = 0;
        bool b = false;
        std::string s;
    };
    struct Listener {
        ListenerId id;
        EventSignature signature;
        std::function<void(const Argument&)> call;
    };
    template <typename... Args, typename F>
    static void Call(const F& fn, const Argument& a) {
        constexpr EventSignature s = SignatureOf<Args...>();
        if constexpr (s == EventSignature::None) fn();
        else if constexpr (s == EventSignature::Int) fn(a.i);
        else if constexpr (s == EventSignature::Bool) fn(a.b);
        else fn(a.s);
    }
    ListenerId Add(const std::string& eventCode, Listener listener);
    void Remove(const std::string& eventCode, ListenerId id, EventSignature signature);
    void Trigger(const std::string& eventCode, EventSignature signature, const Argument& argument);

    // Every listener in one list has the same signature, which is why checking the front one is
    // enough.
    std::map<std::string, std::vector<Listener>> eventDict;
    ListenerId nextId_ = 1;
};

}  // namespace rv
