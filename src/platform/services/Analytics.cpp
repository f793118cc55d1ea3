/*
 * Checks each event's names, turns it into one line of JSON and appends that to a file in the user
 * data folder. The file path is set when the world creates the system; without a data folder it
 * stays empty, and LogEvent then drops events.
 */
#include "platform/services/Analytics.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(Analytics, SystemOrder::Services, [](World& world, const EngineConfig& config) -> WorldSystem* {
    auto* service = world.AddSystem<Analytics>();
    if (!config.dataDir.empty()) service->SetFile((std::filesystem::path(config.dataDir) / Analytics::kFileName).string());
    return service;
});

namespace {
constexpr const char* kLog = "Analytics";
}

bool Analytics::IsValidName(const std::string& aName, bool anEvent) {
    if (aName.empty() || aName.size() > 40) return false;
    // The casts matter: isalpha and isalnum are undefined for a negative char, which a byte above
    // 127 can be.
    if (anEvent && !std::isalpha(static_cast<unsigned char>(aName.front()))) return false;
    for (char c : aName)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

bool Analytics::LogEvent(const std::string& anEvent, const std::string& aParameter, const std::string& aValue) {
    if (!enabled_) return false;
    if (!IsValidName(anEvent, true) || !IsValidName(aParameter, false)) {
        Log::Warning(kLog, Str("Event \"", anEvent, "\" with parameter \"", aParameter,
                               "\" is not recorded: names are 1 to 40 letters, digits or underscores, an event's starting with a letter."));
        return false;
    }
    if (file_.empty()) {
        if (!warnedNoFile_) Log::Warning(kLog, "No user data folder: events are not recorded in this run.");
        warnedNoFile_ = true;
        return false;
    }
    // LogEvent("mission", "3", "won") writes {"event":"mission","params":{"3":"won"}}.
    nlohmann::json line = {{"event", anEvent}, {"params", {{aParameter, aValue}}}};
    // Values are the game's own texts; anything that is not UTF-8 is replaced, never written raw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Append mode keeps the lines of earlier runs and creates a missing file.
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << text << '\n';
    // Flushing first lets the check below see a failed disk write, not just a failed open;
    // written_ counts only lines that got through.
    out.flush();
    if (!out) {
        Log::Error(kLog, Str("Cannot write the event ", anEvent, " to ", file_, "."));
        return false;
    }
    ++written_;
    return true;
}

}  // namespace rv
