/*
 * Serves string settings from three maps: defaults, fetched values and active values. A request
 * queues its callback through Later, and OnFrameBegin pumps the queue to deliver it. Fetch fills
 * the fetched map, but GetString sees those values only after Activate copies them. The scripted
 * behaviour is looked at when the request is made, so changing it later does not alter answers
 * already queued.
 */
#include "platform/services/RemoteConfig.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/EngineConfig.h"
#include "platform/core/ContentError.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(RemoteConfig, SystemOrder::Services, [](World& world, const EngineConfig& config) -> WorldSystem* {
    auto* service = world.AddSystem<RemoteConfig>();
    // Without a data folder the remote path stays empty, and a fetch then succeeds with no values.
    if (!config.dataDir.empty())
        service->SetRemoteFile((std::filesystem::path(config.dataDir) / RemoteConfig::kRemoteFileName).string());
    return service;
});

namespace {
constexpr const char* kLog = "RemoteConfig";
}

void RemoteConfig::OnFrameBegin(World& world) {
    answers_.SetWorld(&world);
    Pump();
}

void RemoteConfig::Pump() { answers_.Pump(); }

// Under NeverAnswer the callback is dropped rather than queued.
void RemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> anAnswer) {
    if (behaviour_ == Behaviour::NeverAnswer) return;
    const DependencyStatus status =
        behaviour_ == Behaviour::MissingDependencies ? DependencyStatus::Missing : DependencyStatus::Available;
    Later([anAnswer = std::move(anAnswer), status] { anAnswer(status); });
}

bool RemoteConfig::ReadRemoteFile(std::map<std::string, std::string>& aValues) const {
    std::error_code ec;
    if (remoteFile_.empty() || !std::filesystem::exists(remoteFile_, ec)) return true;
    std::ifstream in(remoteFile_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that exists but cannot be opened sets the fail bit without end of file, so it ends
    // here as a failure.
    if (!in && !in.eof()) {
        Log::Error(kLog, Str("Cannot read ", remoteFile_, "."));
        return false;
    }
    try {
        nlohmann::json values = JsonText::Parse(text.str(), remoteFile_);
        if (!values.is_object()) {
            Log::Error(kLog, Str(remoteFile_, ": line 1: the remote values must be one JSON object."));
            return false;
        }
        // Strings are stored bare and other values as their JSON text, so true becomes "true" and
        // 3 becomes "3".
        for (auto it = values.begin(); it != values.end(); ++it)
            aValues[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    } catch (const ContentError& e) {
        Log::Error(kLog, e.what());
        return false;
    }
    return true;
}

// The counter rises for every request, including those that fail or are never answered.
void RemoteConfig::Fetch(std::function<void(FetchResult)> anAnswer) {
    ++fetches_;
    switch (behaviour_) {
        case Behaviour::NeverAnswer: return;
        case Behaviour::FailFetch:
            Later([anAnswer = std::move(anAnswer)] { anAnswer(FetchResult::Failure); });
            return;
        case Behaviour::CancelFetch:
            Later([anAnswer = std::move(anAnswer)] { anAnswer(FetchResult::Cancelled); });
            return;
        default: break;
    }
    // The file is read at delivery, not at the request, so edits made in between are picked up.
    Later([this, anAnswer = std::move(anAnswer)] {
        std::map<std::string, std::string> values;
        if (!ReadRemoteFile(values)) {
            anAnswer(FetchResult::Failure);
            return;
        }
        // Replaces the whole set at once; a failed read returns earlier and leaves the previous
        // fetch intact.
        fetched_ = std::move(values);
        hasFetched_ = true;
        anAnswer(FetchResult::Success);
    });
}

bool RemoteConfig::Activate() {
    if (!hasFetched_) return false;
    active_ = fetched_;
    return true;
}

// A key activated with an empty text still wins over its default.
std::string RemoteConfig::GetString(const std::string& aKey) const {
    if (auto it = active_.find(aKey); it != active_.end()) return it->second;
    if (auto it = defaults_.find(aKey); it != defaults_.end()) return it->second;
    return "";
}

}  // namespace rv
