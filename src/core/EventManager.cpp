/*
 * Stores listeners in one list per event code and calls them in registration order. The first
 * listener in a list fixes the signature for that code, and Add, Remove and Trigger compare theirs
 * with it before doing anything else. A mismatch throws EventError, whereas an exception from a
 * listener is logged and goes no further.
 */
#include "core/EventManager.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace rv {

const char* EventSignatureName(EventSignature signature) {
    switch (signature) {
        case EventSignature::None: return "Callback";
        case EventSignature::Int: return "Callback<int>";
        case EventSignature::Bool: return "Callback<bool>";
        case EventSignature::String: return "Callback<string>";
    }
    return "unknown";
}

size_t EventManager::ListenerCount(const std::string& eventCode) const {
    auto it = eventDict.find(eventCode);
    return it == eventDict.end() ? 0 : it->second.size();
}

EventManager::ListenerId EventManager::Add(const std::string& eventCode, Listener listener) {
    std::vector<Listener>& listeners = eventDict[eventCode];
    // An empty list accepts any signature, so a code whose listeners have all been removed can
    // start again with another kind.
    if (!listeners.empty() && listeners.front().signature != listener.signature)
        throw EventError(Str("trying to add incorrect eventCode Is ", eventCode, "  need Listener eventCode Is ",
                             EventSignatureName(listeners.front().signature), " , given listener eventCode Is ",
                             EventSignatureName(listener.signature), "."));
    // Ids come from one counter across all codes: the first registration gets 1, the next 2, even
    // under a different code.
    listener.id = nextId_++;
    listeners.push_back(std::move(listener));
    return listeners.back().id;
}

void EventManager::Remove(const std::string& eventCode, ListenerId id, EventSignature signature) {
    auto it = eventDict.find(eventCode);
    // An unknown code is ignored, as is an unknown id below, so removing twice does no harm. The
    // signature is still checked while listeners remain.
    if (it == eventDict.end()) return;
    std::vector<Listener>& listeners = it->second;
    if (!listeners.empty() && listeners.front().signature != signature)
        throw EventError(Str("trying to remove incorrect eventCode Is ", eventCode, "  need Listener eventCode Is ",
                             EventSignatureName(listeners.front().signature), " , given listener eventCode Is ",
                             EventSignatureName(signature), "."));
    // The map entry stays even when its list becomes empty.
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [id](const Listener& l) { return l.id == id; }),
                    listeners.end());
}

void EventManager::Trigger(const std::string& eventCode, EventSignature signature, const Argument& argument) {
    auto it = eventDict.find(eventCode);
    if (it == eventDict.end() || it->second.empty()) return;
    // This check protects the argument: a listener reads just the field of its own kind, so a
    // mismatched raise would hand it a default value.
    if (it->second.front().signature != signature)
        throw EventError(Str("triggerEvnet ", eventCode, " error : eventCode of parameters are not match."));
    // A listener may add or remove listeners; this raise goes to those registered when it began.
    std::vector<Listener> snapshot = it->second;
    for (const Listener& listener : snapshot) {
        // The try sits inside the loop so that one failing listener does not keep the later ones
        // from being called.
        try {
            listener.call(argument);
        } catch (const std::exception& e) {
            Log::Error("EventManager", Str("A listener of ", eventCode, " failed: ", e.what()));
        }
    }
}

}  // namespace rv
