/*
 * Owns a scene's navigation mesh and the Detour crowd that moves agents over it. Loading a scene
 * gathers geometry, then takes a mesh from the shipped file, the cache or the builder; SetMesh
 * swaps mesh and crowd together, since the crowd works on that mesh. Each unpaused frame feeds the
 * agents' settings to the crowd, updates it once and copies the results to the transforms. A
 * placed agent either has a crowd slot (crowdIndex_ of zero or more) or is crossing a link outside
 * the crowd (onLink_ with crowdIndex_ at -1).
 */
#include "platform/nav/NavigationSystem.h"

#include <cmath>
#include <cstring>
#include <filesystem>

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavColliderReaders.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavGeometryGatherer.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshConfig.h"
#include "platform/nav/OffMeshLink.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_SYSTEM_KIND(NavigationSystem, SystemOrder::Navigation, [](World& w, const EngineConfig& c) -> WorldSystem* {
    // Without a data directory the folder stays empty; joining the two anyway would give a
    // relative "navmesh" path under the working directory.
    std::string cache = c.dataDir.empty() ? std::string() : (std::filesystem::path(c.dataDir) / "navmesh").string();
    return w.AddSystem<NavigationSystem>(w, cache);
});

namespace {
// Detour takes points as three floats in a row, so this relies on x, y and z lying next to each
// other in Vector3.
const float* F(const Vector3& v) { return &v.x; }
Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// True while the crowd is still looking for a path. AfterCrowd keeps a request open for that long.
bool CrowdPending(const dtCrowdAgent& a) {
    return a.targetState == DT_CROWDAGENT_TARGET_REQUESTING || a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The crowd starts crossing a link once the agent is this close to its start (as dtCrowd does).
float LinkTriggerRadius(float agentRadius) { return agentRadius * 2.25f; }
}  // namespace

NavigationSystem::NavigationSystem(World& world, std::string cacheFolder)
    : world_(world), cacheFolder_(std::move(cacheFolder)) {}

// Agents can outlive the system, so their crowd state is cleared rather than left pointing at a
// slot of a freed crowd. The crowd is freed here in the body, before the members, and with them
// the mesh, are destroyed.
NavigationSystem::~NavigationSystem() {
    for (Ref<NavAgent>& a : agents_)
        if (NavAgent* agent = a.get()) {
            agent->crowdIndex_ = -1;
            agent->onLink_ = false;
            agent->registered_ = false;
        }
    dtFreeCrowd(crowd_);
}

// --- meshes ------------------------------------------------------------------------------------

bool NavigationSystem::Build(const NavGeometry& geometry, const NavMeshSettings& settings,
                             const std::vector<OffMeshLink*>& links, const std::string& shippedMesh) {
    lastError_.clear();
    lastSource_ = MeshSource::None;
    NavMeshCache cache(cacheFolder_);
    // The key comes from the geometry and the settings, and both the shipped and the cached mesh
    // are asked for by it, so a change to either input leads to another mesh.
    const uint64_t key = NavMeshCache::Key(geometry, settings);
    std::unique_ptr<NavMesh> mesh;
    // The order is shipped, cached, built. The assignment sits inside the condition so that a
    // shipped mesh that cannot be used falls through to the cache.
    if (!shippedMesh.empty() && (mesh = LoadShipped(shippedMesh, key))) {
        lastSource_ = MeshSource::Shipped;
    } else if ((mesh = cache.Load(key))) {
        lastSource_ = MeshSource::Cache;
    } else {
        NavMeshBuilder builder;
        builder.SetProgress(progress_);
        mesh = builder.Build(geometry, settings);
        // Returns before SetMesh, so a failed build leaves the current mesh, crowd and links as
        // they were.
        if (!mesh) {
            lastError_ = builder.error();
            Log::Error("NavigationSystem", Str("Navigation mesh not built: ", lastError_));
            return false;
        }
        lastSource_ = MeshSource::Built;
        if (cache.enabled()) cache.Save(key, *mesh);
    }
    const char* from = lastSource_ == MeshSource::Shipped ? " (shipped)" : lastSource_ == MeshSource::Cache ? " (cached)" : "";
    Log::Info("NavigationSystem",
              Str("Navigation mesh ready: ", mesh->tileCount(), " tiles, ", mesh->polygonCount(), " polygons", from));
    links_.clear();
    // The order must stay as given: StartLink finds a link by its position in this list, as userId
    // - 1.
    for (OffMeshLink* l : links) links_.emplace_back(l);
    SetMesh(std::move(mesh));
    // Needs the new mesh in place, so it follows SetMesh. A link that is switched off at this
    // moment has to be closed on the new mesh too.
    for (Ref<OffMeshLink>& l : links_)
        if (OffMeshLink* link = l.get(); link && !link->activated()) mesh_->SetLinkActive(link->linkId(), false);
    return true;
}

// Null means "go on without it", not a failed build: Build then tries the cache and the builder.
std::unique_ptr<NavMesh> NavigationSystem::LoadShipped(const std::string& contentPath, uint64_t key) const {
    // Content is never removed: a shipped mesh that does not fit is reported and built around.
    // A world without content (a tool's, a test's) has nothing shipped to look at.
    if (!world_.resources()) return nullptr;
    std::optional<std::string> file = world_.resources()->Resolve(contentPath);
    if (!file) {
        Log::Warning("NavigationSystem", Str("No shipped navigation mesh at \"", contentPath, "\"; building it"));
        return nullptr;
    }
    // Filled by ReadFile. The hint in the warning below is added only when the text matches
    // exactly, so rewording that message means changing it here as well.
    std::string error;
    std::unique_ptr<NavMesh> mesh = NavMeshCache::ReadFile(*file, key, error);
    if (!mesh)
        Log::Warning("NavigationSystem", Str("Not using the shipped mesh ", *file, ": ", error.empty() ? "unreadable" : error,
                                             error == "written for other geometry" ? " (the scene differs from the content build)" : ""));
    return mesh;
}

// Every false return leaves its reason in lastError_, which OnSceneLoaded puts in its log line.
bool NavigationSystem::BuildForScene() {
    NavMeshConfig* config = world_.FindObjectOfType<NavMeshConfig>();
    if (!config) {
        lastError_ = "the scene has no NavMeshConfig";
        return false;
    }
    NavColliderReaders::Install();
    std::vector<OffMeshLink*> links;
    // Fills links as well as returning the geometry; Build needs the two from the same gathering.
    NavGeometry geometry = NavGeometryGatherer::Gather(world_, config->LayerMask(), &links);
    if (geometry.empty()) {
        lastError_ = "no static walkable geometry on the configured layers";
        Log::Error("NavigationSystem", Str("Navigation mesh not built: ", lastError_));
        return false;
    }
    return Build(geometry, config->Settings(), links, config->shippedMesh);
}

void NavigationSystem::SetMesh(std::unique_ptr<NavMesh> mesh) {
    // Agents leave the old crowd first; they are placed on the new mesh where they stand.
    for (Ref<NavAgent>& a : agents_)
        if (NavAgent* agent = a.get()) {
            // Has to happen while the old crowd still exists, since it gives the slot back to it.
            RemoveFromCrowd(*agent);
            agent->onLink_ = false;
            // The old path is lost with the crowd. The flag makes Place send the destination again
            // once the agent stands on a mesh.
            if (agent->hasDestination_) agent->destinationWaitsForMesh_ = true;
        }
    // The crowd was initialised with the old mesh's Detour data, so it goes before that mesh is
    // replaced.
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    mesh_ = std::move(mesh);
    // Kept as a flag so that BeforeCrowd can skip its search for link corners on meshes without
    // links.
    meshHasLinks_ = mesh_ && mesh_->linkCount() > 0;
    if (mesh_) ResetCrowd();
}

// With a null mesh SetMesh stops short of making a crowd, so mesh_ and crowd_ are both null
// afterwards. Agents stay registered and keep their destinations for the next mesh.
void NavigationSystem::ClearMesh() {
    SetMesh(nullptr);
    links_.clear();
}

// Needs mesh_ set and the old crowd already freed, as the pointer is simply overwritten.
void NavigationSystem::ResetCrowd() {
    crowd_ = dtAllocCrowd();
    // The largest agent radius the crowd is sized for: four times the mesh's agent radius but at
    // least 2 m, so 0.5 gives 2 and 1 gives 4.
    const float maxRadius = std::max(2.0f, mesh_->settings().agentRadius * 4.0f);
    crowd_->init(kMaxAgents, maxRadius, mesh_->detour());
    // Filter 0 is the one agents use, because Place zeroes their parameters and so leaves their
    // filter type at 0.
    crowd_->getEditableFilter(0)->setIncludeFlags(NavMesh::kFlagWalk);
    // Copies the crowd's default set, changes four values and stores it back as set 0, which
    // agents use for the same reason as filter 0.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
}

void NavigationSystem::OnSceneUnloading(World&, const std::string&) { ClearMesh(); }

void NavigationSystem::OnSceneLoaded(World&, const std::string& scene) {
    // A scene without a config simply has no navigation and is not reported as an error.
    if (!world_.FindObjectOfType<NavMeshConfig>()) return;
    if (!BuildForScene()) Log::Error("NavigationSystem", Str("Scene \"", scene, "\" has no navigation mesh: ", lastError_));
}

// --- queries -----------------------------------------------------------------------------------

bool NavigationSystem::SamplePosition(const Vector3& position, float maxDistance, NavMeshHit& hit) const {
    // Cleared first so that a reused result does not keep an old hit when there is no mesh.
    hit = {};
    return mesh_ && mesh_->SamplePosition(position, maxDistance, hit);
}

NavPathStatus NavigationSystem::CalculatePath(const Vector3& from, const Vector3& to, NavPath& path) const {
    path = {};
    return mesh_ ? mesh_->CalculatePath(from, to, path) : NavPathStatus::Invalid;
}

bool NavigationSystem::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const {
    hit = {};
    // Without a mesh the ray counts as blocked where it starts, at distance 0, so a caller does
    // not take the way for open.
    if (!mesh_) {
        hit.hit = true;
        hit.position = from;
        return true;
    }
    return mesh_->Raycast(from, to, hit);
}

std::vector<Vector3> NavigationSystem::Vertices() const { return mesh_ ? mesh_->Vertices() : std::vector<Vector3>{}; }

// Skips empty handles: Unregister leaves them in the list until the next OnAfterUpdate removes
// them.
int NavigationSystem::agentCount() const {
    int n = 0;
    for (const Ref<NavAgent>& a : agents_)
        if (a) ++n;
    return n;
}

// --- agents ------------------------------------------------------------------------------------

void NavigationSystem::Register(NavAgent& agent) {
    if (agent.registered_) return;
    agent.registered_ = true;
    agents_.emplace_back(&agent);
    // position_ is the point on the ground, the transform's position less baseOffset: a transform
    // at height 1.5 with an offset of 1 stands at 0.5. WriteTransform adds the offset back.
    agent.position_ = agent.transform().position() - Vector3{0.0f, agent.baseOffset, 0.0f};
    // Without a mesh the agent is only registered; BeforeCrowd places it once there is one.
    if (mesh_) Place(agent, agent.position_);
}

void NavigationSystem::Unregister(NavAgent& agent) {
    RemoveFromCrowd(agent);
    agent.onLink_ = false;
    agent.registered_ = false;
    // Empties the slot instead of erasing it, so the list keeps its length here and OnAfterUpdate
    // does the tidying.
    for (Ref<NavAgent>& a : agents_)
        if (a.get() == &agent) a.reset();
}

// How far round a point to look for the mesh. A radius of 0.5 gives 2 m to the sides and a radius
// of 1 gives 4 m; the height is at least 2 m. Needs mesh_, whose agent radius is the lower bound
// for r.
Vector3 NavigationSystem::PlacementExtents(const NavAgent& agent) const {
    const float r = std::max(agent.radius, mesh_->settings().agentRadius);
    return {std::max(2.0f, r * 4.0f), std::max(agent.height, 2.0f), std::max(2.0f, r * 4.0f)};
}

// Puts the agent on the mesh near the given point and gives it a fresh crowd slot, moving its
// transform there. On false the agent has no new slot, and BeforeCrowd can try again on a later
// frame.
bool NavigationSystem::Place(NavAgent& agent, const Vector3& at) {
    Vector3 snapped;
    if (!mesh_ || !mesh_->FindPoly(at, PlacementExtents(agent), &snapped)) {
        // Placing may be retried frame after frame, so the flag limits this to one message until a
        // placing succeeds.
        if (mesh_ && !agent.warnedUnplaced_) {
            agent.warnedUnplaced_ = true;
            Log::Warning("NavAgent", Str("\"", agent.gameObject()->name(), "\" is not near the navigation mesh"));
        }
        return false;
    }
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    // BeforeCrowd writes the same multiples each frame, so a change to either range has to be made
    // in both places. The separation weight is set only here.
    params.collisionQueryRange = agent.radius * 12.0f;
    params.pathOptimizationRange = agent.radius * 30.0f;
    params.separationWeight = 2.0f;
    // The old slot is given back first; otherwise the agent would take up two and the first would
    // walk on with no owner.
    RemoveFromCrowd(agent);
    agent.onLink_ = false;
    int index = crowd_->addAgent(F(snapped), &params);
    if (index < 0) {
        if (!agent.warnedUnplaced_) {
            agent.warnedUnplaced_ = true;
            Log::Error("NavAgent", Str("\"", agent.gameObject()->name(), "\": the crowd is full (", kMaxAgents, " agents)"));
        }
        return false;
    }
    agent.warnedUnplaced_ = false;
    agent.crowdIndex_ = index;
    // Read back from the crowd, which settles the agent on its own nearest point of the mesh.
    agent.position_ = V(crowd_->getAgent(index)->npos);
    agent.velocity_ = Vector3::zero();
    // No real frame has this number, so Remaining has to measure again.
    agent.remainingFrame_ = ~0ull;
    // Recorded together with the move, so that BeforeCrowd does not take this step for someone
    // else moving the object.
    agent.lastWritten_ = agent.position_ + Vector3{0.0f, agent.baseOffset, 0.0f};
    agent.transform().SetPosition(agent.lastWritten_);
    // Sends the destination that SetMesh put aside, which could not be requested before the agent
    // had a slot.
    if (agent.destinationWaitsForMesh_) {
        agent.destinationWaitsForMesh_ = false;
        agent.SetDestination(agent.destination_);
    }
    return true;
}

// Calling it twice does no harm, as the index is -1 after the first call.
void NavigationSystem::RemoveFromCrowd(NavAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

// True means the request was accepted, not that a path exists: that is known only after the crowd
// has worked on it, when AfterCrowd sets status_. Needs mesh_. The stored destination is replaced
// by its nearest point on the mesh.
bool NavigationSystem::Request(NavAgent& agent, bool continuation) {
    Vector3 target;
    dtPolyRef ref = mesh_->FindPoly(agent.destination_, PlacementExtents(agent), &target);
    if (!ref) return false;
    agent.destination_ = target;
    agent.arrived_ = false;
    agent.arrivedExactly_ = false;
    agent.remainingFrame_ = ~0ull;
    if (agent.onLink_) {
        agent.linkDestinationChanged_ = true;
        return true;
    }
    if (agent.crowdIndex_ < 0) return false;
    agent.requestOpen_ = true;
    agent.continuation_ = continuation;
    // A continuation goes on to the same destination after a link, so the earlier status stays
    // visible while the crowd searches again. A new destination has no status yet.
    if (!continuation) {
        agent.resolved_ = false;
        agent.status_ = NavPathStatus::Invalid;
    }
    crowd_->requestMoveTarget(agent.crowdIndex_, ref, F(target));
    return true;
}

// Length of the way through the polygons the agent still has to cross, pulled tight round their
// corners. Needs a valid crowd slot.
float NavigationSystem::CorridorLength(const NavAgent& agent) const {
    const dtCrowdAgent* a = crowd_->getAgent(agent.crowdIndex_);
    const dtPathCorridor& c = a->corridor;
    if (c.getPathCount() == 0) return NavAgent::kInfinity;
    float points[NavMesh::kMaxPathPolys * 3];
    int count = 0;
    mesh_->query()->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), points, nullptr, nullptr,
                                     &count, NavMesh::kMaxPathPolys);
    float length = 0.0f;
    for (int i = 1; i < count; ++i) length += dtVdist(points + (i - 1) * 3, points + i * 3);
    // A full buffer may have cut the path short, so the rest is counted as a straight line, which
    // can be less than the true way. If the last point already is the target, this adds 0.
    if (count == NavMesh::kMaxPathPolys) length += dtVdist(points + (count - 1) * 3, c.getTarget());
    return length;
}

float NavigationSystem::Remaining(const NavAgent& agent) const {
    if (!agent.isOnNavMesh() || !agent.hasDestination_) return NavAgent::kInfinity;
    if (agent.onLink_) {
        // On a link the distance has three parts: 1 m to its start, 3 m across and 6 m beyond it
        // make 10. Once at the start, the first part is 0 and the second shrinks as the agent
        // crosses.
        float toStart = agent.linkAtStart_ ? 0.0f : Vector3::Distance(agent.position_, agent.linkStart_);
        float across = agent.linkAtStart_ ? Vector3::Distance(agent.position_, agent.linkEnd_)
                                          : Vector3::Distance(agent.linkStart_, agent.linkEnd_);
        return toStart + across + agent.restAfterLink_;
    }
    // On arrival AfterCrowd replaced the move target with a zero velocity, so the distance is
    // measured to the end point saved then.
    if (agent.arrived_) return agent.arrivedExactly_ ? 0.0f : Vector3::Distance(agent.position_, agent.pathEnd_);
    if (!agent.resolved_) return NavAgent::kInfinity;
    const uint64_t frame = world_.time().frameCount();
    // Measuring the path is costly, so it is done once a frame and shared by all callers. Code
    // that moves or redirects the agent sets remainingFrame_ to ~0 to force a new measurement.
    if (agent.remainingFrame_ != frame) {
        float d = CorridorLength(agent);
        // Within the tolerance the answer is exactly 0, so callers may compare with zero.
        agent.remaining_ = d <= NavAgent::kArrivalTolerance ? 0.0f : d;
        agent.remainingFrame_ = frame;
    }
    return agent.remaining_;
}

// --- off-mesh links ----------------------------------------------------------------------------
//
// dtCrowd crosses a link on its own with a fixed-time slide the game cannot hold. The game needs
// the agent to wait on the link while it plays a leap or vault, so the agent leaves the crowd as
// it reaches the link start (exactly where the crowd would begin the slide), and rejoins it at the
// far end when the crossing is complete: by itself, or when the game says so.

void NavigationSystem::StartLink(NavAgent& agent, unsigned int linkRef, bool byCrowd) {
    const dtCrowdAgent* a = crowd_->getAgent(agent.crowdIndex_);
    const dtPathCorridor& c = a->corridor;
    const dtPolyRef* path = c.getPath();
    const int n = c.getPathCount();
    // Looks for the link in the agent's path, because the polygon before it tells from which side
    // the agent enters. For a path of 12, 40, 41 and link 40, at is 1 and prev is 12. If the link
    // comes first or is absent, prev is 0.
    int at = 0;
    while (at < n && path[at] != linkRef) ++at;
    dtPolyRef prev = at > 0 && at < n ? path[at - 1] : 0;
    float start[3], end[3];
    const dtOffMeshConnection* con = mesh_->detour()->getOffMeshConnectionByRef(linkRef);
    // Leaves before any agent state has changed, so the agent simply stays in the crowd.
    if (!con) return;
    if (prev == 0 || dtStatusFailed(mesh_->detour()->getOffMeshConnectionPolyEndPoints(prev, linkRef, start, end))) {
        // Which way round: the end nearer to the agent is where it starts.
        bool forward = dtVdist2DSqr(a->npos, &con->pos[0]) <= dtVdist2DSqr(a->npos, &con->pos[3]);
        dtVcopy(start, &con->pos[forward ? 0 : 3]);
        dtVcopy(end, &con->pos[forward ? 3 : 0]);
    }
    agent.restAfterLink_ = 0.0f;
    // Measures the way from the link's far end through the polygons after it, while the corridor
    // still exists. Remaining adds it to the crossing. If the link is the last polygon, the rest
    // stays 0.
    if (at + 1 < n) {
        float points[NavMesh::kMaxPathPolys * 3];
        int count = 0;
        mesh_->query()->findStraightPath(end, c.getTarget(), path + at + 1, n - at - 1, points, nullptr, nullptr, &count,
                                         NavMesh::kMaxPathPolys);
        for (int i = 1; i < count; ++i) agent.restAfterLink_ += dtVdist(points + (i - 1) * 3, points + i * 3);
    }
    agent.linkStart_ = V(start);
    agent.linkEnd_ = V(end);
    agent.linkAtStart_ = false;
    agent.linkByCrowd_ = byCrowd;
    agent.linkDestinationChanged_ = false;
    agent.link_.reset();
    // userId is one-based, so 1 means the first link in links_. Other values leave link_ empty,
    // and the crossing works without it.
    if (con->userId >= 1 && con->userId <= links_.size()) agent.link_ = links_[con->userId - 1];
    agent.onLink_ = true;
    // Comes last because a, c and path all point into the crowd's record of this agent, which
    // removal gives up.
    if (!byCrowd) RemoveFromCrowd(agent);
}

// Ends a crossing by putting the agent back into the crowd at the link's far end. False when it is
// on no link, when the crowd leads the crossing, or when it could not be placed.
bool NavigationSystem::FinishLink(NavAgent& agent) {
    if (!agent.onLink_) return false;
    if (agent.linkByCrowd_) return false;  // the crowd ends its own slide
    const Vector3 end = agent.linkEnd_;
    agent.onLink_ = false;
    if (!Place(agent, end)) return false;
    // The new slot knows no target, so the destination has to be requested again. If it is still
    // the one from before the link, the request is a continuation; if it changed during the
    // crossing, it counts as new. An agent that had arrived and got no new destination stays put.
    if (agent.hasDestination_ && (!agent.arrived_ || agent.linkDestinationChanged_)) {
        const bool fresh = agent.linkDestinationChanged_;
        agent.linkDestinationChanged_ = false;
        Request(agent, !fresh);
    }
    return true;
}

void NavigationSystem::MoveOnLink(NavAgent& agent, float dt) {
    if (agent.linkByCrowd_) return;
    // At speed 3 and a frame of 0.02 s this is 0.06 m. A stopped agent gets 0 and so stays where
    // it is on the link.
    const float step = agent.stopped_ ? 0.0f : agent.speed * dt;
    Vector3 before = agent.position_;
    // First walk to the link's exact start, then cross. Without autoTraverseOffMeshLink the agent
    // waits at the start until FinishLink is called for it.
    if (!agent.linkAtStart_) {
        agent.position_ = Vector3::MoveTowards(agent.position_, agent.linkStart_, step);
        agent.linkAtStart_ = Vector3::Distance(agent.position_, agent.linkStart_) < 1e-3f;
    } else if (agent.autoTraverseOffMeshLink) {
        agent.position_ = Vector3::MoveTowards(agent.position_, agent.linkEnd_, step);
        if (Vector3::Distance(agent.position_, agent.linkEnd_) < 1e-3f) {
            FinishLink(agent);
            // FinishLink has given the agent a new position and velocity; going on would overwrite
            // the velocity with one worked out from the old position.
            return;
        }
    }
    agent.velocity_ = dt > 0.0f ? (agent.position_ - before) / dt : Vector3::zero();
}

// --- the frame ---------------------------------------------------------------------------------

void NavigationSystem::BeforeCrowd(NavAgent& agent, float dt) {
    // Someone else moved the transform (a warp by assignment, an animation taking the body's
    // place): the agent goes where the object now is.
    const Vector3 now = agent.transform().position();
    // lastWritten_ is where this system last left the object, so a difference above the small
    // tolerance means other code moved it.
    if (!Vector3::Approximately(now, agent.lastWritten_, 1e-4f)) {
        // Recorded before the warp, so that one outside move is handled once even if the warp does
        // not succeed.
        agent.lastWritten_ = now;
        agent.Warp(now - Vector3{0.0f, agent.baseOffset, 0.0f});
    }
    if (!agent.isOnNavMesh()) {
        if (!Place(agent, now - Vector3{0.0f, agent.baseOffset, 0.0f})) return;
    }
    if (agent.onLink_) {
        MoveOnLink(agent, dt);
        return;
    }
    dtCrowdAgent* a = crowd_->getEditableAgent(agent.crowdIndex_);

    // Stopping distance and braking are ours: the crowd only slows down inside twice the radius of
    // the end and has no stopping distance, so the speed limit follows the braking curve instead.
    float maxSpeed = agent.stopped_ ? 0.0f : std::max(0.0f, agent.speed);
    // Braking needs a known path and a valid target; until then the agent runs at its full speed
    // limit.
    if (agent.autoBraking && agent.resolved_ && !agent.arrived_ && a->targetState == DT_CROWDAGENT_TARGET_VALID &&
        agent.acceleration > 0.0f) {
        const float v = dtVlen(a->vel);
        // Distance needed to stop, v * v / 2a: at speed 3 with acceleration 9 it is 9 / 18 = 0.5
        // m.
        const float brake = v * v / (2.0f * agent.acceleration);
        // A cheap test before the costly one: the straight line is no longer than the path, so a
        // far target needs no path measurement. The extra metre starts the braking curve a little
        // early.
        if (dtVdist(a->npos, a->corridor.getTarget()) < agent.stoppingDistance + brake + 1.0f) {
            float left = std::max(0.0f, Remaining(agent) - agent.stoppingDistance);
            // The highest speed from which the agent can still stop in the distance left: 0.5 m at
            // acceleration 9 allows 3. The added 0.05 keeps it creeping over the last bit, where
            // the curve alone would fall to 0 before the end.
            maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * agent.acceleration * left) + 0.05f);
        }
    }
    dtCrowdAgentParams p = a->params;
    p.radius = agent.radius;
    p.height = agent.height;
    p.maxAcceleration = std::max(0.0f, agent.acceleration);
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = agent.radius * 12.0f;
    p.pathOptimizationRange = agent.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS;
    if (agent.obstacleAvoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // p starts as a copy of the agent's record, so their padding agrees and only a changed field differs.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (std::memcmp(&p, &a->params, sizeof p) != 0) crowd_->updateAgentParameters(agent.crowdIndex_, &p);

    // Take the agent off the crowd where the crowd would start its own link slide.
    if (meshHasLinks_) {
        // A crowd agent that is not walking, or has no settled target, has no reliable corners to
        // look at.
        if (a->state == DT_CROWDAGENT_STATE_WALKING && a->targetState == DT_CROWDAGENT_TARGET_VALID) {
            float verts[DT_CROWDAGENT_MAX_CORNERS * 3];
            unsigned char flags[DT_CROWDAGENT_MAX_CORNERS];
            dtPolyRef polys[DT_CROWDAGENT_MAX_CORNERS];
            int n = a->corridor.findCorners(verts, flags, polys, DT_CROWDAGENT_MAX_CORNERS, mesh_->query(),
                                            crowd_->getFilter(0));
            // Detour cuts the corner list off after the first link, so a link can only be the last
            // corner.
            if (n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) {
                const float r = LinkTriggerRadius(a->params.radius);
                // Compared as squares to avoid the root: a radius of 0.5 triggers within 1.125 m,
                // measured on the ground plane. From here on the agent has no crowd slot and
                // MoveOnLink moves it.
                if (dtVdist2DSqr(a->npos, verts + (n - 1) * 3) < r * r) StartLink(agent, polys[n - 1], false);
            }
        }
    }
}

void NavigationSystem::AfterCrowd(NavAgent& agent, float dt) {
    if (agent.crowdIndex_ < 0) {
        // An agent crossing outside the crowd was already moved by MoveOnLink, so only its
        // transform is left to write. An agent that is neither placed nor on a link is left alone.
        if (agent.onLink_) WriteTransform(agent, dt);
        return;
    }
    dtCrowdAgent* a = crowd_->getEditableAgent(agent.crowdIndex_);
    agent.position_ = V(a->npos);
    agent.velocity_ = V(a->vel);

    if (a->state == DT_CROWDAGENT_STATE_OFFMESH) {
        // The crowd began a slide itself (its corridor changed inside the update); it will end it.
        if (!agent.onLink_) {
            agent.onLink_ = true;
            agent.linkByCrowd_ = true;
            agent.linkAtStart_ = true;
            agent.linkStart_ = agent.position_;
            // The crowd moves the corridor over to the far side as its slide begins, so the
            // corridor's position is already the link's end.
            agent.linkEnd_ = V(a->corridor.getPos());
            agent.restAfterLink_ = 0.0f;
            agent.link_.reset();
        }
        WriteTransform(agent, dt);
        return;
    }
    // The crowd's state is no longer off-mesh, so its slide is over. The agent kept its slot
    // throughout and needs no placing.
    if (agent.onLink_ && agent.linkByCrowd_) agent.onLink_ = false;

    // The crowd has stopped searching, with or without a path, so the request is closed. On
    // failure the earlier status is dropped too, even for a continuation.
    if (agent.requestOpen_ && !CrowdPending(*a)) {
        agent.requestOpen_ = false;
        agent.continuation_ = false;
        if (a->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            agent.resolved_ = false;
            agent.status_ = NavPathStatus::Invalid;
        }
    }
    if (a->targetState == DT_CROWDAGENT_TARGET_VALID && !(agent.requestOpen_ && !agent.continuation_)) {
        // A corridor that ends on the target's own polygon is Complete; one that ends elsewhere
        // leads only part of the way.
        agent.resolved_ = true;
        // dtCrowd's own partial flag is not kept up to date by its path queue; the corridor is.
        agent.status_ = a->corridor.getLastPoly() == a->targetRef ? NavPathStatus::Complete : NavPathStatus::Partial;
    }
    if (agent.resolved_ && !agent.arrived_ && a->targetState == DT_CROWDAGENT_TARGET_VALID && !agent.requestOpen_) {
        // BeforeCrowd may have measured this frame already, before the crowd moved the agent, so
        // the stored value is discarded.
        agent.remainingFrame_ = ~0ull;
        const float left = Remaining(agent);
        // With a stopping distance of 2 the agent has arrived at 1.9 m, but not exactly, so
        // Remaining goes on giving a real distance. With a stopping distance of 0 the tolerance
        // decides both.
        if (left <= std::max(agent.stoppingDistance, NavAgent::kArrivalTolerance)) {
            agent.arrived_ = true;
            agent.arrivedExactly_ = left <= NavAgent::kArrivalTolerance;
            agent.pathEnd_ = V(a->corridor.getTarget());
            const float zero[3] = {0, 0, 0};
            // Takes the target away so that the crowd stops steering towards it. pathEnd_ is saved
            // before this for Remaining.
            crowd_->requestMoveVelocity(agent.crowdIndex_, zero);
        }
    }
    WriteTransform(agent, dt);
}

void NavigationSystem::WriteTransform(NavAgent& agent, float dt) {
    Transform& t = agent.transform();
    agent.lastWritten_ = agent.position_ + Vector3{0.0f, agent.baseOffset, 0.0f};
    if (agent.updateRotation) {
        Vector3 flat{agent.velocity_.x, 0.0f, agent.velocity_.z};
        // This is speed squared, so the agent turns only above 0.1 m/s; at lower speeds the
        // direction is mostly noise and the facing would jitter.
        if (flat.sqrMagnitude() > 0.01f) {
            Quaternion want = Quaternion::LookRotation(flat);
            t.SetPositionAndRotation(agent.lastWritten_, Quaternion::RotateTowards(t.rotation(), want, agent.angularSpeed * dt));
            // Read back because the transform may return a slightly different position than was
            // set, and BeforeCrowd compares with what it returns.
            agent.lastWritten_ = t.position();
            return;
        }
    }
    t.SetPosition(agent.lastWritten_);
    agent.lastWritten_ = t.position();
}

void NavigationSystem::OnAfterUpdate(World& world) {
    // Handles of destroyed agents drop out.
    std::erase_if(agents_, [](const Ref<NavAgent>& a) { return !a; });
    // Without a mesh, agents stay registered and wait.
    if (!mesh_ || !crowd_) return;
    const float dt = world.time().deltaTime();
    if (dt <= 0.0f) return;  // paused: nothing moves, requests wait
    // Works on a copy because calls made in the loops can register agents and so change agents_
    // while it is being walked.
    const std::vector<Ref<NavAgent>> agents = agents_;
    for (const Ref<NavAgent>& a : agents)
        if (NavAgent* agent = a.get()) BeforeCrowd(*agent, dt);
    // One update between the two passes: each agent's settings are in place before any agent
    // moves, and results are read only after all have moved.
    crowd_->update(dt, nullptr);
    for (const Ref<NavAgent>& a : agents)
        if (NavAgent* agent = a.get()) AfterCrowd(*agent, dt);
}

}  // namespace rv
