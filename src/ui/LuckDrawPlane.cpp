/*
 * Enforces the wheel's daily limits against the preference store, pays out prizes through events
 * or a shop grant, and links the screen's button and messages to the wheel and the advert service.
 * The limit functions are static and work from the store, clock and moment passed in. The three
 * checks only read, while UseFreeDraw and UseVideoDraw write and save, so a check has to come
 * before its matching record call.
 */
#include "ui/LuckDrawPlane.h"

#include "core/ArchiveData.h"
#include "core/EventDispatcher.h"
#include "core/EventManager.h"
#include "core/EventStringEnum.h"
#include "core/InterfaceLinks.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/WallClock.h"
#include "progress/Economy.h"
#include "progress/ShopItemManager.h"
#include "ui/LuckDraw.h"
#include "ui/PanelTools.h"

namespace rv {

RV_COMPONENT_KIND(LuckDrawPlane);

namespace {

constexpr const char* kLog = "LuckDrawPlane";

// Year-first text with fixed widths sorts in calendar order, so the checks below can compare dates
// as plain strings.
std::string Today(const WallClock& aClock, int64_t aNow) { return WallClock::DateText(aClock.LocalDay(aNow)); }

// Characters 8 and 9 hold the day, so a date ending in "-07" gives 7.
int DayOfMonth(const WallClock& aClock, int64_t aNow) { return std::stoi(Today(aClock, aNow).substr(8, 2)); }

}  // namespace

bool LuckDrawPlane::IsCanFreeLuckDrawToday(const PreferenceStore& aStore, const WallClock& aClock, int64_t aNow) {
    const std::string today = Today(aClock, aNow);
    // Strictly earlier is required: an equal date means the draw is spent, and a later one means
    // the clock was set back. Once the date key exists, the older day-of-month key is not
    // consulted.
    if (aStore.HasKey(kFreeDateKey)) return aStore.GetString(kFreeDateKey, "") < today;
    // A store from before dates were kept: its day of the month is all there is to go by.
    return aStore.GetInt("FreeLuckDrawDay", -1) != DayOfMonth(aClock, aNow);
}

int32_t LuckDrawPlane::VideoDrawsLeft(const PreferenceStore& aStore, const WallClock& aClock, int64_t aNow) {
    // A count stored under another date is stale, so the full three are reported without changing
    // the store.
    if (aStore.GetString(kVideoDateKey, "") != Today(aClock, aNow)) return kVideoDraws;
    return std::max(0, aStore.GetInt("FreeWatchMovieTimes", kVideoDraws));
}

// This does not look at whether the free draw is still open, and UseFreeDraw sets the count back
// to three. The order "free first, then videos" therefore rests on asking IsCanFreeLuckDrawToday
// first.
bool LuckDrawPlane::IsCanWatchMovieToday(const PreferenceStore& aStore, const WallClock& aClock, int64_t aNow) {
    // Before the clock reaches the last free draw's date again, nothing.
    if (aStore.HasKey(kFreeDateKey) && aStore.GetString(kFreeDateKey, "") > Today(aClock, aNow)) return false;
    return VideoDrawsLeft(aStore, aClock, aNow) > 0;
}

void LuckDrawPlane::UseFreeDraw(PreferenceStore& aStore, const WallClock& aClock, int64_t aNow) {
    const std::string today = Today(aClock, aNow);
    aStore.SetString(kFreeDateKey, today);
    aStore.SetString(kVideoDateKey, today);
    aStore.SetInt("FreeLuckDrawDay", DayOfMonth(aClock, aNow));
    aStore.SetInt("FreeWatchMovieLuckDrawDay", DayOfMonth(aClock, aNow));
    aStore.SetInt("FreeWatchMovieTimes", kVideoDraws);
    // The countdown runs to the moment the free draw comes back: the next local midnight.
    aStore.SetString("WatchMovieDayTime", WallClock::ToIso8601(aClock.NextLocalMidnight(aNow)));
    aStore.Save();
}

void LuckDrawPlane::UseVideoDraw(PreferenceStore& aStore, const WallClock& aClock, int64_t aNow) {
    // Must be read before today's date is stamped. If yesterday ended at 0, this gives 3 and 2 is
    // stored below; stamped first, yesterday's 0 would pass for today's count.
    const int32_t left = VideoDrawsLeft(aStore, aClock, aNow);
    aStore.SetString(kVideoDateKey, Today(aClock, aNow));
    aStore.SetInt("FreeWatchMovieLuckDrawDay", DayOfMonth(aClock, aNow));
    aStore.SetInt("FreeWatchMovieTimes", std::max(0, left - 1));
    aStore.Save();
}

void LuckDrawPlane::RecieveDayReward(SignInGiftType aType, int32_t anAmount, const std::string& aWeaponItem) {
    EventManager& bus = EventDispatcher::GetInstance().GetEventManagerInstance();
    switch (aType) {
        case SignInGiftType::Coin: bus.TriggerEvent(EventStringEnum::OnMoneyNumChanged, anAmount); return;
        case SignInGiftType::Grenade: bus.TriggerEvent(EventStringEnum::OnGrendaNumChanged, anAmount); return;
        case SignInGiftType::MedicalBag: bus.TriggerEvent(EventStringEnum::OnHealthNumChanged, anAmount); return;
        case SignInGiftType::Gun:
            // A gun slot without a weapon name pays cash at once, so GrantItem is not asked for a
            // nameless item.
            if (aWeaponItem.empty()) {
                bus.TriggerEvent(EventStringEnum::OnMoneyNumChanged, anAmount);
            } else if (!Economy::GrantItem(aWeaponItem, "+ " + ShopItemManager::DisplayName(aWeaponItem) + "!!!")) {
                // Owned weapons are never drawn; one bought during the spin pays its amount instead.
                bus.TriggerEvent(EventStringEnum::OnMoneyNumChanged, anAmount);
            }
            return;
        case SignInGiftType::Character:
            Log::Info(kLog, "A character prize grants nothing in this build");
            return;
    }
}

void LuckDrawPlane::RequestDrawVideo(std::function<void()> aDone) {
    if (!InterfaceLinks::adverts) {
        Log::Warning(kLog, "No advert service in this build: no video draw");
        ShowMessage(kNoVideoService);
        return;
    }
    if (!InterfaceLinks::RewardedVideoLoaded()) {
        Log::Info(kLog, "No Fill");
        ShowMessage(kNoVideo);
        return;
    }
    // The video can outlast the screen. The reference then tests false in the callback, which
    // returns without running the caller's function.
    Ref<LuckDrawPlane> self(this);
    InterfaceLinks::ShowRewardedVideo([self, done = std::move(aDone)](bool aWatched) {
        if (!self) return;
        if (!aWatched) {
            self->ShowMessage(kNoVideo);
            return;
        }
        done();
    });
}

bool LuckDrawPlane::OnButton(const std::string& aButtonName) {
    if (aButtonName != "Button_LuckDraw") return false;
    Transform* found = transform().FindDeep("LuckDraw");
    LuckDraw* wheel = found ? found->gameObject()->GetComponent<LuckDraw>() : nullptr;
    if (!wheel) {
        Log::Error(kLog, "The prize-wheel screen has no wheel (\"LuckDraw\") for its button");
        // The name was the wheel's, so the press counts as handled although nothing starts.
        return true;
    }
    wheel->OnClickStartLuckDrawBtn();
    return true;
}

void LuckDrawPlane::ShowMessage(const std::string& aText) {
    PanelTools::Show(*this, "Text_Content", true);
    PanelTools::SetText(*this, "Text_Content", aText);
}

// Null until the archive exists, so test the result before passing it to the limit functions.
PreferenceStore* LuckDrawPlane::Store() const {
    return ArchiveData::HasInstance() ? &ArchiveData::GetInstance().store() : nullptr;
}

const WallClock& LuckDrawPlane::Clock() const { return WallClock::Of(world()); }


}  // namespace rv
