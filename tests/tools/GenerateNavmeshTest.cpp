// The navigation meshes shipped with the content are built by a tool that knows only the engine's
// kinds. The game gathers its geometry from the level with every kind in place, and loads a shipped
// mesh only when that geometry's key matches; each level here is built as the game builds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/BuildPaths.h"
#include "platform/nav/NavColliderReaders.h"
#include "platform/nav/NavGeometryGatherer.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshConfig.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

TEST(GenerateNavmesh, EachShippedMeshIsTheOneTheGameGathersFromItsLevel) {
    NavColliderReaders::Install();
    for (const char* level : {"City/City", "Battle/Map1", "Battle/MapZombie2"}) {
        SCOPED_TRACE(level);
        Resources resources({std::string(RAVOZI_SOURCE_DIR) + "/content", RAVOZI_GENERATED_DIR});
        World world;
        world.SetResources(&resources);
        resources.LoadTemplate(level)->Instantiate(world);
        NavMeshConfig* config = world.FindObjectOfType<NavMeshConfig>();
        ASSERT_NE(config, nullptr);
        const uint64_t key = NavMeshCache::Key(NavGeometryGatherer::Gather(world, config->LayerMask()), config->Settings());
        std::string error;
        std::unique_ptr<NavMesh> mesh =
            NavMeshCache::ReadFile(std::string(RAVOZI_GENERATED_DIR) + "/" + config->shippedMesh, key, error);
        EXPECT_NE(mesh, nullptr) << error;
    }
}

}  // namespace
}  // namespace rv
