#pragma once
// Turns one mission of the mission description into its template (engine JSON): the group
// "Mission<n>" with the hero's start, the spawner points, the mission's props and hidden package
// under "Misc", the vehicle groups, and for a boss mission the boss's spawner, its fight markers
// "BossMission<n>/BossDummies/Stage<k>", its triggers and their camera markers. Places are read
// against the generated city: every point is moved off the city's solid objects (and off the
// mission's own) onto open ground, and a place that has no open ground near it is a ContentError
// naming the description line.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "missions/city/CityDescription.h"
#include "missions/city/MissionDescription.h"
#include "platform/math/Vector3.h"

namespace rv {

class MissionBuilder {
public:
    struct Options {
        bool cinematicTriggers = false;  // the build has the TriggerInterface component
        bool bossTriggers = false;       // the build has the BossActivationTrigger component
    };

    // `cityJson` is the city template's text (CityBuilder's output for `city`).
    MissionBuilder(const CityDescription& city, const std::string& cityJson);

    // The template text of one mission; `file` names the description in errors.
    std::string BuildJson(const MissionPlan& plan, const std::string& file, const Options& options);

    // What the last BuildJson moved and why, one line each, for the generator's log.
    const std::vector<std::string>& notes() const { return notes_; }

    // Clearances kept round each kind of point, in metres.
    static constexpr float kSpawnerClearance = 1.2f;
    static constexpr float kPropClearance = 0.55f;
    static constexpr float kPackageClearance = 0.6f;
    static constexpr float kMarkerClearance = 0.8f;

private:
    struct Area {
        float x0, z0, x1, z1;
        std::string name;
    };
    struct BuildingSpot {
        std::string type;
        Area area;
    };
    struct Spot {
        Vector3 position;
        float yaw = 0.0f;
    };

    // The mission's vehicle group of that name ("Units" or "Traffic"), made on first use.
    nlohmann::ordered_json& VehicleGroup(nlohmann::ordered_json& children, const std::string& name);
    // A unit or traffic vehicle: its template instance, placed, with a lane to drive on a road.
    nlohmann::ordered_json VehicleNode(const MissionItem& item, const Vector3& start, const std::string& file);
    Spot Resolve(const MissionPlace& place, const Vector3& towards, const std::string& file, int line);
    // The nearest open point to `p` within `reach` that keeps `clearance` from everything solid.
    Vector3 Clear(const Vector3& p, float clearance, float reach, const std::string& what, const std::string& file, int line,
                  bool onPier = false);
    bool Open(float x, float z, float clearance, bool onPier, std::string* blocker = nullptr) const;
    bool Land(float x, float z) const;
    bool OnPier(float x, float z) const;
    float GroundAt(float x, float z) const;
    Vector3 CrossingCentre(int column, int row) const;
    void Claim(const Vector3& p, float radius, const std::string& what);

    const CityDescription& city_;
    std::vector<Area> solids_;
    std::vector<Area> piers_;
    std::vector<BuildingSpot> buildings_;
    std::vector<Area> claimed_;  // this mission's own points so far
    std::vector<std::string> notes_;
    int mission_ = 0;
};

}  // namespace rv
