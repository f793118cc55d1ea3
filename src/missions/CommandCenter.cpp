/*
 * Runs a timed check that alternates between two states. With no command running, a target in the
 * defended area makes it gather the nearby soldiers, prepare each as a follower and try them in
 * turn as captain until one accepts. With a command running, the same check only decides whether
 * to end it. A command that ends is not replaced in the same check, so a new captain waits for a
 * later one.
 */
#include "missions/CommandCenter.h"

#include "missions/CaptainScript.h"
#include "missions/FlankingRoute.h"
#include "missions/FormationFollower.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "soldiers/BaseScript.h"
#include "soldiers/ControllerScript.h"

namespace rv {

RV_COMPONENT_KIND(CommandCenter);

void CommandCenter::DescribeFields(FieldTable& f) {
    f.Add("attackingStartingPos", &CommandCenter::attackingStartingPos)
        .Add("defendingStartingPos", &CommandCenter::defendingStartingPos)
        .Add("suppressingPositions", &CommandCenter::suppressingPositions)
        .Add("targetTeams", &CommandCenter::targetTeams)
        .Add("commandTeams", &CommandCenter::commandTeams)
        .Add("checkInterval", &CommandCenter::checkInterval)
        .Add("targetAreaRadius", &CommandCenter::targetAreaRadius)
        .Add("commandAreaRadius", &CommandCenter::commandAreaRadius);
}

std::vector<Ref<FlankingRoute>> CommandCenter::flankingRoutes() const {
    std::vector<Ref<FlankingRoute>> routes;
    for (FlankingRoute* r : gameObject()->GetComponentsInChildren<FlankingRoute>()) routes.push_back(Ref<FlankingRoute>(r));
    return routes;
}

void CommandCenter::Update() {
    timeTillNextCheck -= time().deltaTime();
    // The timer starts at zero by default, so the first frame with a positive delta already
    // checks; after that it restarts at the full interval and the overshoot is dropped.
    if (timeTillNextCheck >= 0.0f) return;
    timeTillNextCheck = checkInterval;
    Check();
}

// Having no registry counts as having no target, which also ends a running command.
bool CommandCenter::TargetInArea() const {
    const ControllerScript* registry = ControllerScript::Current();
    return registry && registry->TargetOnTeamsInRadius(targetTeams, targetAreaRadius, defendingStartingPos);
}

std::vector<BaseScript*> CommandCenter::Commandable() const {
    std::vector<BaseScript*> soldiers;
    if (const ControllerScript* registry = ControllerScript::Current())
        registry->GetCurrentAIsWithinRadius(commandTeams, commandAreaRadius, attackingStartingPos, soldiers);
    return soldiers;
}

void CommandCenter::Check() {
    if (currentlyCommanding) {
        // A fallen or removed captain frees the command for the next check.
        CaptainScript* captain = currentCaptain.get();
        // Available also turns false while the captain's brain cannot start a command, so that
        // ends the orders too.
        if (!captain || !captain->Available() || !TargetInArea()) {
            currentlyCommanding = false;
            if (captain) captain->EndOrders();
            currentCaptain.reset();
        }
        return;
    }
    if (!TargetInArea()) return;
    const std::vector<BaseScript*> soldiers = Commandable();
    // The soldiers sent in waves bring no squad of their own: those gathered here are one.
    std::vector<Ref<FormationFollower>> squad;
    for (BaseScript* s : soldiers) {
        FormationFollower* follower = s->gameObject()->GetComponent<FormationFollower>();
        if (!follower) follower = s->gameObject()->AddComponent<FormationFollower>();
        squad.push_back(Ref<FormationFollower>(follower));
    }
    for (BaseScript* s : soldiers) {
        CaptainScript* captain = s->gameObject()->GetComponent<CaptainScript>();
        if (!captain) captain = s->gameObject()->AddComponent<CaptainScript>();
        // Only an empty squad is filled, so a captain keeps the members it was given earlier; five
        // gathered soldiers give a new captain four members, itself left out.
        if (captain->squadMembers.empty())
            for (const Ref<FormationFollower>& m : squad)
                if (m && m->gameObject() != s->gameObject()) captain->squadMembers.push_back(m);
        // A captain that cannot start a command keeps its squad list but leads nobody, and the
        // next soldier is asked.
        if (!captain->AskForCaptain(flankingRoutes(), suppressingPositions, world().random())) continue;
        currentCaptain = Ref<CaptainScript>(captain);
        currentlyCommanding = true;
        Log::Info("CommandCenter", gameObject()->name() + ": " + s->gameObject()->name() + " leads " +
                                       std::to_string(captain->squadMembers.size()) + " soldiers");
        return;
    }
}

}  // namespace rv
