#pragma once
// A collectable item: stands on the ground facing the camera until the hero comes within its
// radius (or the magnet pulls it to him), then hands out its reward; may expire uncollected.
#include <string>

#include "missions/TargetData.h"
#include "missions/PickUpData.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class PickUp : public Component {
public:
    // Ground the drop ray sees: Default (0) and the city's layers 13 and 14.
    static constexpr uint32_t kGroundMask = 24577;
    static constexpr float kDropRayLength = 200.0f;
    static constexpr float kMagnetReach = 50.0f;
    static constexpr float kEffectSeconds = 1.2f;

    bool pickUpActive = false;
    std::string pickUp;
    PickUpData pickUpData;
    float deltaTime = 0.0f;
    float radius = 0.0f;
    TargetData targetData;
    bool fallingPickup = false;
    Vector3 targetPosition = Vector3::zero();
    float gravity = 0.0f;
    float magnetProgression = 0.0f;

    static void DescribeFields(FieldTable& f);

    // Call while the object still stands at the world origin: its render bounds size the radius.
    void Initialize(const PickUpData& aPickUpData, const Vector3& aPosition, bool aFallingPickup);
    void Update() override;
    // Leaves the registry and destroys the object (with the collection effect when asked);
    // a second call does nothing.
    void DestroyPickup(bool anEffect);
    bool removed() const { return removed_; }

private:
    void FaceCamera();
    void Collect();
    bool removed_ = false;
};

}  // namespace rv
