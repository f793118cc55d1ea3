// The shipped preview scene loads the city the build generated, by its template path, with every
// level-wide group and marker the level code finds by name.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

TEST(CityPreviewScene, LoadsTheGeneratedCityWithItsNamedObjects) {
    Resources resources(Resources::DefaultRoots());
    World world;
    world.SetResources(&resources);
    auto* scenes = world.AddSystem<SceneManager>(world, resources);
    ASSERT_NO_THROW(scenes->LoadSceneNow("CityPreview"));
    for (const char* name : {"Street", "Buildings", "Misc", "PlayerUnitsMain", "PlayerUnits", "HammerSpawnDefault",
                             "MenuObjects", "StartMenuCamera_Dummy", "MenuCamera_Dummy", "EndMenuCamera_Dummy",
                             "MissionSelectCamera_Dummy", "HelpCamera_Dummy", "SettingsCamera_Dummy",
                             "CreditsCamera_Dummy", "AchievementsCamera_Dummy", "NavMesh"})
        EXPECT_NE(world.Find(name), nullptr) << name;
    for (const char* sun : {"SunLight", "SunLight (1)"}) {
        SceneObject* o = world.Find(sun);
        ASSERT_NE(o, nullptr) << sun;
        EXPECT_NE(o->GetComponent<Light>(), nullptr) << sun;
    }
    SceneObject* sky = world.Find("Skybox_Prefab");
    ASSERT_NE(sky, nullptr);
    EXPECT_NE(sky->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Camera>(), nullptr);
    // The facade pictures the buildings name were generated beside the template.
    const MeshRenderer* building = world.Find("Buildings")->transform().GetChild(0)->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(building, nullptr);
    EXPECT_TRUE(resources.Resolve(building->texture)) << building->texture;
    EXPECT_GT(world.FindObjectsOfType<MeshRenderer>().size(), 3000u);
}

}  // namespace
}  // namespace rv
