#pragma once
// Finds cover for a soldier: the nearest usable scene node within combat range of the target, a
// random usable node, or failing those a spot behind a wall found by casting round the soldier.
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "soldiers/CoverData.h"

namespace rv {

class CoverNodeScript;

class CoverFinderScript : public Component {
public:
    enum class CoverSeekMethods { RandomCover = 0, WithinCombatRange = 1, AdvanceTowardsTarget = 2 };
    enum class DynamicCoverMethods { NavmeshScan = 0, Raycasts = 1 };
    // Directions the wall search casts at most (a full turn at the default 10 degrees is 36).
    static constexpr int kMaxDynamicCasts = 36;

    CoverSeekMethods currentCoverSeekMethod = CoverSeekMethods::WithinCombatRange;
    Vector3 lastCoverPos{100000.0f, 100000.0f, 100000.0f};
    float minDistBetweenLastCover = 20.0f;
    float minDistBetweenLastCoverSquared = 10.0f;
    float minCoverDistFromEnemy = 10.0f;
    float maxCoverDistFromEnemy = 50.0f;
    float maxDistToCover = 9999.0f;
    float minDistToAdvance = 5.0f;  // squared in Awake
    DynamicCoverMethods dynamicCoverSelectionMode = DynamicCoverMethods::Raycasts;
    bool shouldUseDynamicCover = true;
    float dynamicCoverMaxDistFromMe = 15.0f;
    float dynamicCoverNodeHeightOffset = 0.3f;
    float dynamicCoverNodeFireOffset = 1.5f;
    bool useFirstDynamicCoverFound = true;
    float defendingDist = 20.0f;
    int layerMask = 0;
    int coverNodeGroup = 0;
    float angleBetweenCasts = 10.0f;
    float maxRayDist = 1000.0f;
    float rayCastHeightOffGround = 0.1f;
    float distFromWallToBe = 1.0f;

    static void DescribeFields(FieldTable& f);
    void Awake() override;

    CoverData FindCover(SceneObject* target, SceneObject* transformToDefend = nullptr);
    CoverData FindStaticCover(SceneObject* target, SceneObject* transformToDefend);
    CoverData FindDynamicCover(const Vector3& targetPos, SceneObject* transformToDefend);
    void ResetLastCoverPos() { lastCoverPos = {100000.0f, 100000.0f, 100000.0f}; }
    // Casts made by the last wall search.
    int lastDynamicCasts() const { return lastDynamicCasts_; }

private:
    CoverData CombatRangeSearch(const Vector3& targetPos, SceneObject* transformToDefend);
    CoverData RandomSearch(const Vector3& targetPos, SceneObject* transformToDefend);
    CoverData DynamicOrNothing(const Vector3& targetPos, SceneObject* transformToDefend);
    CoverData NavmeshScan(const Vector3& targetPos, SceneObject* transformToDefend);
    bool Blocked(const Vector3& from, const Vector3& to) const;
    // The node's cover, remembered as the last one taken.
    CoverData TakeNode(CoverNodeScript& node);
    uint32_t mask() const;
    float minCoverDistSqrd_ = 100.0f, maxCoverDistSqrd_ = 2500.0f, defendingDistSquared_ = 400.0f;
    int lastDynamicCasts_ = 0;
    std::vector<int> candidates_;
};

}  // namespace rv
