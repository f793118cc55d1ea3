#pragma once
// A soldier who can lead a squad: asked by the command centre, it sends its members to flank and
// to suppress, and calls their orders off when the attack ends (or, if so set, when it dies).
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class FieldTable;
class FlankingRoute;
class FormationFollower;
class Random;

class CaptainScript : public Component {
public:
    std::vector<Ref<FormationFollower>> squadMembers;
    bool shouldCancelOrdersOnDeath = true;

    static void DescribeFields(FieldTable& f);

    // False for a captain that is dead, gone or busy.
    bool Available() const;
    // Takes command when the soldier can: each member suppresses the next position while more
    // members flank than suppress (and it can suppress), else flanks along a random route.
    bool AskForCaptain(const std::vector<Ref<FlankingRoute>>& aRoutes, const std::vector<Vector3>& aPositions, Random& aRandom);
    void EndOrders();

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool commanding_ = false;
};

}  // namespace rv
