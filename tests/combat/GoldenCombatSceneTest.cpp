// An offscreen picture of a fight: the hero and his enemies from primitives, rifle tracers in
// flight, a rocket with its smoke trail and an explosion. Written as CombatScreenshot.png beside
// the build's generated folder for a look; the checks below ask only for what must be seen.
#include <gtest/gtest.h>

#include "../golden/GLTestHost.h"
#include "app/GameStatics.h"
#include "characters/CharacterManager.h"
#include "combat/AreaDamageManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/PoolManager.h"
#include "core/TextLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Resources.h"
#include "support/FrameRunner.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {
namespace {

// The colour checks at the end of the test compare absolute counts out of 480 x 270 = 129600
// pixels, so another picture size needs other limits.
constexpr int kWidth = 480, kHeight = 270;

class GoldenCombatScene : public ::testing::Test {
protected:
    // gtest calls this even after a failed ASSERT has left the test body early, so the reset of
    // the game's statics does not depend on the test reaching its end.
    void TearDown() override {
        GameStatics::ResetToDefaults();
    }

    SceneObject* Shape(World& w, const char* name, const char* mesh, Vector3 pos, Vector3 scale, Color color, bool solid) {
        SceneObject* o = w.CreateObject(name);
        o->transform().SetPosition(pos);
        o->transform().SetLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->color = color;
        if (solid) o->AddComponent<BoxCollider>();
        return o;
    }
    // A template that fails to load is reported with its path and gives null, without stopping the
    // test, so the remaining fighters are still placed. The yaw is in degrees about the vertical
    // axis: 0 for the hero, and values around 180 turn the enemies back towards him.
    SceneObject* Place(World& w, const std::string& path, Vector3 pos, float yaw) {
        SceneObject* o = Loader::LoadTemplate(w, path);
        EXPECT_NE(o, nullptr) << path;
        if (o) o->transform().SetPositionAndRotation(pos, Quaternion::Euler(0, yaw, 0));
        return o;
    }

    // The loaders are given only the world, so the resources have to be attached to it before the
    // shared text and the first template are read.
    void BuildScene(World& w) {
        w.SetResources(&resources);
        w.AddSystem<PhysicsWorld>();
        // A new dictionary drops whatever an earlier test left in the shared table before
        // Shared.txt is read into it.
        Data::Shared = std::make_shared<Dictionary>();
        if (auto t = Loader::LoadTextFile(w, "Data/Shared.txt")) TextLoader::LoadText(*t, *Data::Shared, "Shared.txt");
        w.CreateObject("RenderSettings")->AddComponent<RenderSettings>();
        SceneObject* sun = w.CreateObject("Sun");
        sun->transform().SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        PoolManager::Initialize(w);
        ProjectileManager::Initialize(w);
        ImpactManager::Initialize(w);
        ExplosionManager::Initialize(w);
        AreaDamageManager::Initialize(w);

        Shape(w, "Street", "cube", {0, -0.5f, 10}, {40, 1, 80}, Color(0.36f, 0.36f, 0.38f), true);
        Shape(w, "Pavement", "cube", {-9, -0.4f, 10}, {4, 1, 80}, Color(0.6f, 0.58f, 0.55f), false);
        Shape(w, "Block A", "cube", {-14, 6, 24}, {8, 12, 10}, Color(0.72f, 0.62f, 0.5f), true);
        Shape(w, "Block B", "cube", {14, 8, 30}, {8, 16, 12}, Color(0.55f, 0.6f, 0.7f), true);
        Shape(w, "Block C", "cube", {0, 5, 44}, {16, 10, 6}, Color(0.65f, 0.55f, 0.55f), true);

        hero = Place(w, "Ravozi/Ravozi_Prefab", {0.5f, 0, 0}, 0);
        Place(w, "Enemies/EnemySoldier_Prefab", {-2.5f, 0, 9}, 180);
        Place(w, "Enemies/EnemySwat_Prefab", {1.0f, 0, 11}, 190);
        Place(w, "Enemies/EnemyArmored_Prefab", {4.5f, 0, 9.5f}, 170);
        Place(w, "Enemies/EnemyJuggernaut_Prefab", {-5.5f, 0, 16}, 160);

        SceneObject* camera = w.CreateObject("Camera");
        camera->transform().SetPosition({2.2f, 2.3f, -4.0f});
        camera->transform().LookAt({0, 1.4f, 10});
        camera->AddComponent<Camera>()->fieldOfView = 55.0f;
        // The objects were placed by writing their transforms; this passes those positions on to
        // the physics world before the first frame runs.
        w.GetSystem<PhysicsWorld>()->SyncTransforms();
    }

    // Needs the hero from BuildScene, since the muzzle is taken 0.4 in front of his right hand.
    void StartFight(World& w) {
        Vector3 muzzle = hero->transform().FindDeep("Ravozi R Hand")->position() + Vector3(0, 0, 0.4f);
        if (Loader::FindTemplate(w, "Effects/RifleMuzzleFlash_Prefab")) Loader::LoadTemplate(w, "Effects/RifleMuzzleFlash_Prefab")->transform().SetPosition(muzzle);
        HitData none;
        // The targets step to the right and away, from (-2.5, 1.3, 9) for k = 0 to (4.4, 1.3, 12)
        // for k = 3. Each shot also starts 2 * k along its own line, at 0, 2, 4 and 6, so the
        // tracers show at different depths instead of in one row.
        for (int k = 0; k < 4; ++k) {
            Vector3 aim = Vector3(-2.5f + 2.3f * k, 1.3f, 9 + k) - muzzle;
            ProjectileManager::AddProjectile("DefaultBullet", muzzle + aim.normalized() * (2.0f * k), aim.normalized(), none, true);
        }
        ProjectileManager::AddProjectile("RpgRocket", muzzle + Vector3(0.5f, 0.6f, 0), Vector3(0.25f, 0.05f, 1).normalized(), none, true);
        ExplosionManager::AddExplosion("Default", {6.0f, 0.6f, 12});
    }

    // BuildScene hands the world a pointer to this. As a fixture member it outlives the host and
    // its world, which are local to the test body.
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)}};
    SceneObject* hero = nullptr;
};

TEST_F(GoldenCombatScene, ShowsTheFightersTracersARocketTrailAndAnExplosion) {
    GLTestHost host(kWidth, kHeight);
    ASSERT_TRUE(host.ok()) << host.error();
    World& w = host.world();
    BuildScene(w);
    RunFrames(w, 3);
    // Slow the shots so the picture catches them in flight.
    for (const char* entry : {"DefaultBullet [#prefab:DefaultBullet, #speed:30.0, #damage:0.0, #lifetime:2.0]",
                              "RpgRocket [#prefab:RpgRocket, #speed:14.0, #lifetime:4.0, #explosion:Rocket, #areaDamage:Rocket]"}) {
        Dictionary parsed;
        TextLoader::LoadText(std::string("Projectiles_Begin\n  ") + entry + "\nProjectiles_End\n", parsed, "test");
        // Only these two keys of the shared table change, and each entry is replaced whole, not
        // merged with the shipped one. It has to happen before StartFight, which fires the
        // projectiles by these names.
        for (const auto& [key, value] : *parsed.Get("Projectiles").d()) Data::Shared->Get("Projectiles").d()->Set(key, value);
    }
    StartFight(w);
    RunFrames(w, 8);
    int width = 0, height = 0;
    std::vector<unsigned char> pixels = host.Draw(width, height);
    ASSERT_EQ(width, kWidth);
    std::string error;
    // The picture is written before the colours are counted, so it is there to look at when a
    // count below fails.
    EXPECT_TRUE(RenderSystem::WritePng(std::string(RAVOZI_GENERATED_DIR) + "/../CombatScreenshot.png", width, height, pixels, error)) << error;

    int heroOrange = 0, fire = 0, smoke = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = PixelAt(pixels, width, x, y);
            int r = p[0], g = p[1], b = p[2];
            // The three colour windows cannot overlap: orange needs green below 130 and fire needs
            // it above 150, while smoke needs all three channels nearly equal. A pixel of (200,
            // 90, 30) counts as orange, (255, 200, 100) as fire and (180, 178, 175) as smoke.
            if (r > 150 && g > 40 && g < 130 && b < 60) ++heroOrange;
            if (r > 220 && g > 150 && b < 140) ++fire;
            if (std::abs(r - g) < 12 && std::abs(g - b) < 12 && r > 150 && r < 235) ++smoke;
        }
    EXPECT_GT(heroOrange, 200) << "the hero's jacket";
    EXPECT_GT(fire, 60) << "fireball and tracers";
    EXPECT_GT(smoke, 40) << "rocket trail and smoke";
}

}  // namespace
}  // namespace rv::test
