#pragma once
// The analytics events the screens send, answered by the remote configuration service.
#include <string>

namespace rv {

class AnalyticsEvents {
public:
    virtual ~AnalyticsEvents() = default;

    // Event (name, value, mode), e.g. ("LevelStartStory", "3", "StroyMode").
    virtual void LogEvent(const std::string& aName, const std::string& aValue, const std::string& aMode) = 0;
};

}  // namespace rv
