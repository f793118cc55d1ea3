#pragma once
// Opens web links in the system browser. Only well-formed http and https links are handed on, and
// only to SDL_OpenURL: no link ever becomes part of a script or a shell command.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/WorldSystem.h"

namespace rv {

class LinkOpener : public WorldSystem {
public:
    // Receives a link that passed the checks; returns false when the platform could not open it.
    using Backend = std::function<bool(const std::string& url)>;

    explicit LinkOpener(Backend backend);
    // The system browser through SDL_OpenURL.
    static Backend SystemBrowser();
    // Headless runs and tests: links are logged and recorded, nothing is launched.
    static Backend RecordOnly();

    // True when the link was handed to the platform and it accepted it. A refused link is logged
    // with the reason and never reaches the platform.
    bool Open(std::string_view url);
    // http:// or https:// with a host, at most 2048 characters, no white space, control
    // characters, quotes, backslashes or angle brackets.
    static bool IsSafeLink(std::string_view url, std::string* reason = nullptr);
    // Links handed to the backend, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    Backend backend_;
    std::vector<std::string> opened_;
};

}  // namespace rv
