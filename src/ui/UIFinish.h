#pragma once
// The end panel of a battle: won or lost, the battle time, kills and head shots, and the reward
// counting up (doubled after a rewarded video). The kills join the lifetime total once per showing.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Sequence.h"

namespace rv {

class FieldTable;

class UIFinish : public Component {
public:
    static inline Ref<UIFinish> instance;

    int32_t rewardCount = 0;
    int32_t currentReward = 0;
    bool isUploadNum = false;
    bool isDoubleReward = false;
    bool isHasReward = false;
    bool _isShownBanner = false;

    static void DescribeFields(FieldTable&) {}

    // Seconds as MM:SS, each part at least two digits (60 -> "01:00", 6000 -> "100:00").
    static std::string TimeText(int aSeconds);
    // The per-frame step of the reward count from `aFrom` to `aTo`.
    static int32_t CountStep(int32_t aFrom, int32_t aTo);

    // Shows the outcome with the kills and head shots of the battle that just ended.
    void SetGameEndValue(bool isSuccess, int gameTime);
    void SetGameEndValue(bool isSuccess, int gameTime, int aKills, int aHeadShots);
    void SetReward(int32_t aReward, bool isDouble);
    bool counting() const { return counting_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Sequence CountReward(int32_t aFrom, int32_t aTo);
    void CheckVideo();
    void ShowReward();
    SequenceHandle count_{};
    bool counting_ = false;
};

}  // namespace rv
