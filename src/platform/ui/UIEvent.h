#pragma once
// A list of callbacks a widget raises (click, pointer down ...). Listeners added or removed while
// it is being raised take effect from the next raise.
#include <functional>
#include <vector>

namespace rv {

template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace rv
