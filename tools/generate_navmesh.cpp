// Build-time generator of shipped navigation meshes: builds the template (the city level) into an
// empty world, gathers its walkable geometry as the game does at scene load and writes the mesh,
// keyed by that geometry, where its NavMeshConfig says ("shippedMesh", below the output content
// folder). The game loads it instead of building the mesh at start-up.
// Usage: generate_navmesh <content folder> <generated content folder> <template>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "app/GameAssembly.h"
#include "platform/core/Log.h"
#include "platform/nav/NavColliderReaders.h"
#include "platform/nav/NavGeometryGatherer.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshConfig.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: generate_navmesh <content folder> <generated content folder> <template>\n");
        return 2;
    }
    rv::Log::SetConsole(false);
    // The city places components of every layer; the mesh is built from the world the game would have.
    rv::GameAssembly::Register();
    const std::filesystem::path generated = argv[2];
    try {
        rv::Resources resources({argv[1], argv[2]});
        rv::World world;
        world.SetResources(&resources);
        resources.LoadTemplate(argv[3])->Instantiate(world);
        rv::NavMeshConfig* config = world.FindObjectOfType<rv::NavMeshConfig>();
        if (!config || config->shippedMesh.empty()) {
            std::fprintf(stderr, "generate_navmesh: %s has no NavMeshConfig with a shippedMesh\n", argv[3]);
            return 1;
        }
        if (!rv::Resources::IsSafePath(config->shippedMesh)) {
            std::fprintf(stderr, "generate_navmesh: shippedMesh \"%s\" is not a content path\n", config->shippedMesh.c_str());
            return 1;
        }
        rv::NavColliderReaders::Install();
        rv::NavGeometry geometry = rv::NavGeometryGatherer::Gather(world, config->LayerMask());
        rv::NavMeshBuilder builder;
        std::unique_ptr<rv::NavMesh> mesh = builder.Build(geometry, config->Settings());
        if (!mesh) {
            std::fprintf(stderr, "generate_navmesh: %s: %s\n", argv[3], builder.error().c_str());
            return 1;
        }
        const std::filesystem::path out = generated / config->shippedMesh;
        std::error_code ec;
        std::filesystem::create_directories(out.parent_path(), ec);
        std::string error;
        if (!rv::NavMeshCache::WriteFile(out.string(), rv::NavMeshCache::Key(geometry, config->Settings()), *mesh, error)) {
            std::fprintf(stderr, "generate_navmesh: %s\n", error.c_str());
            return 1;
        }
        std::printf("generate_navmesh: %s: %d tiles, %d polygons, %d islands\n", config->shippedMesh.c_str(),
                    mesh->tileCount(), mesh->polygonCount(), mesh->islandCount());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generate_navmesh: %s\n", e.what());
        return 1;
    }
    return 0;
}
