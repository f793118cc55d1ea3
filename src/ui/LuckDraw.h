#pragma once
// The prize wheel: the prize is drawn by weight before the wheel moves; the highlight then runs
// round the slots, speeding up to 5 steps a second and slowing to 1, stops on the prize, blinks
// it six times and pays it. Between draws it steps slowly round.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class LuckDrawItem;
class LuckDrawPlane;
class Random;

class LuckDraw : public Component {
public:
    float _maxRotateSpeed = 5.0f;
    float _minRotateSpeed = 1.0f;
    float _normalRoteSpeed = 1.0f;
    float _addRotateSpeed = 1.0f;
    float _reduceRotateSpeed = 1.0f;

    // Position in `anItems` of the prize; gun prizes already owned are left out. None when no slot
    // can be won (every weight 0 or every slot excluded): the draw is refused.
    static std::optional<size_t> ChoosePrize(const std::vector<LuckDrawItem*>& anItems, Random& aRandom);

    // The wheel's button: a free draw once a day, then video draws.
    void OnClickStartLuckDrawBtn();
    bool spinning() const { return phase_ != Phase::Idle && phase_ != Phase::Hold; }
    // The slots in wheel order ("ItemParent" children, by itemIndex).
    std::vector<LuckDrawItem*> Items() const;
    // Refreshes the button, the video counter ("n / 3") and the countdown to the next free draw.
    void RefreshButton();

    void Start() override;
    void Update() override;

private:
    enum class Phase { Idle, Accelerate, Decelerate, Blink, Hold };
    LuckDrawPlane* Plane() const;
    // Picks the prize and starts the wheel; false when nothing can be won.
    bool Spin();
    void Step();
    void Finish();

    Phase phase_ = Phase::Idle;
    float _middleRotateSpeed = 1.0f;
    float _middleSelectedIndex = 0.0f;
    int _currentSelectedIndex = 0;
    int _chooseLuckDrawItemIndex = -1;
    int blinks_ = 0;
    float blinkTimer_ = 0.0f;
    float buttonTimer_ = 0.0f;
    float holdTimer_ = 0.0f;
};

}  // namespace rv
