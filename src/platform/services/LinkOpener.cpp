/*
 * Turns a link request into a call to a replaceable backend, after a purely textual check. Open
 * runs IsSafeLink first, logs and drops a refused link, and otherwise records it and returns the
 * backend's verdict. The system registration picks the backend from the headless flag.
 */
#include "platform/services/LinkOpener.h"

#include <SDL.h>

#include <cctype>

#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(LinkOpener, SystemOrder::Services, [](World& world, const EngineConfig& config) -> WorldSystem* {
    return world.AddSystem<LinkOpener>(config.headless ? LinkOpener::RecordOnly() : LinkOpener::SystemBrowser());
});

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t k = 0; k < prefix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[k])) != prefix[k]) return false;
    return true;
}
}  // namespace

LinkOpener::LinkOpener(Backend backend) : backend_(std::move(backend)) {}

LinkOpener::Backend LinkOpener::SystemBrowser() {
    return [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Error("LinkOpener", Str("The system could not open ", url, ": ", SDL_GetError()));
        return false;
    };
}

LinkOpener::Backend LinkOpener::RecordOnly() {
    return [](const std::string& url) {
        Log::Info("LinkOpener", Str("Not opening ", url, " in a run without a browser."));
        return true;
    };
}

bool LinkOpener::IsSafeLink(std::string_view url, std::string* reason) {
    auto refuse = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    if (url.size() > 2048) return refuse("it is longer than 2048 characters");
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) hostStart = 8;
    else if (StartsWithNoCase(url, "http://")) hostStart = 7;
    else return refuse("only http and https links are opened");
    // The whole link is scanned, not just the host, so a quote in the query is refused too.
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return refuse("it holds white space or control characters");
        if (c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>')
            return refuse("it holds quotes, backslashes or angle brackets");
    }
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string_view host = url.substr(hostStart, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - hostStart);
    if (host.empty() || host.front() == '@' || host.front() == ':') return refuse("it names no host");
    return true;
}

bool LinkOpener::Open(std::string_view url) {
    std::string reason;
    if (!IsSafeLink(url, &reason)) {
        Log::Warning("LinkOpener", Str("Refused to open \"", url, "\": ", reason, "."));
        return false;
    }
    std::string link(url);
    // Recorded before the backend runs, so links the platform then fails to open are listed as
    // well.
    opened_.push_back(link);
    return backend_ ? backend_(link) : false;
}

}  // namespace rv
