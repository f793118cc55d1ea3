#pragma once
// Which virtual button each on-screen touch button drives, and on which pointer events it is
// pressed and released. The touch button's object name is the key, as for every interface button.
#include <string_view>
#include <vector>

namespace rv {

class TouchButtonTable {
public:
    enum class OnClick { Nothing, Release, Press };
    struct Entry {
        const char* touchButton;
        const char* virtualButton;
        bool pressOnDown;    // touch builds only
        bool releaseOnExit;  // touch builds only
        // Clicks count on every build. A click press lasts exactly one frame.
        OnClick onClick;
    };

    TouchButtonTable() = delete;

    static const std::vector<Entry>& Entries();
    // Null for a name that is not a touch button.
    static const Entry* Find(std::string_view aTouchButton);
    // The virtual button a pointer going down on (or leaving) that touch button presses (releases);
    // null for a name that is not a touch button or one that does not act on that event.
    static const char* PressedOnDown(std::string_view aTouchButton) {
        const Entry* e = Find(aTouchButton);
        return e && e->pressOnDown ? e->virtualButton : nullptr;
    }
    static const char* ReleasedOnExit(std::string_view aTouchButton) {
        const Entry* e = Find(aTouchButton);
        return e && e->releaseOnExit ? e->virtualButton : nullptr;
    }
    // Every virtual button some touch button drives, each once, in table order.
    static const std::vector<const char*>& VirtualButtons();
};

}  // namespace rv
