#pragma once
// Fetches the remote configuration once per run (one retry 10 s after a failed fetch) and hands
// the "cross_promotion_config" value to the promotion list; also sends the analytics events. The
// built-in default is registered every run, so a lost cache or a first run without the remote
// value still has a list.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class FieldTable;

class RemoteConfigManager : public Component {
public:
    static inline Ref<RemoteConfigManager> Instance;

    static constexpr const char* kConfigKey = "cross_promotion_config";
    static constexpr const char* kHasDefaultKey = "HasDefaultRemoteConfig";
    static constexpr float kRetrySeconds = 10.0f;
    // Nothing answered by then: the cached or built-in configuration is used.
    static constexpr float kGiveUpSeconds = 30.0f;
    static const std::string& DefaultConfig();

    int32_t showInterval = 1;
    int32_t retryCount = 1;
    // Whether the configuration of this run was handled (once per run).
    bool handled = false;

    static void DescribeFields(FieldTable& f);

    // One analytics event `aLevelName` with the parameter `aLevelNum` = `aLevelType`.
    static void LogEvent(const std::string& aLevelName, const std::string& aLevelNum, const std::string& aLevelType);
    // Applies a configuration text; false when it stopped at a bad value (what was read before
    // it stays applied).
    bool DealHighlyPromotionMessages(const std::string& aMessage);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FetchOnce();
    // Handles the value the service holds now; a value that cannot be used falls back to the
    // cache file, then to the built-in default.
    void HandleCurrentValue(const std::string& aValue);
    Sequence RetryLater();
    double startedAt_ = 0.0;
};

}  // namespace rv
