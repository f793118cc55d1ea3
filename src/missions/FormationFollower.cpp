/*
 * Carries out one order at a time by giving the soldier's brain a new tactical behaviour. Flank
 * and Suppress follow the same path: find the brain, end the old order, add and fill the
 * behaviour, then hand it over and keep a reference. EndOrders uses that reference to kill the
 * behaviour, so behaviours it did not add are left alone.
 */
#include "missions/FormationFollower.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "soldiers/BaseScript.h"
#include "soldiers/FlankBehaviour.h"
#include "soldiers/HealthScript.h"
#include "soldiers/SuppressBehaviour.h"

namespace rv {

RV_COMPONENT_KIND(FormationFollower);

void FormationFollower::DescribeFields(FieldTable& f) {
    f.Add("canAcceptCommands", &FormationFollower::canAcceptCommands)
        .Add("canFlank", &FormationFollower::canFlank)
        .Add("canSuppress", &FormationFollower::canSuppress);
}

BaseScript* FormationFollower::Brain() const { return gameObject()->GetComponent<BaseScript>(); }

bool FormationFollower::Available() const {
    if (!canAcceptCommands || !gameObject()->activeInHierarchy() || gameObject()->isDestroyPending()) return false;
    const HealthScript* health = gameObject()->GetComponent<HealthScript>();
    if (health && health->dead()) return false;
    const BaseScript* brain = Brain();
    return brain && brain->CanStartCommand();
}

void FormationFollower::Flank(const std::vector<Vector3>& aRoute) {
    BaseScript* brain = Brain();
    if (!brain) return;
    // The old order goes first, so that at most one of the two references is set, which the
    // either-or in EndOrders relies on.
    EndOrders();
    auto* flank = brain->AddBehaviour<FlankBehaviour>();
    // The route is set first, so the brain is not handed a behaviour that still lacks it.
    flank->SetRoute(aRoute);
    brain->SetTacticalBehaviour(flank);
    currentFlank_ = Ref<FlankBehaviour>(flank);
}

void FormationFollower::Suppress(const Vector3& aPoint) {
    BaseScript* brain = Brain();
    if (!brain) return;
    EndOrders();
    auto* suppress = brain->AddBehaviour<SuppressBehaviour>();
    suppress->SetPoint(aPoint);
    brain->SetTacticalBehaviour(suppress);
    currentSuppress_ = Ref<SuppressBehaviour>(suppress);
}

void FormationFollower::EndOrders() {
    if (FlankBehaviour* flank = currentFlank_.get()) flank->KillBehaviour();
    else if (SuppressBehaviour* suppress = currentSuppress_.get()) suppress->KillBehaviour();
    currentFlank_.reset();
    currentSuppress_.reset();
}

}  // namespace rv
