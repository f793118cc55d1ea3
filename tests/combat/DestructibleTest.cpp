// Destructible props and buildings: registration by name, damage through the hit dispatcher,
// the prop's flight as debris, the building's collapse and what it takes along.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/Destructible.h"
#include "combat/DestructibleBuilding.h"
#include "combat/DestructibleMission.h"
#include "combat/LevelPickUps.h"
#include "combat/LevelSpawners.h"
#include "combat/StandingVehicles.h"
#include "combat/WeaponFixture.h"
#include "core/GenericFunctionsScript.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "core/MapIcons.h"
#include "platform/render/ParticleSystem.h"
#include "support/ScopedPart.h"

namespace rv::test {
namespace {

// Stand-ins for the parts above combat, recording what a destruction tells them.
class RecordingMission final : public DestructibleMission {
public:
    // Reports are kept in call order with their score, so a test can check both that a target was
    // reported and that it was not reported twice.
    void ProcessTarget(const std::string& aTarget, int32_t aScore) override { reports.emplace_back(aTarget, aScore); }
    void BuildingDestroyed(SceneObject& aBuilding) override { buildingsDown.push_back(aBuilding.name()); }
    std::string MissionTarget() override { return target; }
    std::vector<std::pair<std::string, int32_t>> reports;
    std::vector<std::string> buildingsDown;
    std::string target;
};

// Keeps just the icon type, in the order of the calls, which lets a test check the order in which
// a branch is walked.
class RecordingIcons final : public MapIcons {
public:
    void CreateMapIcon(SceneObject&, const std::string& aType) override { icons.push_back(aType); }
    std::vector<std::string> icons;
};

// One object plays both parts, so a test installs it twice, once per interface. Each list is
// assigned and not appended: a later call replaces what an earlier one left.
class RecordingDrops final : public LevelSpawners, public LevelPickUps {
public:
    void StartSpawners(const std::vector<std::string>& aList, const Vector3&) override { spawned = aList; }
    void DropPickUps(const std::vector<std::string>& aList, const Vector3&) override { dropped = aList; }
    std::vector<std::string> spawned, dropped;
};

class RecordingVehicles final : public StandingVehicles {
public:
    // Stores the name and not the object, because the vehicle may be gone by the time the test
    // looks.
    void KillVehicle(SceneObject& anObject) override { killed.push_back(anObject.name()); }
    std::vector<std::string> killed;
};

// The manager holds plain static pointers to the fakes, which are members here, so they stay valid
// for the whole test. Tests that need drops or vehicles install those parts themselves through
// ScopedPart.
class DestructibleTest : public ::testing::Test {
protected:
    DestructibleTest() {
        DestructibleManager::Initialize(w.world);
        DestructibleManager::mission = &mission;
        DestructibleManager::mapIcons = &mapIcons;
        interfaceObject = w.world.CreateObject("Interface");
        Scripts::interfaceScript = interfaceObject->AddComponent<CombatTestVehicle>();  // any component stands for the story interface
    }

    // A mesh object (cube) with a box collider under `parent`.
    SceneObject* Prop(const std::string& name, SceneObject* parent, const Vector3& position, const Vector3& scale = Vector3::one()) {
        // The part of the name before the underscore picks the content entry, so names such as
        // Crate_1 are part of the test's input.
        SceneObject* o = w.world.CreateObject(name, parent);
        o->transform().SetPosition(position);
        o->transform().SetLocalScale(scale);
        o->AddComponent<MeshRenderer>()->mesh = "cube";
        // The collider keeps its default size, so the scale sets the real extent: a scale of {12,
        // 20, 12} makes a building 20 m high.
        o->AddComponent<BoxCollider>();
        // Lets ray and overlap queries find the new collider before a frame has run.
        w.physics->SyncTransforms();
        return o;
    }
    // Damage takes its projectile by non-const reference, so callers store the result in a
    // variable before passing it on.
    static ProjectileData Shot(float damage) {
        ProjectileData p;
        p.damage = damage;
        return p;
    }

    // Declared before the world, so they outlive everything the world's end may still tell.
    RecordingMission mission;
    RecordingIcons mapIcons;
    WeaponWorld w;
    SceneObject* interfaceObject = nullptr;
    // Short names for the fakes' lists; they are references, so they show later records too.
    std::vector<std::pair<std::string, int32_t>>& reports = mission.reports;
    std::vector<std::string>& buildingsDown = mission.buildingsDown;
    std::vector<std::string>& icons = mapIcons.icons;
};

TEST_F(DestructibleTest, NameToTypeTable) {
    // Adds a type word that no object name in the table contains, so a row that ends up as Kiosk
    // can only have got it from the type argument.
    w.AddEntry("Destructibles", "Kiosk [#health:20.0, #score:7]");
    struct Case {
        const char* name;
        const char* type;
        const char* exclude;
        const char* component;
        bool registered;
        const char* contentType;
        bool building;
    };
    // The rows set out the order of choice. A name with its own entry wins (RedBarrel_1 over
    // Kiosk), then a type word that has an entry, then Default. Building does not serve as such a
    // fallback: Chimney_1 ends as Default and as a plain Destructible although the building
    // component was asked for. The two Detail rows show that the exclude word does not refuse
    // every name holding it.
    const std::vector<Case> cases = {
        {"Barrel_12", "Dynamic", "None", "Destructible", true, "Barrel", false},
        {"Barrel", "Dynamic", "None", "Destructible", true, "Barrel", false},
        {"Statue_3", "Dynamic", "None", "Destructible", true, "Default", false},
        {"Statue_3", "Kiosk", "None", "Destructible", true, "Kiosk", false},
        {"Statue_3", "NoSuchType", "None", "Destructible", true, "Default", false},
        {"RedBarrel_1", "Kiosk", "None", "Destructible", true, "RedBarrel", false},
        {"StatueDetail_3", "Dynamic", "Detail", "Destructible", false, "", false},
        {"BarrelDetail_3", "Barrel", "Detail", "Destructible", true, "Barrel", false},
        {"Building_4", "Building", "None", "DestructibleBuilding", true, "Building", true},
        {"BuildingSmall_2", "Building", "None", "DestructibleBuilding", true, "BuildingSmall", true},
        {"Chimney_1", "Building", "None", "DestructibleBuilding", true, "Default", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" / ") + c.type);
        SceneObject* o = Prop(c.name, nullptr, Vector3::zero());
        Destructible* d = DestructibleManager::AddDestructible(*o, c.type, c.exclude, c.component);
        // Compares with the expected outcome first, so a null result is accepted just for the row
        // that should be refused.
        ASSERT_EQ(d != nullptr, c.registered);
        if (!d) continue;
        EXPECT_EQ(d->destructible, c.contentType);
        EXPECT_EQ(d->destructibleData.type, c.contentType);
        // The cast tests the class that was really added, which may differ from the component name
        // in the row. The layer below follows that class too.
        EXPECT_EQ(dynamic_cast<DestructibleBuilding*>(d) != nullptr, c.building);
        EXPECT_EQ(o->layer(), c.building ? GameLayers::Buildings : GameLayers::Destructibles);
    }
}

// Every shipped entry fills a record and names effects that exist.
TEST_F(DestructibleTest, ShippedEntriesNameExistingEffects) {
    const Dictionary& impacts = *Data::Shared->Get("Impacts").d();
    const Dictionary& explosions = *Data::Shared->Get("Explosions").d();
    const Dictionary& table = *Data::Shared->Get("Destructibles").d();
    // Names without an entry fall back on Default, so the table cannot do without it.
    ASSERT_TRUE(table.ContainsKey("Default"));
    for (const char* cityWord : {"Barrel", "RedBarrel", "Crate", "Container", "Lamp", "TrafficLight", "Bench", "Fence",
                                 "HouseBuilding", "ApartmentBuilding", "TowerBuilding", "WarehouseBuilding", "PavilionBuilding"})
        EXPECT_TRUE(table.ContainsKey(cityWord)) << cityWord;
    for (const auto& [key, entry] : table) {
        SCOPED_TRACE(key);
        // A new record per entry, so a value read from one cannot hide a gap in the next.
        DestructibleData d;
        GenericFunctionsScript::ParseDictionaryToClass(*entry.d(), d);
        EXPECT_TRUE(impacts.ContainsKey(d.impact)) << d.impact;
        EXPECT_TRUE(explosions.ContainsKey(d.explosion)) << d.explosion;
        EXPECT_GT(d.health, 0.0f);
    }
    // Every prop template registers its mesh object under its own type word.
    for (const char* prop : {"Barrel", "RedBarrel", "Crate", "AmmoCrate", "HealthCrate", "HiddenPackage", "Lamp", "TrafficLight",
                             "Fence", "Bench", "Hydrant", "TrashCan", "Mailbox", "Generator"}) {
        SCOPED_TRACE(prop);
        SceneObject* o = Loader::LoadTemplate(w.world, std::string("Destructibles/") + prop + "_Prefab");
        ASSERT_NE(o, nullptr);
        DestructibleManager::AddDestructiblesFromChildren(*o, "Dynamic", "Detail");
        // Exactly one registration per template: a second mesh must carry the Detail word to be
        // passed over. The fatal check also keeps front() below from running on an empty list.
        ASSERT_EQ(o->GetComponentsInChildren<Destructible>().size(), 1u);
        EXPECT_EQ(o->GetComponentsInChildren<Destructible>().front()->destructible, prop);
    }
    for (const char* building : {"Building", "BuildingSmall"}) {
        SceneObject* o = Loader::LoadTemplate(w.world, std::string("Destructibles/") + building + "_Prefab");
        ASSERT_NE(o, nullptr);
        DestructibleManager::AddDestructiblesFromChildren(*o, "Building", "None", "DestructibleBuilding");
        auto found = o->GetComponentsInChildren<DestructibleBuilding>();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found.front()->destructible, building);
        // The height sets how long the collapse lasts, so a building template has to yield a real
        // one.
        EXPECT_GT(found.front()->height, 5.0f);
    }
}

// These values come from the shipped AmmoCrate entry, so editing that entry means editing this
// test.
TEST_F(DestructibleTest, RecordComesFromTheEntry) {
    SceneObject* o = Prop("AmmoCrate_2", nullptr, Vector3::zero());
    Destructible* d = DestructibleManager::AddDestructible(*o);
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->destructibleData.health, 30.0f);
    EXPECT_EQ(d->destructibleData.impact, "Wood");
    EXPECT_EQ(d->destructibleData.pickUps, std::vector<std::string>{"Explosive"});
    EXPECT_FALSE(d->destructibleData.reParent);
}

// The branch has a mesh itself yet must not be registered, Marker_1 has no mesh and is passed
// over, and Crate_1 is found although it sits one level deeper.
TEST_F(DestructibleTest, BranchRegistersMeshDescendantsOnly) {
    SceneObject* branch = Prop("Props", nullptr, Vector3::zero());
    SceneObject* group = w.world.CreateObject("Group", branch);
    Prop("Crate_1", group, {5, 0, 0});
    Prop("Lamp_1", branch, {-5, 0, 0});
    w.world.CreateObject("Marker_1", branch);
    DestructibleManager::AddDestructiblesFromChildren(*branch);
    EXPECT_EQ(branch->GetComponent<Destructible>(), nullptr);
    EXPECT_EQ(w.world.FindObjectsOfType<Destructible>().size(), 2u);
    // Crate before Lamp means the walk goes down into Group before it moves on to the next child
    // of the branch.
    EXPECT_EQ(icons, (std::vector<std::string>{"Crate", "Lamp"}));

    // The switch has to stop both ways in, the branch walk and the single call, so the count of
    // two must not change.
    GameData::createDestructibles = false;
    SceneObject* other = w.world.CreateObject("More");
    Prop("Crate_2", other, {0, 0, 9});
    DestructibleManager::AddDestructiblesFromChildren(*other);
    EXPECT_EQ(DestructibleManager::AddDestructible(*Prop("Crate_3", nullptr, {0, 0, 12})), nullptr);
    EXPECT_EQ(w.world.FindObjectsOfType<Destructible>().size(), 2u);
}

TEST_F(DestructibleTest, MapIcons) {
    struct Case {
        const char* name;
        const char* target;
        bool finder;
        const char* icon;  // "" for no icon
    };
    // The mission's target gets the Target icon, but a partial match is not enough: TrafficLight_1
    // keeps its own icon when the target is Traffic. A hidden package shows up only when the
    // finder item has been bought.
    const std::vector<Case> cases = {
        {"Generator_1", "Generator", false, "Target"},
        {"Building_1", "Building", false, "Target"},
        {"TrafficLight_1", "Traffic", false, "TrafficLight"},
        {"Crate_1", "Building", false, "Crate"},
        {"HiddenPackage_1", "Enemy", true, "HiddenPackage"},
        {"HiddenPackage_2", "Enemy", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mission.target = c.target;
        // Assigned on each pass, so the item bought for HiddenPackage_1 is gone again when
        // HiddenPackage_2 is tried.
        GameData::boughtShopItems = c.finder ? std::vector<std::string>{"ShopItem11"} : std::vector<std::string>{};
        SceneObject* o = Prop(c.name, nullptr, Vector3::zero());
        // Asks for the icon directly, without registering the object, so no destructible is needed
        // here.
        EXPECT_EQ(DestructibleManager::IconFor(*o, DestructibleManager::NameType(c.name)), c.icon);
    }
}

// A loose prop whose record gives no mass still gets a real one from its size.
TEST_F(DestructibleTest, DynamicPropWithoutMassGetsOneFromItsVolume) {
    w.AddEntry("Destructibles", "Box [#dynamic:true, #mass:0]");
    w.AddEntry("Destructibles", "Heavy [#dynamic:true, #mass:40]");
    SceneObject* light = Prop("Box_1", nullptr, {0, 1, 0}, {2, 2, 2});
    SceneObject* heavy = Prop("Heavy_1", nullptr, {5, 1, 0});
    DestructibleManager::AddDestructible(*light);
    DestructibleManager::AddDestructible(*heavy);
    ASSERT_NE(light->GetComponent<Rigidbody>(), nullptr);
    // The volume is 2 * 2 * 2 = 8 and so is the mass, one unit per cubic metre. The other box has
    // a volume of 1, so its 40 can only come from the record.
    EXPECT_NEAR(light->GetComponent<Rigidbody>()->mass, 8.0f, 1e-3f);
    EXPECT_FLOAT_EQ(heavy->GetComponent<Rigidbody>()->mass, 40.0f);
    w.Wall("Ground", {0, -0.5f, 0}, {50, 1, 50});
    // The light box is 2 high with its centre at y = 1, so it starts with its underside on the
    // ground's top at y = 0 and should stay there.
    RunSeconds(w.world, 1.0, 0.02f);
    EXPECT_NEAR(light->transform().position().y, 1.0f, 0.1f);  // it rests on the ground instead of hanging
}

TEST_F(DestructibleTest, ReparentAttachesToWhatIsBelow) {
    // The table's top is at 0.5 + 0.5 = 1 and the statue's underside at 1.5 - 0.5 = 1, so the two
    // touch. The table is not a destructible; a collider below is enough to become the parent.
    SceneObject* table = Prop("Table", nullptr, {0, 0.5f, 0}, {3, 1, 3});
    SceneObject* crate = Prop("Statue_1", nullptr, {0, 1.5f, 0});
    DestructibleManager::AddDestructible(*crate, "Dynamic", "None", "Destructible", true);
    EXPECT_EQ(crate->transform().parent(), &table->transform());
}

// A bullet through the hit dispatcher damages the prop; the fatal one throws it up as debris,
// starts what it leaves behind and reports it to the mission exactly once.
TEST_F(DestructibleTest, PropBreaksOnceThroughTheHitDispatcher) {
    // Short lifetime and known drops, so that the debris' removal and both lists can be checked
    // within a few seconds.
    w.AddEntry("Destructibles", "Drum [#health:25.0, #score:15, #explosion:DefaultSmall, #lifetime:2.0, #spawners:[Wave1], #pickUps:[Cash]]");
    RecordingDrops drops;
    ScopedPart<LevelSpawners> spawnersInstalled(DestructibleManager::spawners, drops);
    ScopedPart<LevelPickUps> pickUpsInstalled(DestructibleManager::pickUps, drops);
    const std::vector<std::string>& spawned = drops.spawned;
    const std::vector<std::string>& dropped = drops.dropped;
    w.Wall("Ground", {0, -0.5f, 0}, {50, 1, 50});
    SceneObject* o = Prop("Drum_1", nullptr, {0, 0.5f, 0});
    // Prop adds just a box, so a mesh collider is added here; without it the convex loop below
    // would run over nothing and prove nothing.
    o->AddComponent<MeshCollider>()->mesh = "cube";
    auto* d = DestructibleManager::AddDestructible(*o);
    ASSERT_NE(d, nullptr);

    HitData hit;
    hit.result = true;
    hit.gameObject = o;
    hit.position = {0, 0.5f, -0.5f};
    // One shot takes the drum from 25 to 15, which must leave it whole and unreported.
    ProjectileData shot = Shot(10.0f);
    ProjectileManager::ProjectileDamage(shot, hit, false);
    EXPECT_FLOAT_EQ(d->destructibleData.health, 15.0f);
    EXPECT_FALSE(d->destructibleData.destroyed);
    EXPECT_TRUE(reports.empty());

    // At 10 a shot, the health goes from 15 to 5 and then below zero. However many hits and kills
    // follow, the mission must hear of the drum once.
    ProjectileManager::ProjectileDamage(shot, hit, false);
    ProjectileManager::ProjectileDamage(shot, hit, false);  // the debris is hit again
    d->Kill();                                              // and a collapsing building kills it again
    EXPECT_TRUE(d->destructibleData.destroyed);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::pair<std::string, int32_t>{"Drum", 15}));
    EXPECT_EQ(spawned, std::vector<std::string>{"Wave1"});
    EXPECT_EQ(dropped, std::vector<std::string>{"Cash"});
    EXPECT_EQ(o->transform().parent(), &DestructibleManager::debrisHolder->transform());
    for (MeshCollider* m : o->GetComponents<MeshCollider>()) EXPECT_TRUE(m->convex);
    Rigidbody* body = o->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->mass, 0.0f);
    // A kinematic body would ignore forces, and the debris has to fly.
    EXPECT_FALSE(body->isKinematic);

    // A Ref turns false once its object is destroyed; a raw pointer would be left dangling after
    // the lifetime ends.
    Ref<SceneObject> debris = o;
    RunSeconds(w.world, 0.3, 0.02f);
    ASSERT_TRUE(debris);
    // It started at 0.5, so it must have risen more than a metre in 0.3 s.
    EXPECT_GT(debris->transform().position().y, 1.5f);  // thrown up
    // 0.3 + 1.8 = 2.1 s, just past the lifetime of 2 s.
    RunSeconds(w.world, 1.8, 0.02f);
    EXPECT_FALSE(debris);  // removed after its lifetime
}

// Only a prop that explodes bursts: a row of fences 4 m apart does not go off one after the other,
// while an exploding drum breaks the drum beside it.
TEST_F(DestructibleTest, OnlyAnExplodingPropBurstsIntoItsNeighbours) {
    // Drum and Fence have the same health and lifetime, so what separates the two rows is the
    // explosion.
    w.AddEntry("Destructibles", "Drum [#health:25.0, #score:15, #explosion:DefaultSmall, #lifetime:2.0, #spawners:[], #pickUps:[]]");
    w.AddEntry("Destructibles", "Fence [#health:25.0, #score:5, #explosion:None, #lifetime:2.0, #spawners:[], #pickUps:[]]");
    w.Wall("Ground", {0, -0.5f, 0}, {80, 1, 80});
    for (const char* kind : {"Fence", "Drum"}) {
        std::vector<Destructible*> row;
        // The rows stand 20 m apart, so the burst of one kind is kept away from the other.
        const float z = std::string(kind) == "Fence" ? -10.0f : 10.0f;
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = Prop(std::string(kind) + "_" + std::to_string(i), nullptr, {4.0f * static_cast<float>(i), 0.5f, z});
            row.push_back(DestructibleManager::AddDestructible(*o));
            ASSERT_NE(row.back(), nullptr);
        }
        row[0]->Kill();
        // Long enough for a burst to reach the neighbour, yet well under the 2 s lifetime, so
        // row[1] still exists when it is read below.
        RunSeconds(w.world, 0.5, 0.02f);
        const bool neighbourBroke = row[1]->destructibleData.destroyed;
        EXPECT_EQ(neighbourBroke, std::string(kind) == "Drum") << kind;
    }
}

TEST_F(DestructibleTest, NoMissionReportWithoutTheStoryInterface) {
    // Only the interface object goes; the recording mission stays installed. An empty report list
    // therefore shows that the missing interface holds the report back.
    w.world.DestroyImmediate(interfaceObject);
    SceneObject* o = Prop("Crate_1", nullptr, {0, 0.5f, 0});
    auto* d = DestructibleManager::AddDestructible(*o);
    ProjectileData shot = Shot(1000.0f);
    HitData hit;
    d->Damage(shot, hit);
    EXPECT_TRUE(d->destructibleData.destroyed);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DestructibleTest, NegativeLifetimeKeepsTheDebris) {
    w.AddEntry("Destructibles", "Wreck [#health:1.0, #lifetime:-1.0, #explosion:None]");
    SceneObject* o = Prop("Wreck_1", nullptr, {0, 0.5f, 0});
    DestructibleManager::AddDestructible(*o)->Kill();
    Ref<SceneObject> kept = o;
    // Well past the 2 s lifetimes used in the tests above. The larger frame step of 0.05 s keeps
    // this to 100 frames.
    RunSeconds(w.world, 5.0, 0.05f);
    EXPECT_TRUE(kept);
}

// A 20 m building sinks at 7.5 m/s for 20 / 7.5 = 2.67 s with a small explosion every fifth
// frame, takes the props and vehicles on it along and is then removed and reported.
TEST_F(DestructibleTest, BuildingSinksAndIsRemoved) {
    RecordingVehicles vehicles;
    ScopedPart<StandingVehicles> installed(DestructibleManager::vehicles, vehicles);
    const std::vector<std::string>& vehiclesKilled = vehicles.killed;
    SceneObject* block = w.world.CreateObject("Block");
    // Centre at 10 and height 20 put the base at 0 and the roof at 20.
    SceneObject* building = Prop("Building_1", block, {0, 10, 0}, {12, 20, 12});
    DestructibleManager::AddDestructiblesFromChildren(*block, "Building", "None", "DestructibleBuilding");
    auto* b = building->GetComponent<DestructibleBuilding>();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->height, 20.0f);
    // What stands on it: two fixed props re-parented onto it, and a vehicle.
    SceneObject* crateA = Prop("AmmoCrate_1", nullptr, {2, 21, 0});
    // The underside of these props is at 21 - 0.5 = 20.5, so re-parenting has to find the roof
    // across a gap of half a metre.
    SceneObject* crateB = Prop("AmmoCrate_2", nullptr, {-2, 21, 0});
    SceneObject* car = Prop("Car_1", nullptr, {0, 21, 3});
    car->AddComponent<CombatTestVehicle>();
    for (SceneObject* o : {crateA, crateB}) DestructibleManager::AddDestructible(*o, "Dynamic", "None", "Destructible", true);
    // The car is no destructible and so does not go through the re-parenting; it is attached by
    // hand, keeping its world position.
    car->transform().SetParent(&building->transform(), true);
    ASSERT_EQ(crateA->transform().parent(), &building->transform());
    ASSERT_EQ(crateB->transform().parent(), &building->transform());

    ProjectileData small = Shot(100.0f);
    HitData hit;
    hit.gameObject = building;
    EXPECT_FALSE(b->Damage(small, hit));
    RunFrames(w.world, 3, 0.02f);
    EXPECT_EQ(b->state, DestructibleBuilding::State::INACTIVE);  // a hit that does not kill changes nothing else
    EXPECT_FLOAT_EQ(building->transform().position().y, 10.0f);

    ProjectileData fatal = Shot(1000.0f);
    EXPECT_TRUE(b->Damage(fatal, hit));
    // The fatal hit just marks the building; the collapse begins when the next frame runs.
    EXPECT_EQ(b->state, DestructibleBuilding::State::HIT_DESTROY);
    const float dt = 0.02f;
    RunFrames(w.world, 1, dt);
    EXPECT_EQ(b->state, DestructibleBuilding::State::DESTROY);
    EXPECT_TRUE(b->destructibleData.destroyed);
    EXPECT_TRUE(b->destructionEmitter);
    // A broken prop moves to the debris holder, so the building's list of children changes while
    // its props are being broken. A plain walk over that list could pass one over, which is why
    // two props stand here.
    EXPECT_EQ(reports.size(), 2u);  // both props on it broke (and were reported), none skipped
    EXPECT_EQ(vehiclesKilled, std::vector<std::string>{"Car_1"});
    EXPECT_FALSE(b->Damage(fatal, hit));  // a second fatal hit while sinking does nothing

    Ref<DestructibleBuilding> alive = b;
    Ref<SceneObject> carRef = car;
    int frames = 0, explosions = 0;
    // The limit of 1000 frames is 20 s, so a building that never goes fails the check below and
    // does not hang the run.
    while (alive && frames < 1000) {
        // Read before the frame, because the building may be gone after it.
        explosions = alive->explosionCount();
        RunFrames(w.world, 1, dt);
        ++frames;
    }
    // The last frame ends it (removed at the end of that frame) without sinking further.
    EXPECT_NEAR(frames * dt, 20.0f / 7.5f, 2.5f * dt);
    // One small explosion in the first of every five sinking frames (counted before the last).
    EXPECT_EQ(explosions, (frames - 1 + 4) / 5);
    EXPECT_EQ(buildingsDown, std::vector<std::string>{"Building_1"});
    // The fake only notes the name, so the car disappears because it is a child of the removed
    // building.
    EXPECT_FALSE(carRef);
    // Still just the two crates: the building is reported through BuildingDestroyed and not
    // through ProcessTarget.
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(DestructibleTest, BuildingRemovedWhileSinkingTakesItsDust) {
    SceneObject* building = Prop("Building_1", nullptr, {0, 5, 0}, {4, 10, 4});
    auto* b = dynamic_cast<DestructibleBuilding*>(
        DestructibleManager::AddDestructible(*building, "Building", "None", "DestructibleBuilding"));
    ASSERT_NE(b, nullptr);
    ProjectileData fatal = Shot(10000.0f);
    HitData hit;
    b->Damage(fatal, hit);
    // Two frames start the collapse and create the emitter. At 10 m high the building would need
    // 1.33 s to sink, so it is still there when it is destroyed by hand.
    RunFrames(w.world, 2, 0.02f);
    // A Ref, so the check after the removal can tell that the emitter has gone as well.
    Ref<ParticleSystem> dust = b->destructionEmitter;
    ASSERT_TRUE(dust);
    w.world.Destroy(building);
    RunFrames(w.world, 1, 0.02f);
    EXPECT_FALSE(dust);
}

TEST_F(DestructibleTest, BuildingIgnoresThePauseAndTheShakeStatesWork) {
    SceneObject* building = Prop("Building_1", nullptr, {0, 5, 0}, {4, 10, 4});
    auto* b = dynamic_cast<DestructibleBuilding*>(
        DestructibleManager::AddDestructible(*building, "Building", "None", "DestructibleBuilding"));
    ASSERT_NE(b, nullptr);
    // No hit enters the shake states; set by hand they shake the building and settle it back.
    b->state = DestructibleBuilding::State::HIT_SHAKE;
    RunFrames(w.world, 2, 0.02f);
    EXPECT_EQ(b->state, DestructibleBuilding::State::SHAKE);
    // While shaking, the building is held exactly one unit away from its source position, whatever
    // the direction.
    EXPECT_NEAR((building->transform().position() - b->sourcePosition).magnitude(), 1.0f, 1e-4f);
    RunSeconds(w.world, 0.2, 0.02f);
    EXPECT_EQ(b->state, DestructibleBuilding::State::INACTIVE);
    // The position has to come back to the source, or the building would creep a little with every
    // shake.
    EXPECT_TRUE(Vector3::Approximately(building->transform().position(), b->sourcePosition));

    ProjectileData fatal = Shot(10000.0f);
    HitData hit;
    b->Damage(fatal, hit);
    Data::pause = true;
    // One unpaused frame is enough to leave HIT_DESTROY, so still being there after five shows
    // that the pause holds the building still.
    RunFrames(w.world, 5, 0.02f);
    EXPECT_EQ(b->state, DestructibleBuilding::State::HIT_DESTROY);
    // The pause flag is static and outlasts this test's objects, so it is cleared by hand.
    Data::pause = false;
}

// The real paths: the hero's launcher fires a rocket that flies, bursts at the building and its
// area damage starts the collapse; a grenade thrown next to a drum breaks it.
TEST_F(DestructibleTest, RocketBringsDownABuildingAndAGrenadeAProp) {
    w.AddEntry("Destructibles", "Shed [#health:80.0, #score:50]");
    w.Wall("Ground", {0, -0.5f, 0}, {200, 1, 200});
    SceneObject* block = w.world.CreateObject("Block");
    SceneObject* shed = Prop("ShedBuilding_1", block, {0, 4, 30}, {8, 8, 8});
    // The object is called ShedBuilding_1, so this is the entry it finds; it has to be in the
    // table before the branch is registered on the next line.
    w.AddEntry("Destructibles", "ShedBuilding [#health:80.0, #score:50]");
    DestructibleManager::AddDestructiblesFromChildren(*block, "Building", "None", "DestructibleBuilding");
    auto* building = shed->GetComponent<DestructibleBuilding>();
    ASSERT_NE(building, nullptr);

    auto rpg = w.Gun("Rpg");
    HitData aim;
    aim.result = true;
    aim.gameObject = shed;
    // The shed is 8 deep around z = 30, so z = 26 is its front face, and y = 3 lies between its
    // base at 0 and its top at 8.
    aim.position = {0, 3, 26};
    aim.distance = (aim.position - rpg->bulletOrigin()).magnitude();
    RunFrames(w.world, 1, CombatWorld::kStep);
    // The weapon gets an update without fire and then a frame before the one that fires, so the
    // shot starts from a released trigger.
    rpg->Update(false, &aim);
    RunFrames(w.world, 1, CombatWorld::kStep);
    ASSERT_TRUE(rpg->Update(true, &aim));
    Ref<SceneObject> alive = shed;
    // Stops at the first change of state, while the building still exists; after the run below
    // only the Ref may be asked.
    for (int i = 0; i < 150 && building->state == DestructibleBuilding::State::INACTIVE; ++i) w.Frames(1);
    EXPECT_NE(building->state, DestructibleBuilding::State::INACTIVE) << "the rocket's burst never reached the building";
    // 8 m at 7.5 m/s takes about 1.07 s, so 2 s covers the whole collapse.
    RunSeconds(w.world, 2.0, CombatWorld::kStep);
    EXPECT_FALSE(alive);
    EXPECT_EQ(buildingsDown, std::vector<std::string>{"ShedBuilding_1"});

    SceneObject* drum = Prop("Barrel_1", nullptr, {10, 0.5f, 0});
    auto* prop = DestructibleManager::AddDestructible(*drum);
    ASSERT_NE(prop, nullptr);
    HitData throwAt;
    throwAt.result = true;
    // The throw starts at z = -4 and is aimed 1 m short of the drum's face at z = -0.5, so it is
    // the burst that should break the drum.
    throwAt.position = {10, 0, -1.5f};
    throwAt.distance = 4.0f;
    ProjectileManager::AddProjectile("Grenade", {10, 1, -4}, {0, 0, 1}, throwAt, nullptr, false);
    // Up to 400 frames, leaving the grenade time to land and go off; the loop ends as soon as the
    // drum breaks.
    for (int i = 0; i < 400 && !prop->destructibleData.destroyed; ++i) w.Frames(1);
    EXPECT_TRUE(prop->destructibleData.destroyed);
    // One report, for the barrel; the shed went through BuildingDestroyed.
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace rv::test
