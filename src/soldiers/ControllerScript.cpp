/*
 * Keeps the battle's shared lists, which soldiers, bullets and cover code reach through Current.
 * Awake publishes the instance and gathers the tagged cover nodes, and OnDestroy withdraws it.
 * Targets are held as entries of id, side and reference, and the queries walk that list and skip
 * references whose object is gone. Pooled objects go round a cycle: ReturnPooled starts a
 * countdown, Update switches the object off when it runs out, and TakePooled hands it out again.
 */
#include "soldiers/ControllerScript.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "soldiers/BaseScript.h"
#include "soldiers/CoverNodeScript.h"
#include "soldiers/TacticalNavLink.h"
#include "soldiers/TargetScript.h"

namespace rv {

RV_COMPONENT_KIND(ControllerScript);

namespace {
Ref<ControllerScript> current;
}

void ControllerScript::DescribeFields(FieldTable& f) {
    f.Add("usePerformanceMode", &ControllerScript::usePerformanceMode)
        .Add("minDistForDynamicCoverSimilarity", &ControllerScript::minDistForDynamicCoverSimilarity)
        .Add("maximumtDistForParkour", &ControllerScript::maximumtDistForParkour)
        .Add("layerMask", &ControllerScript::layerMask);
}

ControllerScript* ControllerScript::Current() { return current.get(); }

void ControllerScript::Awake() {
    current = Ref<ControllerScript>(this);
    gameObject()->SetTag("AI Controller");
    // Squared once here, so changing the distance later has no effect on the similarity test.
    similaritySqr_ = minDistForDynamicCoverSimilarity * minDistForDynamicCoverSimilarity;
    // AddCoverNode ignores nodes it already holds, so a node registered before this scan isn't
    // listed twice.
    for (SceneObject* o : world().FindAllWithTag("Cover"))
        for (CoverNodeScript* node : o->GetComponents<CoverNodeScript>()) AddCoverNode(*node);
}

void ControllerScript::Update() {
    const float dt = time().deltaTime();
    for (Pooled& p : pooled_) {
        // A negative value means the object is already waiting, so it must not be switched off
        // again.
        if (p.returnIn < 0.0f) continue;
        p.returnIn -= dt;
        // A delay of 0.05 with 0.02 s frames runs 0.03, 0.01, -0.01, so the object goes off on the
        // third update. Even a delay of 0 waits for the next update.
        if (p.returnIn >= 0.0f) continue;
        if (SceneObject* o = p.object.get()) o->SetActive(false);
    }
}

SceneObject* ControllerScript::TakePooled(const std::string& templatePath) {
    for (Pooled& p : pooled_) {
        SceneObject* o = p.object.get();
        // An object still counting down is passed over, because it is active and finishing its
        // last use.
        if (p.returnIn >= 0.0f || !o || p.path != templatePath) continue;
        // The value is so large that subtracting frame times leaves a float unchanged, so the
        // countdown in Update can't expire while the object is in use.
        p.returnIn = 1e30f;  // out of the pool until returned
        o->SetActive(true);
        return o;
    }
    return nullptr;
}

void ControllerScript::ReturnPooled(const std::string& templatePath, SceneObject& object, float delay) {
    // An object that has been through the pool keeps its slot and its stored path, and only the
    // countdown restarts. A second slot for it could hand the same object to two users.
    for (Pooled& p : pooled_)
        if (p.object.get() == &object) {
            p.returnIn = delay;
            return;
        }
    // Slots of objects that are gone are taken again before the list grows.
    for (Pooled& p : pooled_)
        if (!p.object) {
            p.path = templatePath;
            p.object = Ref<SceneObject>(&object);
            p.returnIn = delay;
            return;
        }
    pooled_.push_back({templatePath, Ref<SceneObject>(&object), delay});
}

void ControllerScript::OnDestroy() {
    // A newer registry may have taken over the slot, and the old one's destruction must not clear
    // it.
    if (current.get() == this) current.reset();
}

// Ids count up from 1 and aren't reused after a removal, so a stale id finds nothing instead of a
// different target. Registering the same script twice makes two entries.
int ControllerScript::AddTarget(int team, TargetScript& script) {
    Entry e;
    e.id = nextId_++;
    e.team = team;
    e.script = Ref<TargetScript>(&script);
    targets_.push_back(e);
    return e.id;
}

void ControllerScript::RemoveTargetFromTargetList(int id) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [id](const Entry& e) { return e.id == id; }), targets_.end());
}

// Only the side changes, so ids held elsewhere stay valid. An unknown id is ignored.
void ControllerScript::ChangeAgentsTeam(int uniqueId, int newTeam) {
    for (Entry& e : targets_)
        if (e.id == uniqueId) e.team = newTeam;
}

TargetScript* ControllerScript::FindTarget(int id) const {
    for (const Entry& e : targets_)
        if (e.id == id) return e.script.get();
    // Null stands both for an unknown id and for an entry whose script is gone.
    return nullptr;
}

bool ControllerScript::OnTeams(int team, const std::vector<int>& teams) {
    return std::find(teams.begin(), teams.end(), team) != teams.end();
}

void ControllerScript::GetCurrentTargetsWithIDs(const std::vector<int>& teams, std::vector<TargetScript*>& out) const {
    for (const Entry& e : targets_)
        if (TargetScript* t = e.script.get(); t && OnTeams(e.team, teams)) out.push_back(t);
}

void ControllerScript::GetCurrentAIsWithIDs(const std::vector<int>& teams, std::vector<BaseScript*>& out) const {
    // Targets without a brain are left out.
    for (const Entry& e : targets_)
        if (TargetScript* t = e.script.get(); t && OnTeams(e.team, teams))
            if (BaseScript* b = t->myAIBaseScript.get()) out.push_back(b);
}

void ControllerScript::GetCurrentAIsWithinRadius(const std::vector<int>& teams, float radius, const Vector3& position,
                                                 std::vector<BaseScript*>& out) const {
    for (const Entry& e : targets_) {
        TargetScript* t = e.script.get();
        if (!t || !OnTeams(e.team, teams)) continue;
        BaseScript* b = t->myAIBaseScript.get();
        // Squared distances avoid a square root, and a soldier exactly on the radius is outside.
        if (b && (t->Position() - position).sqrMagnitude() < radius * radius) out.push_back(b);
    }
}

bool ControllerScript::TargetOnTeamsInRadius(const std::vector<int>& teams, float radius, const Vector3& position) const {
    for (const Entry& e : targets_) {
        TargetScript* t = e.script.get();
        if (t && OnTeams(e.team, teams) && (t->Position() - position).sqrMagnitude() < radius * radius) return true;
    }
    return false;
}

void ControllerScript::CreateSound(const Vector3& position, float radius, const std::vector<int>* teams) {
    const float r2 = radius * radius;
    // Hearing may start overrides that register nothing, but a target may die on the way: walk by index.
    for (size_t i = 0; i < targets_.size(); ++i) {
        const Entry e = targets_[i];
        TargetScript* t = e.script.get();
        if (!t || (teams && !OnTeams(e.team, *teams))) continue;
        if ((t->Position() - position).sqrMagnitude() < r2) t->HearSound(position);
    }
}

void ControllerScript::AddCoverNode(CoverNodeScript& node) {
    for (const auto& n : coverNodes_)
        if (n.get() == &node) return;
    coverNodes_.push_back(Ref<CoverNodeScript>(&node));
}

void ControllerScript::AddACoverSpot(const Vector3& spot) { dynamicSpots_.push_back(spot); }

// Only the first match is erased, so if two soldiers claimed the same spot, the other claim
// remains. Approximate comparison tolerates small float differences between the added and removed
// position.
void ControllerScript::RemoveACoverSpot(const Vector3& spot) {
    for (size_t i = 0; i < dynamicSpots_.size(); ++i)
        if (Vector3::Approximately(dynamicSpots_[i], spot)) {
            dynamicSpots_.erase(dynamicSpots_.begin() + static_cast<long>(i));
            return;
        }
}

bool ControllerScript::isDynamicCoverSpotCurrentlyUsed(const Vector3& spot) const {
    for (const Vector3& s : dynamicSpots_)
        if ((s - spot).sqrMagnitude() < similaritySqr_) return true;
    return false;
}

void ControllerScript::AddParkourLink(TacticalNavLink& link) {
    for (const auto& l : parkourLinks_)
        if (l.get() == &link) return;
    parkourLinks_.push_back(Ref<TacticalNavLink>(&link));
}

TacticalNavLink* ControllerScript::GetClosestParkourLink(const Vector3& position) const {
    TacticalNavLink* best = nullptr;
    // The search starts from the distance limit, so a link beyond it can't become the best.
    float bestSqr = maximumtDistForParkour * maximumtDistForParkour;
    for (const auto& ref : parkourLinks_) {
        TacticalNavLink* link = ref.get();
        if (!link) continue;
        const float d = (link->position() - position).sqrMagnitude();
        // A link exactly at the limit is accepted as the first find, after which only a strictly
        // nearer one replaces it. With squared distances 9, 4, 4 and limit 9, the second link wins
        // and the third loses the tie.
        if (d <= bestSqr && (!best || d < bestSqr)) {
            best = link;
            bestSqr = d;
        }
    }
    return best;
}

}  // namespace rv
