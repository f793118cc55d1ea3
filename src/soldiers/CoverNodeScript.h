#pragma once
// A cover point placed in a battle scene: a hiding position, a firing position above or beside it,
// a group, and for advanced cover the wall direction that makes it unsafe when a target comes round.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class CoverNodeScript : public Component {
public:
    Vector3 SightNodeOffSet{0.0f, 1.0f, 0.0f};  // along the node's forward, up and right
    Vector3 myPosition;
    Vector3 sightNodePosition;
    int layerMask = 0;
    bool isActive = true;
    bool occupied = false;
    bool isAdvancedCover = true;
    int coverNodeGroup = 0;
    float angleForAdvancedCover = 100.0f;
    Vector3 advancedCoverDirection{0.0f, 0.0f, 1.0f};
    bool shouldAutoChooseDirection = true;
    int faceDir = 0;

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void Start() override;
    void Update() override;

    // Works the positions and the advanced-cover direction out (Start does it; tests call it).
    void SetUp();
    bool ValidCoverCheck(const Vector3& targetPos) const;
    bool CheckForSafety(const Vector3& targetPos) const;
    Vector3 GetPosition() const { return myPosition; }
    Vector3 GetSightNodePosition() const { return sightNodePosition; }
    void ActivateNode(float t) { activateIn_ = t; }
    void DeActivateNode() { isActive = false; }
    bool isOccupied() const { return occupied; }
    void setOccupied(bool on) { occupied = on; }

private:
    bool Blocked(const Vector3& from, const Vector3& to) const;
    float activateIn_ = -1.0f;
};

}  // namespace rv
