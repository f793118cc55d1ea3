// Build-time generator of shipped navigation meshes: builds the template (the city level, a battle
// map) into an empty world, gathers its walkable geometry as the game does at scene load and writes
// the mesh, keyed by that geometry, where its NavMeshConfig says ("shippedMesh", below the output
// content folder). The game loads it instead of building the mesh at start-up.
// Only the engine's colliders, the mesh config and the off-mesh links shape that geometry, so the
// tool knows only those kinds and drops every other component from the template before building
// it: the mesh is the one the game would gather, and editing game code does not rerun this.
// Usage: generate_navmesh <content folder> <generated content folder> <template>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/GameLayers.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/nav/NavColliderReaders.h"
#include "platform/nav/NavGeometryGatherer.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateParser.h"
#include "platform/scene/World.h"

namespace rv {
void RegisterComponentKind_BoxCollider(ComponentRegistry&);
void RegisterComponentKind_CapsuleCollider(ComponentRegistry&);
void RegisterComponentKind_SphereCollider(ComponentRegistry&);
void RegisterComponentKind_MeshCollider(ComponentRegistry&);
void RegisterComponentKind_NavMeshConfig(ComponentRegistry&);
void RegisterComponentKind_OffMeshLink(ComponentRegistry&);
}  // namespace rv

namespace {

void RegisterNavigationKinds() {
    rv::ComponentRegistry& components = rv::ComponentRegistry::Global();
    rv::RegisterComponentKind_BoxCollider(components);
    rv::RegisterComponentKind_CapsuleCollider(components);
    rv::RegisterComponentKind_SphereCollider(components);
    rv::RegisterComponentKind_MeshCollider(components);
    rv::RegisterComponentKind_NavMeshConfig(components);
    rv::RegisterComponentKind_OffMeshLink(components);
}

// Drops, in the node and below, the components of kinds the tool does not know. Objects, their
// layers and their order stay, so the gathered geometry is the game's.
void KeepNavigationComponents(nlohmann::json& node) {
    if (!node.is_object()) return;
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        nlohmann::json kept = nlohmann::json::array();
        for (nlohmann::json& c : *components) {
            auto type = c.is_object() ? c.find("type") : c.end();
            bool known = type != c.end() && type->is_string() && rv::ComponentRegistry::Global().Find(type->get<std::string>());
            if (known || type == c.end() || !type->is_string()) kept.push_back(std::move(c));  // malformed: the parser says why
        }
        *components = std::move(kept);
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (nlohmann::json& child : *children) KeepNavigationComponents(child);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: generate_navmesh <content folder> <generated content folder> <template>\n");
        return 2;
    }
    rv::Log::SetConsole(false);
    rv::GameLayers::Apply();  // the templates name the game's layers
    RegisterNavigationKinds();
    const std::filesystem::path generated = argv[2];
    try {
        rv::Resources resources({argv[1], argv[2]});
        const std::string file = rv::TemplateParser::TemplateFileFor(argv[3]);
        std::optional<std::string> text = resources.ReadText(file);
        if (!text) {
            std::fprintf(stderr, "generate_navmesh: %s not found\n", file.c_str());
            return 1;
        }
        nlohmann::json root = rv::JsonText::Parse(*text, file);
        KeepNavigationComponents(root);
        rv::World world;
        world.SetResources(&resources);
        rv::TemplateParser(resources).ParseTemplateText(root.dump(), file, argv[3])->Instantiate(world);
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
