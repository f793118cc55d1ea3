/*
 * Runs a chain of seven daily rewards whose whole state is text in the preference store. The
 * static rules (SetUpCycle, StateOf, Collect) work on a store and a time passed in; the component
 * supplies the archive's store and the world's clock. Awake prepares the keys before the panel
 * reads them. A button press goes through OnButton to GetReward, which marks the day, saves, pays
 * and redraws. Update grows the collected marker and redraws the countdowns once a second.
 */
#include "ui/DailyRewardSystem.h"

#include <algorithm>

#include "core/ArchiveData.h"
#include "core/EventDispatcher.h"
#include "core/EventManager.h"
#include "core/EventStringEnum.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Text.h"
#include "progress/Economy.h"
#include "progress/ShopItemManager.h"
#include "ui/PanelTools.h"

namespace rv {

RV_COMPONENT_KIND(DailyRewardSystem);

namespace {

constexpr const char* kLog = "DailyRewardSystem";

// The two keys differ in case, "Day3Bonus" but "day3Time". Stored progress is found by these exact
// spellings, so changing either one would lose it.
std::string BonusKey(int aDay) { return Str("Day", aDay, "Bonus"); }
std::string TimeKey(int aDay) { return Str("day", aDay, "Time"); }

SceneObject* Part(SceneObject& aPanel, const std::string& aName) {
    Transform* found = aPanel.transform().FindDeep(aName);
    return found ? found->gameObject() : nullptr;
}

void ShowPart(SceneObject& aPanel, const std::string& aName, bool aShown) {
    if (SceneObject* part = Part(aPanel, aName)) part->SetActive(aShown);
}

// None before the first collection or for unreadable text; StateOf then skips its check against
// the last collection.
std::optional<int64_t> LastCollected(const PreferenceStore& aStore) {
    return WallClock::FromIso8601(aStore.GetString(DailyRewardSystem::kLastCollectedKey, ""));
}

}  // namespace

DailyRewardSystem::Reward DailyRewardSystem::RewardOf(int aDay) {
    switch (aDay) {
        case 1: return {5000, ""};
        case 2: return {0, "ShopItem16"};
        case 3: return {10000, ""};
        case 4: return {20000, ""};
        case 5: return {40000, ""};
        case 6: return {80000, ""};
        case 7: return {0, "ShopItem17"};
        default: return {};
    }
}

void DailyRewardSystem::SetUpCycle(PreferenceStore& aStore, int64_t aNow) {
    for (int day = 1; day <= kDays; ++day) {
        if (!aStore.HasKey(BonusKey(day))) aStore.SetString(BonusKey(day), "false");
        if (day == 1) continue;
        if (!aStore.HasKey(TimeKey(day))) {
            // On a first visit at time T day 3 gets T + 2 days. Collect may push that later.
            aStore.SetString(TimeKey(day), WallClock::ToIso8601(aNow + (day - 1) * WallClock::kDay));
        } else if (!OpensAt(aStore, day) && !Collected(aStore, day)) {
            // An unreadable time (a save from an older build, a damaged store) would block this
            // day and every later one for good: it opens a day from now instead.
            Log::Warning(kLog, Str("The open time of day ", day, " (\"", aStore.GetString(TimeKey(day), ""),
                                   "\") is unreadable; it opens a day from now"));
            aStore.SetString(TimeKey(day), WallClock::ToIso8601(aNow + WallClock::kDay));
        }
    }
    // One uncollected day ends the method here, so the reset below runs for a finished cycle and
    // not in the middle of one.
    for (int day = 1; day <= kDays; ++day)
        if (!Collected(aStore, day)) return;
    // All seven collected: a new cycle, whose first day is not the day the last one ended on.
    const int64_t start = std::max(aNow, LastCollected(aStore).value_or(aNow) + WallClock::kDay);
    Log::Info(kLog, "A new cycle of daily rewards starts at " + WallClock::ToIso8601(start));
    // Day 1 gets a time here too, so from the second cycle on it waits like the others. With the
    // seventh day collected at T and the clock still before T + 1 day, day 1 opens at T + 1 day
    // and day 7 at T + 7 days.
    for (int day = 1; day <= kDays; ++day) {
        aStore.SetString(BonusKey(day), "false");
        aStore.SetString(TimeKey(day), WallClock::ToIso8601(start + (day - 1) * WallClock::kDay));
    }
}

bool DailyRewardSystem::Collected(const PreferenceStore& aStore, int aDay) {
    return aStore.GetString(BonusKey(aDay), "false") == "true";
}

std::optional<int64_t> DailyRewardSystem::OpensAt(const PreferenceStore& aStore, int aDay) {
    // Day 1 of the first cycle has no time: it opens at once.
    if (aDay == 1 && !aStore.HasKey(TimeKey(1))) return int64_t{0};
    return WallClock::FromIso8601(aStore.GetString(TimeKey(aDay), ""));
}

// The order of the checks matters: a collected day stays collected whatever its time says, and an
// unreadable time is reported as Unavailable before the earlier days are looked at.
DailyRewardSystem::DayState DailyRewardSystem::StateOf(const PreferenceStore& aStore, int aDay, int64_t aNow) {
    if (aDay < 1 || aDay > kDays) return DayState::Unavailable;
    if (Collected(aStore, aDay)) return DayState::Collected;
    const std::optional<int64_t> opens = OpensAt(aStore, aDay);
    if (!opens) return DayState::Unavailable;
    for (int earlier = 1; earlier < aDay; ++earlier)
        if (!Collected(aStore, earlier)) return DayState::Waiting;
    // A clock set back before the last collection waits until it passes that moment again.
    if (const std::optional<int64_t> last = LastCollected(aStore); last && aNow < *last) return DayState::Waiting;
    return aNow >= *opens ? DayState::Ready : DayState::Waiting;
}

bool DailyRewardSystem::Collect(PreferenceStore& aStore, int aDay, int64_t aNow) {
    if (StateOf(aStore, aDay, aNow) != DayState::Ready) return false;
    aStore.SetString(BonusKey(aDay), "true");
    aStore.SetString(kLastCollectedKey, WallClock::ToIso8601(aNow));
    for (int later = aDay + 1; later <= kDays; ++later) {
        const int64_t earliest = aNow + (later - aDay) * WallClock::kDay;
        // Times are only pushed later, not pulled nearer. Collecting day 3 at T moves day 4 to at
        // least T + 1 day and day 7 to at least T + 4 days. An unreadable time counts as 0 and is
        // therefore replaced.
        if (OpensAt(aStore, later).value_or(0) < earliest) aStore.SetString(TimeKey(later), WallClock::ToIso8601(earliest));
    }
    return true;
}

// Neither checks nor marks the day, so it must follow a successful Collect, as in GetReward. A day
// outside 1..7 has an empty reward and pays nothing.
void DailyRewardSystem::Pay(int aDay, EventManager& aBus) {
    const Reward reward = RewardOf(aDay);
    if (reward.cash > 0) aBus.TriggerEvent(EventStringEnum::OnMoneyNumChanged, reward.cash);
    if (!reward.item.empty() && !Economy::GrantItem(reward.item, "+ " + ShopItemManager::DisplayName(reward.item) + "!!!"))
        Log::Info(kLog, reward.item + " is owned already; day " + std::to_string(aDay) + " adds nothing more");
}

std::string DailyRewardSystem::CountdownText(int64_t aSeconds) {
    const int64_t left = std::max<int64_t>(0, aSeconds);
    // Hours are not split into days: 90061 seconds give "25:1:1".
    return Str(left / 3600, ":", left / 60 % 60, ":", left % 60);
}

bool DailyRewardSystem::AnyReady(const PreferenceStore& aStore, int64_t aNow) {
    for (int day = 1; day <= kDays; ++day)
        if (StateOf(aStore, day, aNow) == DayState::Ready) return true;
    return false;
}

// Null without an archive; the callers test for that before they touch any reward state.
PreferenceStore* DailyRewardSystem::Store() const {
    return ArchiveData::HasInstance() ? &ArchiveData::GetInstance().store() : nullptr;
}

int64_t DailyRewardSystem::Now() const { return WallClock::Of(world()).Now(); }

void DailyRewardSystem::Awake() {
    if (PreferenceStore* store = Store()) {
        // A finished cycle is renewed here, not in Collect, so the seven collected markers stay up
        // after the last reward until this runs again.
        SetUpCycle(*store, Now());
        store->Save();
    } else {
        Log::Error(kLog, "No preference store: the daily reward cannot be kept");
    }
    PanelTools::ScaleByScreenRatio(*this, PanelTools::Child(*gameObject(), "MainTemp"));
}

void DailyRewardSystem::OnEnable() {
    // Zero lets the next Update redraw and begin the one-second rhythm.
    countdown_ = 0.0f;
    Refresh();
}

void DailyRewardSystem::OnButton(const std::string& aButtonName) {
    for (int day = 1; day <= kDays; ++day)
        if (aButtonName == Str("Day", day, "Get")) GetReward(day);
}

void DailyRewardSystem::GetReward(int number) {
    PreferenceStore* store = Store();
    if (!store) {
        Log::Error(kLog, "No preference store: no reward can be collected");
        return;
    }
    const int64_t now = Now();
    if (!Collect(*store, number, now)) {
        Log::Warning(kLog, Str("Day ", number, " cannot be collected now"));
        return;
    }
    Log::Info(kLog, Str("Day ", number, " collected"));
    // Saved before paying: if the game stops between the two, the day is already on record and
    // cannot be paid twice.
    store->Save();
    Pay(number, EventDispatcher::GetInstance().GetEventManagerInstance());
    PanelTools::PlaySFX("Interface/Collect");
    revealDay_ = number;
    // Restarts the growth in Update. At its initial value of 1 the animation is off, so revealDay_
    // = 0 is not looked up.
    reveal_ = 0.0f;
    Refresh();
}

void DailyRewardSystem::Refresh() {
    PreferenceStore* store = Store();
    if (!store) return;
    const int64_t now = Now();
    SceneObject& root = *gameObject();
    for (int day = 1; day <= kDays; ++day) {
        const DayState state = StateOf(*store, day, now);
        ShowPart(root, Str("Day", day, "Get"), state == DayState::Ready);
        ShowPart(root, Str("Done", day), state == DayState::Collected);
        const std::string timer = Str("Day", day, "TimerText");
        const bool counting = state == DayState::Waiting || state == DayState::Unavailable;
        ShowPart(root, timer, counting);
        if (!counting) continue;
        const std::optional<int64_t> opens = OpensAt(*store, day);
        // A day whose own time has passed but which waits for an earlier day shows "0:0:0"; a day
        // without a readable time shows "-".
        if (SceneObject* text = Part(root, timer)) PanelTools::SetText(*text, "", opens ? CountdownText(*opens - now) : "-");
    }
}

void DailyRewardSystem::Update() {
    // Unscaled time, so the marker and the countdown do not follow the game's time scale.
    const float dt = world().time().unscaledDeltaTime();
    if (reveal_ < 1.0f) {
        // The collected marker grows in over a third of a second.
        reveal_ = std::min(1.0f, reveal_ + dt * 3.0f);
        if (SceneObject* done = Part(*gameObject(), Str("Done", revealDay_))) {
            // Starts at 0.2, reaches 0.85 halfway, passes 1 slightly (about 1.01 at 0.9) and
            // settles at exactly 1, which gives the marker a small bounce.
            const float s = 0.2f + 0.8f * reveal_ + 0.25f * reveal_ * (1.0f - reveal_) * 4.0f;
            done->transform().SetLocalScale({s, s, 1.0f});
        }
    }
    countdown_ -= dt;
    if (countdown_ > 0.0f) return;
    countdown_ = 1.0f;
    Refresh();
}

}  // namespace rv
