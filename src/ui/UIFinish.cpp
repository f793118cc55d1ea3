/*
 * Fills the end panel and runs its two timed jobs: a poll that offers the double-reward button
 * while a rewarded video is loaded, and a sequence that raises the displayed reward frame by
 * frame. SetGameEndValue writes the outcome and SetReward starts the count. Flags cleared on
 * enable or disable let the kill total and the banner be handled once per showing, however often
 * the outcome is set.
 */
#include "ui/UIFinish.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "core/ArchiveData.h"
#include "progress/UserData.h"
#include "core/InterfaceLinks.h"
#include "missions/GameControllerCopy.h"
#include "ui/PanelTools.h"

namespace rv {

RV_COMPONENT_KIND(UIFinish);

namespace {
constexpr const char* kLog = "UIFinish";
constexpr const char* kVideoCheck = "CheckVideo";
}  // namespace

std::string UIFinish::TimeText(int aSeconds) {
    if (aSeconds < 0) aSeconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", aSeconds / 60, aSeconds % 60);
    return text;
}

// Rounds a fiftieth of the distance up, so a count takes at most 50 steps and the step is at least
// 1 while anything is left to count: 0 to 101 gives (101 + 49) / 50 = 3. The subtraction is done
// in 64 bits because two far-apart int32 values could overflow. A target at or below the start
// gives 0.
int32_t UIFinish::CountStep(int32_t aFrom, int32_t aTo) {
    const int64_t distance = static_cast<int64_t>(aTo) - aFrom;
    if (distance <= 0) return 0;
    return static_cast<int32_t>((distance + 49) / 50);
}

void UIFinish::Awake() {
    instance = Ref<UIFinish>(this);
    for (const char* title : {"Title_Win", "Title_Lose"})
        if (Transform* t = transform().FindDeep(title)) t->gameObject()->SetActive(false);
}

void UIFinish::OnDestroy() {
    // A newer panel may have taken over the instance since, and its entry must survive the end of
    // this one.
    if (instance.get() == this) instance.reset();
}

void UIFinish::OnEnable() {
    isUploadNum = false;
    InvokeRepeating(kVideoCheck, 0.1f, 0.5f, [this] { CheckVideo(); });
    PanelTools::ScaleByScreenRatio(*this, PanelTools::Child(*this, "Body"));
}

void UIFinish::OnDisable() {
    CancelInvoke(kVideoCheck);
    if (counting_) StopSequence(count_);
    counting_ = false;
    isDoubleReward = false;
    if (_isShownBanner) InterfaceLinks::HideBanner();
    _isShownBanner = false;
}

void UIFinish::CheckVideo() {
    PanelTools::Show(*this, "Body/BtnDoubleReward", InterfaceLinks::RewardedVideoLoaded());
}

void UIFinish::SetGameEndValue(bool isSuccess, int gameTime) {
    // The battle that just ended; without one there were no kills to show.
    const GameControllerCopy* battle = GameControllerCopy::instance.get();
    SetGameEndValue(isSuccess, gameTime, battle ? battle->killEnemyNum : 0, battle ? battle->headShotNum : 0);
}

void UIFinish::SetGameEndValue(bool isSuccess, int gameTime, int aKills, int aHeadShots) {
    PanelTools::Show(*this, "Body/NextBtn", true);
    if (Transform* win = transform().FindDeep("Title_Win")) win->gameObject()->SetActive(isSuccess);
    if (Transform* lose = transform().FindDeep("Title_Lose")) lose->gameObject()->SetActive(!isSuccess);
    PanelTools::SetText(*this, "Body/GameTimeTxt", TimeText(gameTime));
    PanelTools::SetText(*this, "Body/KillNum", std::to_string(aKills));
    PanelTools::SetText(*this, "Body/HeadShotsNum", std::to_string(aHeadShots));
    // The flag goes up before the kills are looked at, so a second call in the same showing
    // rewrites the labels without adding to the lifetime total again.
    if (!isUploadNum) {
        isUploadNum = true;
        if (aKills > 0) {
            if (ArchiveData::HasInstance()) {
                ArchiveData& archive = ArchiveData::GetInstance();
                archive.SetKillNum(archive.GetKillNum() + aKills);
                UserData::Save(true);
            } else {
                Log::Error(kLog, Str("No preference store: ", aKills, " kills not added to the total"));
            }
        }
    }
    if (!_isShownBanner) {
        _isShownBanner = true;
        InterfaceLinks::ShowBanner();
    }
}

void UIFinish::SetReward(int32_t aReward, bool isDouble) {
    isHasReward = true;
    if (isDouble) {
        isDoubleReward = true;
        // If the poll kept running, it would bring the button back within half a second while a
        // video is loaded.
        CancelInvoke(kVideoCheck);
        PanelTools::Show(*this, "Body/BtnDoubleReward", false);
    }
    rewardCount = aReward;
    if (counting_) StopSequence(count_);
    counting_ = true;
    // Starts from currentReward, not zero, so doubling a reward in the middle of a count carries
    // on from the figure reached.
    count_ = StartSequence(CountReward(currentReward, aReward));
}

void UIFinish::ShowReward() { PanelTools::SetText(*this, "Body/TxtReward", std::to_string(currentReward)); }

Sequence UIFinish::CountReward(int32_t aFrom, int32_t aTo) {
    const int32_t step = CountStep(aFrom, aTo);
    currentReward = aFrom;
    // Stops when less than a full step is left, and the assignment after the loop lands on the
    // exact target: 0 to 101 shows 3, 6 and so on to 99, then 101. With step 0 the target is shown
    // at once.
    while (step > 0 && aTo - currentReward >= step) {
        currentReward += step;
        ShowReward();
        co_await NextFrame();
    }
    currentReward = aTo;
    ShowReward();
    counting_ = false;
}

}  // namespace rv
