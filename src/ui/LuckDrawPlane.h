#pragma once
// The prize-wheel screen: the daily limits of the wheel (one free draw a day, then up to three
// draws paid by watching a video), the payout of a prize through the economy, and the one place
// that asks the advert service for a video.
//
// Days are local calendar dates kept as "YYYY-MM-DD" ("FreeLuckDrawDate"); the day-of-month keys
// are still written for older builds. A clock set back before the last free draw's date gives no
// draw until it reaches that date again; a clock set forward gives that day's draws only.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "ui/SignInGiftType.h"

namespace rv {

class LuckDraw;
class PreferenceStore;
class WallClock;

class LuckDrawPlane : public Component {
public:
    static constexpr int32_t kVideoDraws = 3;
    static constexpr const char* kFreeDateKey = "FreeLuckDrawDate";
    static constexpr const char* kVideoDateKey = "FreeWatchMovieLuckDrawDate";
    static constexpr const char* kNoVideoService = "Videos are not available yet";
    static constexpr const char* kNoVideo = "No video right now, try again later";

    // False while a draw runs: the screen stays open and its sounds stay muted.
    bool IsCanChangedOrClosedLuckDrawPlane = true;

    static bool IsCanFreeLuckDrawToday(const PreferenceStore& aStore, const WallClock& aClock, int64_t aNow);
    static bool IsCanWatchMovieToday(const PreferenceStore& aStore, const WallClock& aClock, int64_t aNow);
    // Video draws left today (3 on a day none was counted yet).
    static int32_t VideoDrawsLeft(const PreferenceStore& aStore, const WallClock& aClock, int64_t aNow);
    // Records today's free draw; it also gives back the day's three video draws.
    static void UseFreeDraw(PreferenceStore& aStore, const WallClock& aClock, int64_t aNow);
    static void UseVideoDraw(PreferenceStore& aStore, const WallClock& aClock, int64_t aNow);

    // Pays a prize: cash, grenades and kits through the stock events, a gun as a shop item (cash
    // when the slot names none), a character as nothing.
    static void RecieveDayReward(SignInGiftType aType, int32_t anAmount, const std::string& aWeaponItem);

    // Asks the advert service for a rewarded video; `aDone(true)` once one was watched. Without
    // the service, or with no video to show, the screen says so and `aDone` is not called.
    void RequestDrawVideo(std::function<void()> aDone);
    // A button name the interface does not know, while the screen is shown: the wheel's button
    // ("Button_LuckDraw") starts a draw; any other name is not the wheel's and changes nothing.
    // True when the name was the wheel's.
    bool OnButton(const std::string& aButtonName);
    // A line under the wheel ("Text_Content").
    void ShowMessage(const std::string& aText);

    PreferenceStore* Store() const;
    const WallClock& Clock() const;
};

}  // namespace rv
