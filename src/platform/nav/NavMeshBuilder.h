#pragma once
// Builds a tiled navigation mesh (Recast voxelisation, Detour tiles) from a triangle soup of
// static walkable geometry and its off-mesh links. Large maps report progress tile by tile.
#include <functional>
#include <memory>
#include <string>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSettings.h"

namespace rv {

class NavMeshBuilder {
public:
    // Called after each tile with the fraction done (0..1].
    using Progress = std::function<void(float fraction, int tilesDone, int tilesTotal)>;

    void SetProgress(Progress progress) { progress_ = std::move(progress); }
    // Null on failure, with the reason in error().
    std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavMeshSettings& settings);
    const std::string& error() const { return error_; }

    // Empty when the settings can build a mesh, otherwise what is wrong with them.
    static std::string CheckSettings(const NavMeshSettings& settings);

private:
    Progress progress_;
    std::string error_;
};

}  // namespace rv
