#pragma once
// The battle scene's registry of soldiers and targets: every registered target with its side,
// the cover nodes, the dynamic cover spots in use, the parkour links, the line-of-sight mask every
// soldier copies, and the low-cost flag that slows every brain down.
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class BaseScript;
class CoverNodeScript;
class TacticalNavLink;
class TargetScript;

class ControllerScript : public Component {
public:
    // Walls, props and buildings block a soldier's sight; bodies do not.
    static constexpr uint32_t kSightMask = GameLayers::kGroundMask;

    struct Entry {
        int id = 0;
        int team = 0;
        Ref<TargetScript> script;
    };

    bool usePerformanceMode = false;
    float minDistForDynamicCoverSimilarity = 3.0f;  // squared in Awake
    float maximumtDistForParkour = 3.0f;
    int layerMask = static_cast<int>(kSightMask);

    static void DescribeFields(FieldTable& f);
    // The registry of the running battle scene, or none.
    static ControllerScript* Current();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool lowCost() const { return usePerformanceMode; }
    uint32_t sightMask() const { return static_cast<uint32_t>(layerMask); }

    // --- targets -----------------------------------------------------------------------------------
    // Registers a target on side `team`; the id is unique and never 0.
    int AddTarget(int team, TargetScript& script);
    void RemoveTargetFromTargetList(int id);
    void ChangeAgentsTeam(int uniqueId, int newTeam);
    const std::vector<Entry>& targets() const { return targets_; }
    TargetScript* FindTarget(int id) const;
    static bool OnTeams(int team, const std::vector<int>& teams);
    // Targets of `teams` (as their scripts), appended to `out`.
    void GetCurrentTargetsWithIDs(const std::vector<int>& teams, std::vector<TargetScript*>& out) const;
    // Soldiers (targets with a brain) of `teams`, appended to `out`.
    void GetCurrentAIsWithIDs(const std::vector<int>& teams, std::vector<BaseScript*>& out) const;
    void GetCurrentAIsWithinRadius(const std::vector<int>& teams, float radius, const Vector3& position,
                                   std::vector<BaseScript*>& out) const;
    bool TargetOnTeamsInRadius(const std::vector<int>& teams, float radius, const Vector3& position) const;
    // Every target (of `teams`, or of every side when null) nearer than `radius` hears the position.
    void CreateSound(const Vector3& position, float radius, const std::vector<int>* teams = nullptr);

    // --- cover ---------------------------------------------------------------------------------------
    void AddCoverNode(CoverNodeScript& node);
    const std::vector<Ref<CoverNodeScript>>& coverNodes() const { return coverNodes_; }
    void AddACoverSpot(const Vector3& spot);
    void RemoveACoverSpot(const Vector3& spot);
    bool isDynamicCoverSpotCurrentlyUsed(const Vector3& spot) const;
    const std::vector<Vector3>& currentDynamicCoverSpots() const { return dynamicSpots_; }

    // --- parkour -------------------------------------------------------------------------------------
    void AddParkourLink(TacticalNavLink& link);
    // The nearest registered link within maximumtDistForParkour, the earlier one on ties.
    TacticalNavLink* GetClosestParkourLink(const Vector3& position) const;

    // --- reused objects (bullets, muzzle flashes) -------------------------------------------------------
    // An inactive instance of the template put back earlier, switched on again; null when none is
    // waiting (the caller makes a new one).
    SceneObject* TakePooled(const std::string& templatePath);
    // Switches the object off after `delay` seconds and keeps it for the next TakePooled.
    void ReturnPooled(const std::string& templatePath, SceneObject& object, float delay = 0.0f);

private:
    struct Pooled {
        std::string path;
        Ref<SceneObject> object;
        float returnIn = 0.0f;  // below 0 once waiting in the pool
    };
    std::vector<Pooled> pooled_;
    std::vector<Entry> targets_;
    std::vector<Ref<CoverNodeScript>> coverNodes_;
    std::vector<Vector3> dynamicSpots_;
    std::vector<Ref<TacticalNavLink>> parkourLinks_;
    int nextId_ = 1;
    float similaritySqr_ = 9.0f;
};

}  // namespace rv
