/*
 * Exercises the life of pooled objects: a pool is created from a template, hands its objects out,
 * takes them back by request or by force, and is destroyed on reset. Loader supplies the
 * templates, and DestroyOnParticlesDone returns an effect to its pool by name once its particles
 * are gone. The pools sit in static state of PoolManager, so the fixture calls Initialize with a
 * fresh world for each test. Destruction takes effect when frames run, hence the RunFrames calls
 * before the checks.
 */
#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "core/AutoDestruct.h"
#include "core/BootFixture.h"
#include "core/DestroyOnParticlesDone.h"
#include "core/Loader.h"
#include "core/PoolData.h"
#include "core/PoolManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"

namespace rv {
namespace {

// A component that the test adds by hand to a pooled object, to see whether the return takes it
// off again.
struct AddedWhileInUse : Component {};
RV_REGISTER_COMPONENT(AddedWhileInUse);

struct PoolFixture : testing::Test {
    // The overlay "." is not empty, so the core folder of the test data itself becomes the first
    // content root, ahead of the shipped content.
    test::BootWorld boot{"."};
    World& world = boot.world;
    void SetUp() override { PoolManager::Initialize(world); }
    // Runs before the members of the fixture are destroyed, so the static state is reset while the
    // world still exists.
    void TearDown() override {
        GameStatics::ResetToDefaults();
    }
};

TEST_F(PoolFixture, LoaderNamesInstancesAfterThePathAndMissesQuietly) {
    SceneObject* spark = Loader::LoadTemplate(world, "Effects/Spark_Prefab");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->name(), "Spark_Prefab");
    EXPECT_EQ(Loader::LoadTemplate(world, "Effects/Nothing_Prefab"), nullptr);
    // The path is refused for its "..", with the same null result as a missing template.
    EXPECT_EQ(Loader::LoadTemplate(world, "../Effects/Spark_Prefab"), nullptr);
    EXPECT_TRUE(Loader::LoadTextFile(world, "Data/Globals.txt").has_value());
}

TEST_F(PoolFixture, OneObjectPoolHandsOutTheSameObjectTwice) {
    auto pool = PoolManager::CreatePool(world, "Effects/", "Spark", 1);
    EXPECT_EQ(pool->holder->name(), "Spark_Pool");
    EXPECT_FALSE(pool->holder->activeSelf());
    SceneObject* first = PoolManager::GetObjectFromPool("Spark");
    // The only object is still in use, so the pool takes it back by force and hands it out again.
    // It must arrive active and outside the inactive holder.
    SceneObject* second = PoolManager::GetObjectFromPool("Spark");
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second->activeInHierarchy());
    EXPECT_EQ(second->transform().parent(), nullptr);
}

TEST_F(PoolFixture, ForceReturnRecyclesInHandOutOrder) {
    PoolManager::CreatePool(world, "Effects/", "Spark", 3);
    std::vector<SceneObject*> out;
    // With three objects, the fourth request gets the first one back and the fifth gets the
    // second: the object that has been out longest goes first.
    for (int k = 0; k < 5; ++k) out.push_back(PoolManager::GetObjectFromPool("Spark"));
    EXPECT_EQ(out[3], out[0]);
    EXPECT_EQ(out[4], out[1]);
    auto& pool = *PoolManager::availablePools["Spark"];
    // All three objects are in use now. Without forced return the request gives nothing, until
    // allowNew lets the pool make a fourth object.
    pool.forceReturn = false;
    EXPECT_EQ(PoolManager::GetObjectFromPool("Spark"), nullptr);
    pool.allowNew = true;
    SceneObject* extra = PoolManager::GetObjectFromPool("Spark");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->name(), out[0]->name());
    EXPECT_EQ(pool.lastClone.get(), extra);
}

TEST_F(PoolFixture, ReturnStripsAddedBehaviourAndIgnoresDoubleReturns) {
    auto pool = PoolManager::CreatePool(world, "Effects/", "Spark", 2);
    SceneObject* o = PoolManager::GetObjectFromPool("Spark");
    o->AddComponent<AddedWhileInUse>();
    LogCapture log;
    PoolManager::ReturnObjectToPool("Spark", o);
    // The object is already free, so this call must only log. Listing it again would give 3 free
    // objects and hand the same one to two users.
    PoolManager::ReturnObjectToPool("Spark", o);
    EXPECT_TRUE(log.Contains("[PoolManager] Ignored the return of Spark_Prefab to pool Spark"));
    EXPECT_EQ(pool->freeObjects.size(), 2u);
    // The added component is gone only after a frame has run, while the particle system from the
    // template stays.
    test::RunFrames(world, 1);
    EXPECT_EQ(o->GetComponent<AddedWhileInUse>(), nullptr);
    EXPECT_NE(o->GetComponent<ParticleSystem>(), nullptr);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform().parent(), &pool->holder->transform());
    // Both taken again are different objects: the double return did not list one twice.
    EXPECT_NE(PoolManager::GetObjectFromPool("Spark"), PoolManager::GetObjectFromPool("Spark"));
}

TEST_F(PoolFixture, DestroyedObjectsAreNeverHandedOut) {
    auto pool = PoolManager::CreatePool(world, "Effects/", "Spark", 2);
    world.Destroy(pool->freeObjects.front().get());
    // The destroyed object is still listed as free until the pool looks at it. The next request
    // has to skip the dead reference and drop it, which leaves one object in both lists together.
    test::RunFrames(world, 1);
    SceneObject* a = PoolManager::GetObjectFromPool("Spark");
    ASSERT_NE(a, nullptr);
    SceneObject* b = PoolManager::GetObjectFromPool("Spark");
    EXPECT_EQ(a, b);  // the only live object, recycled
    EXPECT_EQ(pool->freeObjects.size() + pool->inUseObjects.size(), 1u);
}

TEST_F(PoolFixture, MissingTemplateAndMissingPoolFailCleanly) {
    LogCapture log;
    PoolManager::CreatePool(world, "Effects/", "Nothing", 5);
    EXPECT_TRUE(log.Contains("No template Effects/Nothing_Prefab"));
    EXPECT_FALSE(PoolManager::DoesPoolExist("Nothing"));
    EXPECT_EQ(PoolManager::GetObjectFromPool("Nothing"), nullptr);
    EXPECT_EQ(PoolManager::GetObjectFromPool("NeverMade"), nullptr);
    // The Ref turns false once its object is destroyed. An object returned to an unknown pool is
    // destroyed, so it does not stay behind in the world.
    Ref<SceneObject> stray(world.CreateObject("Stray"));
    PoolManager::ReturnObjectToPool("NeverMade", stray.get());
    test::RunFrames(world, 1);
    EXPECT_FALSE(stray);
}

TEST_F(PoolFixture, ResetTakesBackAndDestroysEveryPool) {
    PoolManager::CreatePool(world, "Effects/", "Spark", 2);
    // This object is out of the pool when Reset runs, so it shows that objects in use are
    // destroyed along with the free ones.
    Ref<SceneObject> inUse(PoolManager::GetObjectFromPool("Spark"));
    PoolManager::Reset();
    test::RunFrames(world, 1);
    EXPECT_FALSE(inUse);
    EXPECT_FALSE(PoolManager::DoesPoolExist("Spark"));
}

TEST_F(PoolFixture, FinishedEffectsGoBackToTheirPool) {
    auto pool = PoolManager::CreatePool(world, "Effects/", "BloodSplats", 1);
    // CreatePool returns a pool object even when it could not be filled, so a caller has to ask
    // valid() and not test for null.
    EXPECT_FALSE(pool->valid());
    PoolManager::CreatePool(world, "Effects/", "Spark", 1);
    SceneObject* spark = PoolManager::GetObjectFromPool("Spark");
    auto* done = spark->AddComponent<DestroyOnParticlesDone>();
    done->Initialize("Spark");
    ParticleSystem* particles = spark->GetComponent<ParticleSystem>();
    // The object stays in use while the three particles live, as after 2 frames, and is back in
    // the pool once they have died, within the 30 frames that follow.
    particles->Emit(3);
    test::RunFrames(world, 2);
    EXPECT_EQ(PoolManager::availablePools["Spark"]->inUseObjects.size(), 1u);
    test::RunFrames(world, 30);
    EXPECT_EQ(PoolManager::availablePools["Spark"]->freeObjects.size(), 1u);
    EXPECT_FALSE(spark->activeSelf());
}

TEST_F(PoolFixture, AutoDestructWaitsItsTimeOrTwoSeconds) {
    Ref<SceneObject> quick(world.CreateObject("Quick"));
    quick->AddComponent<AutoDestruct>()->time = 0.5f;
    Ref<SceneObject> standard(world.CreateObject("Standard"));
    standard->AddComponent<AutoDestruct>();
    test::RunSeconds(world, 0.6);
    EXPECT_FALSE(quick);
    EXPECT_TRUE(standard);
    // Together 2.2 seconds have passed, just over the default of two; at 0.6 only the object with
    // its own time of 0.5 was gone.
    test::RunSeconds(world, 1.6);
    EXPECT_FALSE(standard);
}

}  // namespace
}  // namespace rv
