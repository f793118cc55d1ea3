#pragma once
// The seven-day sign-in reward of the menu. Each day's reward opens a day after the one before it
// was collected; collecting the seventh starts a new cycle. State lives in the preference store
// ("Day1Bonus".."Day7Bonus", "day2Time".."day7Time" as ISO-8601 times); prizes pay through the
// economy, so each is applied, shown and saved once.
//
// Clock changes: nothing can be collected while the clock reads earlier than the last collection
// (set back, it waits until it passes that moment again), and each collection opens the next day
// no sooner than 24 hours later, so a clock set forward gains at most the next day's reward.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene/Component.h"

namespace rv {

class EventManager;
class PreferenceStore;

class DailyRewardSystem : public Component {
public:
    static constexpr int kDays = 7;
    static constexpr const char* kLastCollectedKey = "DailyRewardLastCollected";

    struct Reward {
        int32_t cash = 0;
        std::string item;  // a shop item, for the weapon days
    };
    // Days 1..7: 5000, the UZI, 10000, 20000, 40000, 80000, the SVD.
    static Reward RewardOf(int aDay);

    enum class DayState { Collected, Ready, Waiting, Unavailable };

    // Creates the missing keys of a first visit (day n opens n - 1 days from `aNow`) and starts a
    // new cycle once all seven were collected.
    static void SetUpCycle(PreferenceStore& aStore, int64_t aNow);
    static bool Collected(const PreferenceStore& aStore, int aDay);
    // When day 2..7 opens; day 1 opens at once in a first cycle. None for a missing or unreadable time.
    static std::optional<int64_t> OpensAt(const PreferenceStore& aStore, int aDay);
    static DayState StateOf(const PreferenceStore& aStore, int aDay, int64_t aNow);
    // Marks day `aDay` collected and moves the later days to open a day apart from now. False,
    // with nothing stored, when the day is not ready.
    static bool Collect(PreferenceStore& aStore, int aDay, int64_t aNow);
    // Pays a collected day's reward through `aBus` (cash) and the economy (weapons).
    static void Pay(int aDay, EventManager& aBus);
    // "h:m:s" of the time left (whole hours, no leading zeros); "0:0:0" once open.
    static std::string CountdownText(int64_t aSeconds);
    // True while some day can be collected: the menu's reminder dot.
    static bool AnyReady(const PreferenceStore& aStore, int64_t aNow);

    // The collect button of day `number`.
    void GetReward(int number);
    // Buttons of the panel that the interface passes on ("Day3Get").
    void OnButton(const std::string& aButtonName);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    PreferenceStore* Store() const;
    int64_t Now() const;

    float countdown_ = 0.0f;
    // The marker that grows in after a collection, and how far it has grown.
    int revealDay_ = 0;
    float reveal_ = 1.0f;
};

}  // namespace rv
