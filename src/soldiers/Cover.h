#pragma once
// Fights from cover: takes the cover the finder gives, holds it for a while as long as it stays safe, leaves it, and charges the target when no cover turns up.
#include "soldiers/CustomAIBehaviour.h"

namespace rv {

class CoverNodeScript;

class Cover : public CustomAIBehaviour {
public:
    float maxTimeInCover = 10.0f;
    float minTimeInCover = 5.0f;
    bool foundDynamicCover = false;
    float minDistToTargetIfNotInCover = 5.0f;  // the brain's, squared
    float maxTimeTilNoCoverCharge = 3.0f;
    float timeTilNoCoverCharge = 3.0f;
    // Closest a soldier on its way must come to its hiding position to count as arrived.
    static constexpr float kArrivalDistance = 0.5f;

    static void DescribeFields(FieldTable& f);
    void Initiate() override;
    void AICycle() override;
    void Update() override;
    void OnDestroy() override { LeaveCover(); }
    void OnEndBehaviour() override { LeaveCover(); }

    void SetCover(const Vector3& hidingPos, const Vector3& firingPos, bool isDynamicCover, CoverNodeScript* node);
    void LeaveCover();
    // Starts the leave-cover timer; a new cover starts a new one and the old one lapses.
    void SetTimeToLeaveCover(float time);
    bool HoldsCover() const;
    float leaveCoverTimeLeft() const { return leaveTime_; }
    bool leaveTimerRunning() const { return leaveTimerRunning_; }

private:
    void LeaveTimerStep();
    float leaveTime_ = 0.0f;
    float leaveStepIn_ = 0.0f;
    bool leaveTimerRunning_ = false;
    float origAgentStoppingDist_ = 0.0f;
};

}  // namespace rv
