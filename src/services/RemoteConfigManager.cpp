/*
 * Obtains the promotion configuration once per run and hands it to the promotion list and the
 * start manager. Start checks the service, sets the built-in default and calls FetchOnce, which
 * retries through RetryLater until retryCount is used up. Each outcome, as well as the deadline in
 * Update, ends in HandleCurrentValue, which tries the value received, then the cached text, then
 * the built-in one. The shared flag handled is set there, and callbacks, retries and Update all
 * check it, so a late answer cannot replace a configuration already chosen.
 */
#include "services/RemoteConfigManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ArchiveData.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/EventDispatcher.h"
#include "core/EventStringEnum.h"
#include "core/Scripts.h"
#include "core/StartManager.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/World.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/PreferenceStore.h"
#include "services/PromotionConfig.h"
#include "services/PromotionGameManager.h"

namespace rv {

RV_COMPONENT_KIND(RemoteConfigManager);

namespace {
constexpr const char* kLog = "RemoteConfigManager";
}

const std::string& RemoteConfigManager::DefaultConfig() {
    static const std::string text =
        R"({"ShowInterval": 4, "IsStartRecommented": 1, "AdContent": [)"
        R"({"GameName": "Ravozi Rally", "GamePackageId": "com.ravozi.rally", "GameTextureName": "RavoziRally.png", "DisplayWeight": 1},)"
        R"({"GameName": "Ravozi Skies", "GamePackageId": "com.ravozi.skies", "GameTextureName": "RavoziSkies.png", "DisplayWeight": 1},)"
        R"({"GameName": "Ravozi Siege", "GamePackageId": "com.ravozi.siege", "GameTextureName": "RavoziSiege.png", "DisplayWeight": 1}]})";
    return text;
}

void RemoteConfigManager::DescribeFields(FieldTable& f) {
    f.Add("showInterval", &RemoteConfigManager::showInterval).Add("retryCount", &RemoteConfigManager::retryCount);
}

void RemoteConfigManager::Awake() {
    Instance = Ref<RemoteConfigManager>(this);
    // Analytics follow the player's setting ("Analytics" in the settings text).
    if (Analytics* analytics = world().GetSystem<Analytics>()) {
        const DicEntry* on = Data::Globals ? Data::Globals->Find("Analytics") : nullptr;
        // Analytics are off only when the setting exists, is a BOOL and is false; a missing entry
        // or one of another type leaves them on. The type is tested before b() reads the value.
        analytics->SetEnabled(!on || on->type != EntryType::BOOL || on->b());
    }
}

void RemoteConfigManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Static, so callers need no reference, but it works through Instance: an event logged before
// Awake or after OnDestroy is dropped with a warning.
void RemoteConfigManager::LogEvent(const std::string& aLevelName, const std::string& aLevelNum, const std::string& aLevelType) {
    RemoteConfigManager* self = Instance.get();
    Analytics* analytics = self ? self->world().GetSystem<Analytics>() : nullptr;
    if (!analytics) {
        Log::Warning(kLog, Str("No analytics service: the event ", aLevelName, " is not sent."));
        return;
    }
    analytics->LogEvent(aLevelName, aLevelNum, aLevelType);
}

void RemoteConfigManager::Start() {
    // The deadline in Update counts from here in real time, so it covers the dependency check, the
    // fetches and the waits between them.
    startedAt_ = world().time().realtimeSinceStartup();
    RemoteConfig* remote = world().GetSystem<RemoteConfig>();
    if (!remote) {
        Log::Error(kLog, "No remote-configuration service: the built-in configuration is used.");
        HandleCurrentValue(DefaultConfig());
        return;
    }
    Ref<RemoteConfigManager> self(this);
    remote->CheckDependencies([self](RemoteConfig::DependencyStatus aStatus) {
        RemoteConfigManager* me = self.get();
        // The answer may come after this component is gone or after Update gave up; both cases end
        // here.
        if (!me || me->handled) return;
        if (aStatus != RemoteConfig::DependencyStatus::Available) {
            Log::Error(kLog, "Could not resolve all remote-configuration dependencies: Missing");
            me->HandleCurrentValue(DefaultConfig());
            return;
        }
        RemoteConfig* service = me->world().GetSystem<RemoteConfig>();
        // Every run: a cache lost since the last run must not leave the service without a default.
        service->SetDefault(kConfigKey, DefaultConfig());
        if (ArchiveData::HasInstance()) {
            PreferenceStore& prefs = ArchiveData::GetInstance().store();
            if (!prefs.HasKey(kHasDefaultKey)) prefs.SetInt(kHasDefaultKey, 1);
        }
        me->FetchOnce();
    });
}

void RemoteConfigManager::FetchOnce() {
    // Without the service nothing is reported here; the deadline in Update still brings the run to
    // a configuration.
    RemoteConfig* remote = world().GetSystem<RemoteConfig>();
    if (!remote) return;
    Ref<RemoteConfigManager> self(this);
    remote->Fetch([self](RemoteConfig::FetchResult aResult) {
        RemoteConfigManager* me = self.get();
        if (!me || me->handled) return;
        RemoteConfig* service = me->world().GetSystem<RemoteConfig>();
        if (aResult == RemoteConfig::FetchResult::Success) {
            // Only a successful fetch is activated before the value is read; when the retries run
            // out, the value is read without activating anything.
            service->Activate();
            me->HandleCurrentValue(service->GetString(kConfigKey));
            return;
        }
        // With retryCount at 2, the first failure and the second each start a wait that lowers it
        // by one; the third failure finds 0 and settles for the current value.
        if (me->retryCount <= 0) {
            Log::Warning(kLog, "The remote configuration could not be fetched; the current value is used.");
            me->HandleCurrentValue(service->GetString(kConfigKey));
            return;
        }
        me->StartSequence(me->RetryLater());
    });
}

Sequence RemoteConfigManager::RetryLater() {
    co_await RealSeconds(kRetrySeconds);
    // The deadline may have passed during the wait; fetching again would serve no purpose.
    if (handled) co_return;
    retryCount -= 1;
    FetchOnce();
}

void RemoteConfigManager::Update() {
    if (handled) return;
    if (world().time().realtimeSinceStartup() - startedAt_ < kGiveUpSeconds) return;
    Log::Warning(kLog, "The remote configuration never answered; the cached or built-in configuration is used.");
    // An empty value skips the first attempt and goes straight to the cached text.
    HandleCurrentValue("");
}

void RemoteConfigManager::HandleCurrentValue(const std::string& aValue) {
    // Set before any text is tried, so the search ends here even if none can be used.
    handled = true;
    if (!aValue.empty() && DealHighlyPromotionMessages(aValue)) return;
    PromotionGameManager* promotion = PromotionGameManager::instance.get();
    std::string cached;
    if (promotion) {
        // Read only now, after the received value failed; a failed value never reaches
        // ApplyJsonData, so the cache still holds its earlier text. The stream closes with this
        // block, before the cached text is applied and the same file is written again. A file that
        // cannot be opened gives an empty text.
        std::ifstream in(promotion->CacheFile(), std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        cached = in ? read.str() : std::string();
    }
    // A cached text equal to the received value has already failed. The trial Parse keeps a broken
    // cache from being chosen, which would end the search before the built-in text.
    if (!cached.empty() && cached != aValue && PromotionConfig::Parse(cached).complete) {
        Log::Warning(kLog, "The configuration value cannot be used; the cached one is.");
        DealHighlyPromotionMessages(cached);
        return;
    }
    // When the built-in text itself was the value, it has been tried already.
    if (aValue != DefaultConfig()) {
        Log::Warning(kLog, "The configuration value cannot be used; the built-in one is.");
        DealHighlyPromotionMessages(DefaultConfig());
    }
}

bool RemoteConfigManager::DealHighlyPromotionMessages(const std::string& aMessage) {
    PromotionConfig config = PromotionConfig::Parse(aMessage);
    // Both integers are applied even if the list after them is broken. A complete fallback text
    // carries both as well and overwrites them.
    if (config.showInterval) showInterval = *config.showInterval;
    if (config.isStartRecommented) {
        const int n = *config.isStartRecommented;
        Log::Info(kLog, Str("Load Data   ", n));
        // Any positive number turns it on: 1 gives true, 0 and -2 give false.
        if (StartManager* start = Scripts::startManager.get()) start->isFirstAppShowHighRecommented = n > 0;
    }
    if (!config.complete) {
        Log::Error(kLog, "The promotion configuration stops here: " + config.error);
        return false;
    }
    if (PromotionGameManager* promotion = PromotionGameManager::instance.get()) promotion->ApplyJsonData(true, aMessage);
    // This comes before the list holds the new entries, since ApplyJsonData rebuilds it 0.2 s
    // later; FillList raises the same event again then.
    EventDispatcher::GetInstance().GetEventManagerInstance().TriggerEvent(EventStringEnum::OnHighlyRecommentedDataDownload);
    return true;
}

}  // namespace rv
