/*
 * Hands out a squad's orders and takes them back. AskForCaptain gives the free members their
 * orders in one pass and marks the captain as commanding; that mark is what lets Update, on the
 * captain's death, or OnDisable call EndOrders. EndOrders clears it, so the later of the two finds
 * nothing left to do.
 */
#include "missions/CaptainScript.h"

#include "missions/FlankingRoute.h"
#include "missions/FormationFollower.h"
#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/BaseScript.h"
#include "soldiers/HealthScript.h"

namespace rv {

RV_COMPONENT_KIND(CaptainScript);

void CaptainScript::DescribeFields(FieldTable& f) { f.Add("shouldCancelOrdersOnDeath", &CaptainScript::shouldCancelOrdersOnDeath); }

// A captain without a HealthScript passes as alive, but one without a BaseScript is never
// available, since the brain decides whether a command can start.
bool CaptainScript::Available() const {
    if (!gameObject()->activeInHierarchy() || gameObject()->isDestroyPending()) return false;
    const HealthScript* health = gameObject()->GetComponent<HealthScript>();
    if (health && health->dead()) return false;
    const BaseScript* brain = gameObject()->GetComponent<BaseScript>();
    return brain && brain->CanStartCommand();
}

bool CaptainScript::AskForCaptain(const std::vector<Ref<FlankingRoute>>& aRoutes, const std::vector<Vector3>& aPositions,
                                  Random& aRandom) {
    if (!Available()) return false;
    std::vector<FlankingRoute*> routes;
    for (const Ref<FlankingRoute>& r : aRoutes)
        if (FlankingRoute* route = r.get(); route && !route->route.empty()) routes.push_back(route);
    int flanking = 0, suppressing = 0;
    size_t nextPosition = 0;
    for (const Ref<FormationFollower>& m : squadMembers) {
        FormationFollower* member = m.get();
        if (!member || !member->Available()) continue;
        // With four free members able to do both, one route and two positions, the first flanks (0
        // is not more than 0), the second suppresses (1 > 0), the third flanks and the fourth
        // suppresses. Once the positions run out, the rest flank.
        if (flanking > suppressing && nextPosition < aPositions.size() && member->canSuppress) {
            member->Suppress(aPositions[nextPosition++]);
            ++suppressing;
        } else if (member->canFlank && !routes.empty()) {
            member->Flank(routes[static_cast<size_t>(aRandom.Range(0, static_cast<int>(routes.size())))]->route);
            ++flanking;
        }
    }
    commanding_ = true;
    return true;
}

void CaptainScript::EndOrders() {
    commanding_ = false;
    for (const Ref<FormationFollower>& m : squadMembers)
        if (FormationFollower* member = m.get()) member->EndOrders();
}

void CaptainScript::Update() {
    if (!commanding_ || !shouldCancelOrdersOnDeath) return;
    const HealthScript* health = gameObject()->GetComponent<HealthScript>();
    if (health && health->dead()) EndOrders();
}

void CaptainScript::OnDisable() {
    if (commanding_ && shouldCancelOrdersOnDeath) EndOrders();
}

}  // namespace rv
