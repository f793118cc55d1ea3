// A scene's mesh comes from its static colliders on the configured layers, at scene load, and
// from the cache the second time.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshConfig.h"
#include "platform/nav/NavWorldFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Layers.h"

namespace rv::navtest {
namespace {

SceneObject* Box(World& w, const char* name, const Vector3& at, const Vector3& size, int layer) {
    SceneObject* o = w.CreateObject(name);
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
}

TEST(NavSceneBuild, StaticCollidersOnTheLayersBecomeTheMesh) {
    const auto cache = std::filesystem::temp_directory_path() / "ravozi-navscene-cache";
    std::filesystem::remove_all(cache);
    for (int visit = 0; visit < 2; ++visit) {
        NavWorld w;
        w.nav->SetCacheFolder(cache.string());
        SceneObject* config = w.world.CreateObject("Navigation");
        config->AddComponent<NavMeshConfig>()->layers = {"Default"};
        Box(w.world, "Ground", {0, -0.5f, 0}, {40, 1, 40}, Layers::Default);
        Box(w.world, "Wall", {-5, 1.5f, 0}, {30, 3, 0.5f}, Layers::Default);
        // Not walkable geometry: another layer, a trigger, a body that moves.
        Box(w.world, "Decor", {12, 1.5f, 0}, {4, 3, 0.5f}, Layers::Water);
        Box(w.world, "Zone", {14.5f, 1.5f, 0}, {1, 3, 0.5f}, Layers::Default)->GetComponent<BoxCollider>()->isTrigger = true;
        Box(w.world, "Crate", {17.5f, 1.5f, 0}, {5, 3, 0.5f}, Layers::Default)->AddComponent<Rigidbody>();
        w.nav->OnSceneLoaded(w.world, "Test");
        ASSERT_NE(w.nav->mesh(), nullptr) << w.nav->lastError();
        EXPECT_EQ(w.nav->lastBuildFromCache(), visit == 1);
        NavMeshHit hit;
        EXPECT_TRUE(w.nav->Raycast({0, 0, -3}, {0, 0, 3}, hit));    // the wall
        EXPECT_FALSE(w.nav->Raycast({15, 0, -3}, {15, 0, 3}, hit));  // decor, trigger and body let it through
    }
    std::filesystem::remove_all(cache);
}

TEST(NavSceneBuild, ASceneWithoutGeometrySaysSo) {
    NavWorld w;
    w.world.CreateObject("Navigation")->AddComponent<NavMeshConfig>();
    LogCapture log;
    w.nav->OnSceneLoaded(w.world, "Empty");
    EXPECT_EQ(w.nav->mesh(), nullptr);
    EXPECT_TRUE(log.Contains("Scene \"Empty\" has no navigation mesh: no static walkable geometry"));
}

}  // namespace
}  // namespace rv::navtest
