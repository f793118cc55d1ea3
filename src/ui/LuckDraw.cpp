/*
 * Runs the prize wheel as a small state machine driven by Update. A click checks the free draw,
 * then the video draws, and Spin fixes the prize before the highlight speeds up; the motion only
 * has to arrive there. The phases go from Accelerate through Decelerate and Blink to Hold and back
 * to Idle, and Finish pays the prize on entering Hold. Spin locks the screen and mutes sound
 * effects, and Finish undoes both, so the two belong together. Slot indexes held here are
 * positions in the sorted list from Items, not itemIndex values.
 */
#include "ui/LuckDraw.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/WallClock.h"
#include "ui/DailyRewardSystem.h"
#include "ui/LuckDrawItem.h"
#include "ui/LuckDrawPlane.h"
#include "ui/PanelTools.h"

namespace rv {

RV_COMPONENT_KIND(LuckDraw);

namespace {
constexpr const char* kLog = "LuckDraw";
constexpr int kBlinks = 6;
constexpr float kBlinkInterval = 0.2f;
constexpr float kPrizeHold = 4.0f;
}  // namespace

std::optional<size_t> LuckDraw::ChoosePrize(const std::vector<LuckDrawItem*>& anItems, Random& aRandom) {
    int64_t total = 0;
    for (const LuckDrawItem* item : anItems)
        if (!item->Excluded()) total += std::max(0, item->drawWeight);
    if (total <= 0) return std::nullopt;
    const int r = aRandom.Range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    int64_t running = 0;
    for (size_t k = 0; k < anItems.size(); ++k) {
        if (anItems[k]->Excluded()) continue;
        running += std::max(0, anItems[k]->drawWeight);
        // With weights 10, 0 and 30, an r of 9 picks position 0 and an r of 10 picks position 2. A
        // slot of weight 0 never wins, because it does not raise the running sum past r.
        if (running > r) return k;
    }
    return std::nullopt;
}

std::vector<LuckDrawItem*> LuckDraw::Items() const {
    std::vector<LuckDrawItem*> items;
    if (SceneObject* parent = PanelTools::Child(*this, "ItemParent"))
        for (Transform* child : parent->transform().children())
            if (auto* item = child->gameObject()->GetComponent<LuckDrawItem>()) items.push_back(item);
    // Children come in scene order, so they are sorted by itemIndex; the stable sort keeps scene
    // order for equal indexes, which makes positions repeatable between calls.
    std::stable_sort(items.begin(), items.end(), [](const LuckDrawItem* a, const LuckDrawItem* b) { return a->itemIndex < b->itemIndex; });
    return items;
}

LuckDrawPlane* LuckDraw::Plane() const {
    // The wheel sits inside its screen.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* plane = t->gameObject()->GetComponent<LuckDrawPlane>()) return plane;
    return nullptr;
}

void LuckDraw::Start() {
    std::vector<LuckDrawItem*> items = Items();
    for (size_t k = 0; k < items.size(); ++k) items[k]->SetSelected(static_cast<int>(k) == _currentSelectedIndex);
    RefreshButton();
}

void LuckDraw::OnClickStartLuckDrawBtn() {
    if (spinning()) return;
    LuckDrawPlane* plane = Plane();
    PreferenceStore* store = plane ? plane->Store() : nullptr;
    if (!store) {
        Log::Error(kLog, "No prize-wheel screen or preference store: no draw");
        return;
    }
    const WallClock& clock = plane->Clock();
    const int64_t now = clock.Now();
    if (LuckDrawPlane::IsCanFreeLuckDrawToday(*store, clock, now)) {
        // The free draw is used up only after the wheel has started, so a refused spin costs
        // nothing.
        if (!Spin()) return;
        LuckDrawPlane::UseFreeDraw(*store, clock, now);
        RefreshButton();
        return;
    }
    if (!LuckDrawPlane::IsCanWatchMovieToday(*store, clock, now)) {
        plane->ShowMessage("No more draws today");
        return;
    }
    // The callback may run much later, so it holds a Ref and looks up the wheel, screen and store
    // again. It also checks that no spin has begun meanwhile, and counts the video draw only once
    // Spin succeeds.
    Ref<LuckDraw> self(this);
    plane->RequestDrawVideo([self] {
        LuckDraw* wheel = self.get();
        LuckDrawPlane* screen = wheel ? wheel->Plane() : nullptr;
        PreferenceStore* s = screen ? screen->Store() : nullptr;
        if (!s || wheel->spinning() || !wheel->Spin()) return;
        LuckDrawPlane::UseVideoDraw(*s, screen->Clock(), screen->Clock().Now());
        wheel->RefreshButton();
    });
}

bool LuckDraw::Spin() {
    std::vector<LuckDrawItem*> items = Items();
    const std::optional<size_t> prize = ChoosePrize(items, world().random());
    if (!prize) {
        Log::Warning(kLog, "No slot of the wheel can be won; the draw is refused");
        if (LuckDrawPlane* plane = Plane()) plane->ShowMessage("Nothing to win right now");
        return false;
    }
    _chooseLuckDrawItemIndex = static_cast<int>(*prize);
    Log::Info(kLog, Str("choose Index = ", items[*prize]->itemIndex));
    if (LuckDrawPlane* plane = Plane()) {
        // The screen cannot be changed or closed until Finish sets this back, which protects the
        // prize that is still to be paid.
        plane->IsCanChangedOrClosedLuckDrawPlane = false;
        PanelTools::Show(*plane, "Text_Content", false);
    }
    if (AudioManager* audio = PanelTools::Audio()) audio->MuteSFX(true);
    phase_ = Phase::Accelerate;
    _middleRotateSpeed = _normalRoteSpeed;
    return true;
}

void LuckDraw::Step() {
    std::vector<LuckDrawItem*> items = Items();
    if (items.empty()) return;
    // The modulo brings the index back into range should the wheel have fewer slots than before;
    // with 8 slots, position 7 is followed by 0.
    const int last = _currentSelectedIndex % static_cast<int>(items.size());
    _currentSelectedIndex = (last + 1) % static_cast<int>(items.size());
    items[static_cast<size_t>(last)]->SetSelected(false);
    items[static_cast<size_t>(_currentSelectedIndex)]->SetSelected(true);
    // The sounds playing were muted for the spin; the tick starts after that, so it is heard.
    if (spinning()) PanelTools::PlaySFX("Interface/Tick");
}

void LuckDraw::Update() {
    // Unscaled time keeps the wheel and its timers independent of the game's time scale.
    const float dt = world().time().unscaledDeltaTime();
    // Refreshing once a second keeps the countdown moving and picks up a new free draw without a
    // click.
    if ((buttonTimer_ -= dt) <= 0.0f) {
        buttonTimer_ = 1.0f;
        RefreshButton();
    }
    if (phase_ == Phase::Hold) {
        // The prize stays lit a moment before the wheel idles on.
        holdTimer_ -= dt;
        // spinning() is already false during Hold, so a click can start the next draw without
        // waiting for Idle.
        if (holdTimer_ <= 0.0f) phase_ = Phase::Idle;
        return;
    }
    if (phase_ == Phase::Blink) {
        blinkTimer_ -= dt;
        if (blinkTimer_ > 0.0f) return;
        blinkTimer_ = kBlinkInterval;
        std::vector<LuckDrawItem*> items = Items();
        if (_currentSelectedIndex < static_cast<int>(items.size()))
            items[static_cast<size_t>(_currentSelectedIndex)]->SetSelected(blinks_ % 2 == 1);
        if (blinks_ % 2 == 0) PanelTools::PlaySFX("Interface/Achievement");
        if (++blinks_ >= kBlinks * 2) Finish();
        return;
    }
    if (phase_ == Phase::Accelerate) {
        // With the default values the speed climbs from 1 to 5 in about 4 seconds and takes about
        // 4 more to fall back to 1.
        _middleRotateSpeed += _addRotateSpeed * dt;
        if (_middleRotateSpeed >= _maxRotateSpeed) phase_ = Phase::Decelerate;
    } else if (phase_ == Phase::Decelerate) {
        _middleRotateSpeed = std::max(_minRotateSpeed, _middleRotateSpeed - _reduceRotateSpeed * dt);
    }
    // Collects fractions of a step: at speed 1 the highlight moves about once a second, at speed 5
    // about every 0.2 seconds.
    _middleSelectedIndex += _middleRotateSpeed * dt;
    if (_middleSelectedIndex < 1.0f) return;
    _middleSelectedIndex = 0.0f;
    Step();
    // The wheel stops only at its lowest speed and on the chosen slot, so after slowing down it
    // may go on for up to nearly a full round.
    if (phase_ == Phase::Decelerate && _middleRotateSpeed <= _minRotateSpeed && _currentSelectedIndex == _chooseLuckDrawItemIndex) {
        phase_ = Phase::Blink;
        blinks_ = 0;
        // A zero timer makes the first toggle happen on the next update.
        blinkTimer_ = 0.0f;
    }
}

void LuckDraw::Finish() {
    std::vector<LuckDrawItem*> items = Items();
    phase_ = Phase::Hold;
    holdTimer_ = kPrizeHold;
    _middleRotateSpeed = _normalRoteSpeed;
    _middleSelectedIndex = 0.0f;
    if (AudioManager* audio = PanelTools::Audio()) audio->MuteSFX(false);
    if (LuckDrawPlane* plane = Plane()) plane->IsCanChangedOrClosedLuckDrawPlane = true;
    // Sound and screen are released before this check, so the panel does not stay locked when the
    // chosen position no longer exists.
    if (_chooseLuckDrawItemIndex < 0 || _chooseLuckDrawItemIndex >= static_cast<int>(items.size())) return;
    const LuckDrawItem& prize = *items[static_cast<size_t>(_chooseLuckDrawItemIndex)];
    items[static_cast<size_t>(_chooseLuckDrawItemIndex)]->SetSelected(true);
    // Clearing the choice before paying means that this draw cannot be paid a second time.
    _chooseLuckDrawItemIndex = -1;
    LuckDrawPlane::RecieveDayReward(prize.giftType, prize.rewardNum, prize._rewardWeaponItem);
}

void LuckDraw::RefreshButton() {
    LuckDrawPlane* plane = Plane();
    PreferenceStore* store = plane ? plane->Store() : nullptr;
    if (!store) return;
    const WallClock& clock = plane->Clock();
    const int64_t now = clock.Now();
    const bool free = LuckDrawPlane::IsCanFreeLuckDrawToday(*store, clock, now);
    PanelTools::Show(*this, "Button_LuckDraw/Image_Watch", !free);
    PanelTools::SetText(*this, "Text_VideoCount",
                        Str(free ? LuckDrawPlane::kVideoDraws : LuckDrawPlane::VideoDrawsLeft(*store, clock, now), " / 3"));
    // A missing or unreadable time gives no value, and the countdown is then hidden.
    const std::optional<int64_t> next = WallClock::FromIso8601(store->GetString("WatchMovieDayTime", ""));
    PanelTools::Show(*this, "Text_Countdown", !free && next.has_value());
    if (!free && next) PanelTools::SetText(*this, "Text_Countdown", DailyRewardSystem::CountdownText(*next - now));
}

}  // namespace rv
