#pragma once
// The navigation facility of a world: the scene's mesh (built at scene load from its static
// walkable geometry, or loaded from the on-disk cache), the queries on it, and the crowd that
// moves every NavAgent once per frame after all Updates.
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/scene/Ref.h"
#include "platform/scene/WorldSystem.h"

class dtCrowd;

namespace rv {

class NavAgent;
class NavGeometry;
class OffMeshLink;
class World;

class NavigationSystem : public WorldSystem {
public:
    static constexpr int kMaxAgents = 512;

    // `cacheFolder` keeps built meshes between runs; empty turns the cache off.
    explicit NavigationSystem(World& world, std::string cacheFolder = {});
    ~NavigationSystem() override;

    void SetCacheFolder(std::string folder) { cacheFolder_ = std::move(folder); }
    const std::string& cacheFolder() const { return cacheFolder_; }
    void SetBuildProgress(NavMeshBuilder::Progress progress) { progress_ = std::move(progress); }

    // Where the current mesh came from.
    enum class MeshSource { None, Shipped, Cache, Built };

    // Makes the mesh of `geometry` current: the shipped one (a content path, when it was built for
    // this geometry), else the cached one, else a new build. `links` are the link components
    // behind the geometry's links, in id order. False (the old mesh stays) on failure, with the
    // reason in lastError().
    bool Build(const NavGeometry& geometry, const NavMeshSettings& settings, const std::vector<OffMeshLink*>& links = {},
               const std::string& shippedMesh = {});
    // Gathers the world's geometry as its NavMeshConfig says and builds. False without a config.
    bool BuildForScene();
    void SetMesh(std::unique_ptr<NavMesh> mesh);
    void ClearMesh();
    NavMesh* mesh() const { return mesh_.get(); }
    bool lastBuildFromCache() const { return lastSource_ == MeshSource::Cache; }
    MeshSource lastSource() const { return lastSource_; }
    const std::string& lastError() const { return lastError_; }

    // Queries on the current mesh; each answers "nothing found" without one.
    bool SamplePosition(const Vector3& position, float maxDistance, NavMeshHit& hit) const;
    NavPathStatus CalculatePath(const Vector3& from, const Vector3& to, NavPath& path) const;
    bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const;
    std::vector<Vector3> Vertices() const;

    int agentCount() const;

    void OnAfterUpdate(World& world) override;
    void OnSceneUnloading(World& world, const std::string& scene) override;
    void OnSceneLoaded(World& world, const std::string& scene) override;

private:
    friend class NavAgent;
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    bool Place(NavAgent& agent, const Vector3& at);
    void RemoveFromCrowd(NavAgent& agent);
    bool Request(NavAgent& agent, bool continuation);
    float Remaining(const NavAgent& agent) const;
    float CorridorLength(const NavAgent& agent) const;
    void StartLink(NavAgent& agent, unsigned int linkRef, bool byCrowd);
    bool FinishLink(NavAgent& agent);
    void BeforeCrowd(NavAgent& agent, float dt);
    void AfterCrowd(NavAgent& agent, float dt);
    void MoveOnLink(NavAgent& agent, float dt);
    void WriteTransform(NavAgent& agent, float dt);
    void ResetCrowd();
    std::unique_ptr<NavMesh> LoadShipped(const std::string& contentPath, uint64_t key) const;
    Vector3 PlacementExtents(const NavAgent& agent) const;

    World& world_;
    std::string cacheFolder_;
    NavMeshBuilder::Progress progress_;
    std::unique_ptr<NavMesh> mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<Ref<NavAgent>> agents_;
    std::vector<Ref<OffMeshLink>> links_;  // by link id - 1
    bool meshHasLinks_ = false;
    MeshSource lastSource_ = MeshSource::None;
    std::string lastError_;
};

}  // namespace rv
