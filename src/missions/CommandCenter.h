#pragma once
// Directs one side's attack on a map: every check, when a unit of the target teams stands in the
// defended area, a soldier of the command teams near the attack's starting point is made captain
// of the others there and sends them to flank and suppress; when the area is clear again, or the
// captain falls, the orders end and a later check may choose a new captain.
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class BaseScript;
class CaptainScript;
class FieldTable;
class FlankingRoute;

class CommandCenter : public Component {
public:
    Vector3 attackingStartingPos;
    Vector3 defendingStartingPos;
    std::vector<Vector3> suppressingPositions;
    std::vector<int> targetTeams{0};
    std::vector<int> commandTeams{1};
    float checkInterval = 2.0f;
    float targetAreaRadius = 30.0f;
    float commandAreaRadius = 20.0f;
    float timeTillNextCheck = 0.0f;
    bool currentlyCommanding = false;
    Ref<CaptainScript> currentCaptain;

    static void DescribeFields(FieldTable& f);

    // The routes below this object.
    std::vector<Ref<FlankingRoute>> flankingRoutes() const;
    // One check, as the frame step makes it when the interval has run out.
    void Check();

protected:
    void Update() override;

private:
    bool TargetInArea() const;
    std::vector<BaseScript*> Commandable() const;
};

}  // namespace rv
