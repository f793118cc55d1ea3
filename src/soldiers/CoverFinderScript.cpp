/*
 * Picks a place where the target's line to the soldier is blocked while a firing position close by
 * still sees the target. FindStaticCover tries the registry's nodes first, at random or by combat
 * range, and both searches fall back to DynamicOrNothing, which may look for a spot on the navmesh
 * or behind a wall. Searches return a CoverData and claim nothing; whoever takes the cover marks
 * it as used. Successful searches write lastCoverPos, which the combat-range search reads to avoid
 * going straight back. Awake has to run before a search, as it prepares the squared limits.
 */
#include "soldiers/CoverFinderScript.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Str.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "soldiers/ControllerScript.h"
#include "soldiers/CoverNodeScript.h"
#include "soldiers/TargetScript.h"

namespace rv {

RV_COMPONENT_KIND(CoverFinderScript);

// Distances are entered plain and squared in Awake where needed, but
// minDistBetweenLastCoverSquared is entered already squared: 10 means about 3.2 units.
void CoverFinderScript::DescribeFields(FieldTable& f) {
    f.AddEnum("currentCoverSeekMethod", &CoverFinderScript::currentCoverSeekMethod, {"RandomCover", "WithinCombatRange", "AdvanceTowardsTarget"})
        .Add("minDistBetweenLastCoverSquared", &CoverFinderScript::minDistBetweenLastCoverSquared)
        .Add("minCoverDistFromEnemy", &CoverFinderScript::minCoverDistFromEnemy)
        .Add("maxCoverDistFromEnemy", &CoverFinderScript::maxCoverDistFromEnemy)
        .Add("maxDistToCover", &CoverFinderScript::maxDistToCover)
        .Add("minDistToAdvance", &CoverFinderScript::minDistToAdvance)
        .AddEnum("dynamicCoverSelectionMode", &CoverFinderScript::dynamicCoverSelectionMode, {"NavmeshScan", "Raycasts"})
        .Add("shouldUseDynamicCover", &CoverFinderScript::shouldUseDynamicCover)
        .Add("useFirstDynamicCoverFound", &CoverFinderScript::useFirstDynamicCoverFound)
        .Add("dynamicCoverMaxDistFromMe", &CoverFinderScript::dynamicCoverMaxDistFromMe)
        .Add("dynamicCoverNodeHeightOffset", &CoverFinderScript::dynamicCoverNodeHeightOffset)
        .Add("dynamicCoverNodeFireOffset", &CoverFinderScript::dynamicCoverNodeFireOffset)
        .Add("defendingDist", &CoverFinderScript::defendingDist)
        .Add("layerMask", &CoverFinderScript::layerMask)
        .Add("coverNodeGroup", &CoverFinderScript::coverNodeGroup)
        .Add("angleBetweenCasts", &CoverFinderScript::angleBetweenCasts)
        .Add("maxRayDist", &CoverFinderScript::maxRayDist)
        .Add("rayCastHeightOffGround", &CoverFinderScript::rayCastHeightOffGround)
        .Add("distFromWallToBe", &CoverFinderScript::distFromWallToBe);
}

void CoverFinderScript::Awake() {
    // The limits are squared once, 10 and 50 becoming 100 and 2500, so changing the plain
    // distances after Awake does not alter the searches.
    minCoverDistSqrd_ = minCoverDistFromEnemy * minCoverDistFromEnemy;
    maxCoverDistSqrd_ = maxCoverDistFromEnemy * maxCoverDistFromEnemy;
    minDistToAdvance *= minDistToAdvance;
    defendingDistSquared_ = defendingDist * defendingDist;
    ControllerScript* r = ControllerScript::Current();
    if (!r) {
        Log::Error("CoverFinderScript", Str(gameObject()->name(), ": finding cover requires a soldier registry (ControllerScript) in the scene"));
        return;
    }
    // A mask of zero counts as unset and takes the registry's mask; a value set on the component
    // is kept.
    if (layerMask == 0) layerMask = static_cast<int>(r->sightMask());
}

// Falls back to the fixed mask when layerMask is still zero, for example when Awake found no
// registry.
uint32_t CoverFinderScript::mask() const {
    return layerMask != 0 ? static_cast<uint32_t>(layerMask) : ControllerScript::kSightMask;
}

// Reports no block when there is no physics world. The hiding test then fails, so neither dynamic
// search offers a spot.
bool CoverFinderScript::Blocked(const Vector3& from, const Vector3& to) const {
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    return physics && physics->Linecast(from, to, mask());
}

CoverData CoverFinderScript::FindCover(SceneObject* target, SceneObject* transformToDefend) {
    return FindStaticCover(target, transformToDefend);
}

CoverData CoverFinderScript::FindStaticCover(SceneObject* target, SceneObject* transformToDefend) {
    if (!target || !gameObject()) return {};
    const Vector3 at = TargetScript::AimPointOf(*target);
    if (currentCoverSeekMethod == CoverSeekMethods::RandomCover) return RandomSearch(at, transformToDefend);
    // AdvanceTowardsTarget takes this path too, so it searches just as WithinCombatRange does.
    return CombatRangeSearch(at, transformToDefend);
}

// Goes through the nodes once, keeping the best so far. A node within combat range of the target
// beats one outside it whatever the walking distance; between two of the same kind, the one nearer
// the soldier wins.
CoverData CoverFinderScript::CombatRangeSearch(const Vector3& targetPos, SceneObject* transformToDefend) {
    ControllerScript* r = ControllerScript::Current();
    if (!r) return {};
    const Vector3 me = transform().position();
    CoverNodeScript* chosen = nullptr;
    bool chosenInRange = false;
    float best = maxDistToCover;
    for (const auto& ref : r->coverNodes()) {
        CoverNodeScript* node = ref.get();
        if (!node || node->isOccupied() || node->coverNodeGroup != coverNodeGroup) continue;
        const Vector3 p = node->GetPosition();
        // With the default of 10, a node 3 units from the last cover gives 9 and is skipped, while
        // one 4 units away gives 16 and passes. The far-off starting value of lastCoverPos lets
        // nodes at ordinary positions through.
        if ((p - lastCoverPos).sqrMagnitude() <= minDistBetweenLastCoverSquared) continue;
        if (transformToDefend && (p - transformToDefend->transform().position()).sqrMagnitude() >= defendingDistSquared_) continue;
        // Left until after the cheap tests because it can cast two lines through the physics
        // world.
        if (!node->ValidCoverCheck(targetPos)) continue;
        const float dT = (p - targetPos).sqrMagnitude();
        const float dM = (me - p).sqrMagnitude();
        const bool inRange = minCoverDistSqrd_ < dT && dT < maxCoverDistSqrd_;
        // The first node in range replaces an out-of-range choice without comparing distances. If
        // a node 4 away is out of range and one 9 away is in range, the second is chosen and best
        // becomes 81; a later node in range must then beat 81.
        if (inRange && (!chosenInRange || dM < best)) {
            chosen = node;
            chosenInRange = true;
            best = dM;
        } else if (!inRange && !chosenInRange && dM < best) {
            chosen = node;
            best = dM;
        }
    }
    if (!chosen) return DynamicOrNothing(targetPos, transformToDefend);
    return TakeNode(*chosen);
}

// Leaves isDynamicCover false and passes the node along, which sends Cover::SetCover down its node
// branch. The node is marked occupied there, not here.
CoverData CoverFinderScript::TakeNode(CoverNodeScript& node) {
    lastCoverPos = node.GetPosition();
    CoverData c;
    c.foundCover = true;
    c.hidingPosition = node.GetPosition();
    c.firingPosition = node.GetSightNodePosition();
    c.coverNodeScript = Ref<CoverNodeScript>(&node);
    return c;
}

// Gives each usable node one entry in candidates_ and draws one. Combat range, node group and last
// cover play no part in this search.
CoverData CoverFinderScript::RandomSearch(const Vector3& targetPos, SceneObject* transformToDefend) {
    ControllerScript* r = ControllerScript::Current();
    if (!r) return {};
    candidates_.clear();
    const auto& nodes = r->coverNodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        CoverNodeScript* node = nodes[i].get();
        if (!node || node->isOccupied() || !node->ValidCoverCheck(targetPos)) continue;
        if (transformToDefend && (node->GetPosition() - transformToDefend->transform().position()).sqrMagnitude() >= defendingDistSquared_)
            continue;
        // Stores the place in the registry's list, not in candidates_: with usable nodes at 2, 5
        // and 7, a draw of 1 yields node 5.
        candidates_.push_back(static_cast<int>(i));
    }
    if (candidates_.empty()) return DynamicOrNothing(targetPos, transformToDefend);
    // The empty list has been dealt with above, so the range holds at least one entry. Range must
    // leave out its upper bound here, since an index equal to the size would run past the end.
    const int pick = candidates_[static_cast<size_t>(random().Range(0, static_cast<int>(candidates_.size())))];
    return TakeNode(*nodes[static_cast<size_t>(pick)].get());
}

// Last resort of both node searches. Dynamic cover needs a registry that is not in low-cost mode,
// as it can cast many rays.
CoverData CoverFinderScript::DynamicOrNothing(const Vector3& targetPos, SceneObject* transformToDefend) {
    ControllerScript* r = ControllerScript::Current();
    if (!shouldUseDynamicCover || !r || r->lowCost()) return {};
    return FindDynamicCover(targetPos, transformToDefend);
}

CoverData CoverFinderScript::FindDynamicCover(const Vector3& targetPos, SceneObject* transformToDefend) {
    // Reset before the mode is chosen, so after a navmesh scan the count reads 0.
    lastDynamicCasts_ = 0;
    if (dynamicCoverSelectionMode == DynamicCoverMethods::NavmeshScan) return NavmeshScan(targetPos, transformToDefend);
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    ControllerScript* r = ControllerScript::Current();
    if (!physics) return {};
    // With something to defend, the search circles that object instead of the soldier.
    const Vector3 origin = (transformToDefend ? transformToDefend : gameObject())->transform().position();
    RaycastHit hit;
    Vector3 ground = origin;
    // Casts start from the ground below the origin so that low walls are hit too; if nothing lies
    // below, the origin itself serves as ground.
    if (physics->Raycast(origin, Vector3::down(), hit, maxRayDist, mask())) ground = hit.point;
    Vector3 toTarget = targetPos - origin;
    toTarget.y = 0.0f;
    // The sweep starts at a right angle to the target and faces it after 90 degrees, which is the
    // tenth cast at steps of 10. A target straight above or below leaves no level direction, and
    // the search gives up.
    const Vector3 first = Quaternion::AngleAxis(-90.0f, Vector3::up()) * toTarget.normalized();
    if (first == Vector3{}) return {};
    // Walls farther than the search distance are not this soldier's cover.
    const float rayLength = maxRayDist < dynamicCoverMaxDistFromMe ? maxRayDist : dynamicCoverMaxDistFromMe;
    const Vector3 from = ground + Vector3{0.0f, rayCastHeightOffGround, 0.0f};
    const float step = angleBetweenCasts > 0.0f ? angleBetweenCasts : 10.0f;
    float turned = 0.0f;
    // The angle limit keeps a full turn from casting the first direction twice: steps of 10 end at
    // 350 after 36 casts. Smaller steps meet the cast limit first, so steps of 5 end at 175 and
    // cover only half the circle.
    for (int i = 0; i < kMaxDynamicCasts && turned <= 359.0f; ++i, turned += step) {
        const Vector3 dir = Quaternion::AngleAxis(turned, Vector3::up()) * first;
        ++lastDynamicCasts_;
        if (!physics->Raycast(from, dir, hit, rayLength, mask())) continue;
        if (r && r->isDynamicCoverSpotCurrentlyUsed(hit.point)) continue;
        // Steps back from the wall towards the origin: a wall hit 6 away with a gap of 1 puts the
        // soldier 5 away.
        const Vector3 hiding = hit.point - dir * distFromWallToBe;
        const Vector3 firing = hiding + Vector3{0.0f, dynamicCoverNodeFireOffset, 0.0f};
        // A spot counts when the wall hides the low point but not the raised one. The first such
        // spot in the sweep is returned, even if a later cast would find a nearer one.
        if (!Blocked(hiding, targetPos) || Blocked(firing, targetPos)) continue;
        lastCoverPos = hiding;
        CoverData c;
        c.foundCover = true;
        c.isDynamicCover = true;
        c.hidingPosition = hiding;
        c.firingPosition = firing;
        return c;
    }
    return {};
}

// Tests navmesh vertices instead of walls, measuring reach as a squared distance: 15 becomes 225.
// Both heights are added to the vertex itself, so the defaults hide at 0.3 and fire at 1.5 above
// it.
CoverData CoverFinderScript::NavmeshScan(const Vector3& targetPos, SceneObject* transformToDefend) {
    NavigationSystem* navigation = world().GetSystem<NavigationSystem>();
    ControllerScript* r = ControllerScript::Current();
    if (!navigation) return {};
    const Vector3 origin = (transformToDefend ? transformToDefend : gameObject())->transform().position();
    const float reach = dynamicCoverMaxDistFromMe * dynamicCoverMaxDistFromMe;
    CoverData best;
    float bestSqr = reach;
    for (const Vector3& v : navigation->Vertices()) {
        const float d = (v - origin).sqrMagnitude();
        if (d > reach || (r && r->isDynamicCoverSpotCurrentlyUsed(v))) continue;
        const Vector3 hiding = v + Vector3{0.0f, dynamicCoverNodeHeightOffset, 0.0f};
        const Vector3 firing = v + Vector3{0.0f, dynamicCoverNodeFireOffset, 0.0f};
        if (!Blocked(hiding, targetPos) || Blocked(firing, targetPos)) continue;
        // The foundCover test lets a first spot at exactly the full reach be taken, since bestSqr
        // starts at that value. On a tie the earlier vertex stays.
        if (best.foundCover && d >= bestSqr) continue;
        best.foundCover = true;
        best.isDynamicCover = true;
        best.hidingPosition = hiding;
        best.firingPosition = firing;
        bestSqr = d;
        // Stopping here takes the first spot in vertex order; with the flag off the whole list is
        // scanned for the nearest.
        if (useFirstDynamicCoverFound) break;
    }
    if (best.foundCover) lastCoverPos = best.hidingPosition;
    return best;
}

}  // namespace rv
