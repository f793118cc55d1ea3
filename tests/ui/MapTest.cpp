/*
 * Checks the city map and the minimap that shows its picture. An object's type and the mission's
 * target select an icon entry; the map makes an icon that follows the object, and an entry flagged
 * for it also gets a pointer on the minimap's edge. The map's camera follows the hero or his
 * vehicle and sets the reach beyond which pointers show. Mission data, the hero reference and the
 * icon entries are shared state, so they are set up before the map template is loaded and most
 * checks need a frame or two first. The last tests cover the content check and a minimap without a
 * map.
 */
#include "ui/Map.h"

#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "core/GameLayers.h"
#include "characters/Power.h"
#include "characters/Ravozi.h"
#include "combat/Destructible.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "ui/MapIcon.h"
#include "ui/Minimap.h"
#include "tooling/ContentChecker.h"
#include "ui/MinimapIcon.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A type that begins with the target's name gets the Target icon, so EnemySwat matches Enemy, but
// MammothTank does not match Tank, which is only its ending. TrafficLight is the exception and
// keeps its own name. A Unit mission goes by the vehicle flag instead, and that flag changes
// nothing against Enemy.
TEST(MapIconName, ChosenByTheMissionTarget) {
    struct Case {
        const char* type;
        const char* target;
        bool vehicle;
        bool packageFinder;
        const char* icon;
    };
    const Case cases[] = {
        {"Tank", "Tank", false, false, "Target"},
        {"MammothTank", "Tank", false, false, "MammothTank"},
        {"EnemySwat", "Enemy", false, false, "Target"},
        {"EnemySwat", "Building", false, false, "EnemySwat"},
        {"BuildingSmall", "Building", false, false, "Target"},
        {"TrafficCar", "Traffic", false, false, "Target"},
        {"TrafficLight", "Traffic", false, false, "TrafficLight"},
        {"Car", "Unit", true, false, "Target"},
        {"Car", "Unit", false, false, "Car"},
        {"Car", "Enemy", true, false, "Car"},
        {"HiddenPackage", "Enemy", false, true, "HiddenPackage"},
        {"PickUpHiddenPackage", "Enemy", false, true, "HiddenPackage"},
        // Without the package finder a package has no icon at all, not even under its own name.
        {"HiddenPackage", "Enemy", false, false, ""},
        {"None", "Enemy", false, false, "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " in a mission against " + c.target);
        EXPECT_EQ(Map::IconName(c.type, c.target, c.vehicle, c.packageFinder), c.icon);
    }
}

// The shipped map and minimap templates over a hand-made "MapIcons" section, a hero at the
// origin facing north (his behaviour switched off: only his pose and vehicle record matter).
class MapTest : public ::testing::Test {
protected:
    // The icon entries, the mission target, the hero and the render system are all in place before
    // the map template is loaded. With Enemy as the target, the types that begin with that word
    // use the Target entry.
    void SetUp() override {
        GameStatics::ResetToDefaults();
        MissionManager::missionData = MissionData{};
        MissionManager::missionData.target = "Enemy";
        world.SetResources(&resources);
        Data::Shared = std::make_shared<Dictionary>();
        auto icons = std::make_shared<Dictionary>();
        Icon(*icons, "Target", "MapIconTarget", 0.8f, true);
        Icon(*icons, "Car", "MapIconVehicle", 0.6f, false);
        Icon(*icons, "HiddenPackage", "MapIconHiddenPackage", 0.6f, true);
        // The template named here does not exist; it serves the test of a failed load.
        Icon(*icons, "Broken", "NoSuchIcon", 1.0f, true);
        Data::Shared->Set("MapIcons", DicEntry(icons));

        hero = world.CreateObject("Ravozi")->AddComponent<Ravozi>();
        hero->SetEnabled(false);
        // The map finds its hero through this shared reference and logs a message when it has had
        // none.
        Scripts::hammer = Ref<Component>(hero);
        render = world.AddSystem<RenderSystem>(world, std::make_unique<NullRenderer>());
        SceneObject* mapObject = Loader::LoadTemplate(world, "Map/Map");
        ASSERT_NE(mapObject, nullptr);
        map = mapObject->GetComponent<Map>();
        ASSERT_NE(map, nullptr);
    }
    void TearDown() override {
        GameStatics::ResetToDefaults();
        MissionManager::missionData = MissionData{};
    }
    // The kinds of value matter as well as the keys: the scale has to be a float and the pointer
    // flag a bool, as the content check demands.
    static void Icon(Dictionary& d, const char* name, const char* prefab, float scale, bool pointer) {
        auto e = std::make_shared<Dictionary>();
        e->Set("prefab", DicEntry(prefab));
        e->Set("scale", DicEntry(scale));
        e->Set("minimapIcon", DicEntry(pointer));
        d.Set(name, DicEntry(e));
    }
    // Kept out of SetUp because one test needs icons made before there is a minimap.
    Minimap* AddMinimap() {
        SceneObject* o = Loader::LoadTemplate(world, "UI/Minimap");
        return o ? o->GetComponent<Minimap>() : nullptr;
    }
    SceneObject* Thing(const char* name, Vector3 at) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        return o;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(world, kFrame);
    }
    // Pointers are named after the icon entry and not the object's type, so an EnemySwat that is a
    // target has "TargetMinimapIcon".
    SceneObject* Pointer(Minimap& minimap, const std::string& name) {
        Transform* found = minimap.minimapIconsTransform->transform().Find(name);
        return found ? found->gameObject() : nullptr;
    }

    // Declared before the world so that it is destroyed after it.
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content"}};
    World world;
    RenderSystem* render = nullptr;
    Ravozi* hero = nullptr;
    Map* map = nullptr;
};

TEST_F(MapTest, ItsCameraDrawsOnlyTheMapIntoAPictureAndFollowsTheHeroOrHisVehicle) {
    Minimap* minimap = AddMinimap();
    ASSERT_NE(minimap, nullptr);
    ASSERT_TRUE(map->mapCamera);
    Camera& camera = *map->mapCamera;
    EXPECT_EQ(map->gameObject()->layer(), GameLayers::Map);
    EXPECT_EQ(map->mapPlaneTransform->layer(), GameLayers::Map);
    EXPECT_TRUE(camera.orthographic);
    EXPECT_EQ(camera.cullingMask, static_cast<int>(LayerBit(GameLayers::Map)));
    ASSERT_TRUE(camera.targetTexture());

    // The hero stands at height 2 and faces east. The camera must take his x and z, but its height
    // comes from the map's own, and its up direction must turn to east with him.
    hero->transform().SetPositionAndRotation({30, 2, -40}, Quaternion::Euler(0, 90, 0));
    Frames();
    const float mapHeight = map->transform().position().y;
    // An orthographic size is half the picture's height, so on foot the map reaches 70 m ahead of
    // the hero and 70 m behind.
    EXPECT_FLOAT_EQ(camera.orthographicSize, 70.0f);
    Vector3 at = camera.transform().position();
    EXPECT_NEAR(at.x, 30, 1e-3);
    EXPECT_NEAR(at.z, -40, 1e-3);
    EXPECT_NEAR(at.y, mapHeight + map->cameraHeight, 1e-3);
    EXPECT_NEAR(Vector3::Angle(camera.transform().forward(), Vector3::down()), 0, 0.01);
    // The top of the picture is where the hero heads.
    EXPECT_NEAR(Vector3::Angle(camera.transform().up(), Vector3::right()), 0, 0.01);
    // The minimap shows the map camera's picture.
    EXPECT_EQ(minimap->mapView->GetComponent<RawImage>()->texture(), camera.targetTexture()->texture());
    EXPECT_FLOAT_EQ(minimap->minimapViewRadius, 70.0f);

    // The hero's own pose stays where it was; the vehicle record alone moves the camera to the car
    // and doubles the reach to 140. The car faces south, so south is now the top of the picture.
    SceneObject* car = Thing("Car", {100, 0, 100});
    car->transform().SetEulerAngles({0, 180, 0});
    hero->vehicleData.isInVehicle = true;
    hero->vehicleData.vehicle = Ref<SceneObject>(car);
    Frames();
    EXPECT_FLOAT_EQ(camera.orthographicSize, 140.0f);
    EXPECT_NEAR(camera.transform().position().x, 100, 1e-3);
    EXPECT_NEAR(Vector3::Angle(camera.transform().up(), Vector3::back()), 0, 0.01);
    EXPECT_EQ(map->mapTargetTransform, car);
    EXPECT_FLOAT_EQ(minimap->minimapViewRadius, 140.0f);
}

TEST_F(MapTest, IconsFollowTheirObjectsAndGoWithThem) {
    Minimap* minimap = AddMinimap();
    SceneObject* enemy = Thing("Soldier", {12, 0, 34});
    SceneObject* icon = map->CreateMapIcon(*enemy, "EnemySwat");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name(), "EnemySwatMapIcon");
    EXPECT_EQ(icon->transform().parent(), &map->mapIconsTransform->transform());
    EXPECT_EQ(icon->layer(), GameLayers::Map);
    EXPECT_EQ(icon->transform().GetChild(0)->gameObject()->layer(), GameLayers::Map);
    // The local height is the icon's place in the stack, 1 for the first one, and not the object's
    // height. The entry's scale of 0.8 applies to x and z only.
    EXPECT_FLOAT_EQ(icon->transform().localPosition().y, 1.0f);
    EXPECT_EQ(icon->transform().localScale(), Vector3(0.8f, 1.0f, 0.8f));
    EXPECT_NEAR(icon->transform().position().x, 12, 1e-3);
    EXPECT_NEAR(icon->transform().position().z, 34, 1e-3);
    // A target gets an edge pointer with the target's sprite.
    SceneObject* pointer = Pointer(*minimap, "TargetMinimapIcon");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->GetComponentInChildren<Image>(true)->sprite, "MinimapIconTarget");

    // The object also rises to 3 here, which must not change the icon's height in the stack.
    enemy->transform().SetPosition({-5, 3, 8});
    Frames();
    EXPECT_NEAR(icon->transform().position().x, -5, 1e-3);
    EXPECT_NEAR(icon->transform().position().z, 8, 1e-3);
    EXPECT_NEAR(icon->transform().localPosition().y, 1.0f, 1e-4);

    // A Ref becomes empty when its object is destroyed, so these can be asked after the frames in
    // which the icon and pointer go; the plain pointers must not be used by then.
    Ref<SceneObject> iconRef(icon), pointerRef(pointer);
    world.Destroy(enemy);
    Frames(3);
    EXPECT_FALSE(iconRef);
    EXPECT_FALSE(pointerRef);

    // A vehicle's icon has no pointer; a type without an entry gets no icon.
    SceneObject* car = Thing("Car", {0, 0, 0});
    // Car is not a target in an Enemy mission, so its own entry applies, and that one has the
    // pointer flag off.
    ASSERT_NE(map->CreateMapIcon(*car, "Car"), nullptr);
    EXPECT_EQ(map->CreateMapIcon(*car), nullptr);
    EXPECT_EQ(map->CreateMapIcon(*car, "Lamp"), nullptr);
    // Only the car's icon is left: the soldier's went with him, and the two refused calls added
    // nothing.
    EXPECT_EQ(map->mapIconsTransform->transform().childCount(), 1);
    EXPECT_EQ(Pointer(*minimap, "CarMinimapIcon"), nullptr);
}

TEST_F(MapTest, AMissingIconTemplateIsLoggedAndSkipped) {
    LogCapture log;
    SceneObject* thing = Thing("Thing", {0, 0, 0});
    EXPECT_EQ(map->CreateMapIcon(*thing, "Broken"), nullptr);
    // The entry gives only the bare name; the folder and the "_Prefab" ending are added to it for
    // the load.
    EXPECT_TRUE(log.Contains("[Map] Loading BundleAssets/Shared/Prefabs/2D/NoSuchIcon_Prefab failed!!!"));
    EXPECT_EQ(map->mapIconsTransform->transform().childCount(), 0);
    // A failed load uses up no depth, so the next icon would still be placed at 1.
    EXPECT_FLOAT_EQ(map->mapIconDepth, 0.0f);
}

// Each new icon lies one higher than the last, up to 99, and then the count starts again at 1.
// Index 98 is the 99th icon, index 99 the hundredth. One car may carry all 101 icons, as nothing
// limits an object to one.
TEST_F(MapTest, TheHundredthIconIsPlacedAtDepthOneAgain) {
    SceneObject* car = Thing("Car", {0, 0, 0});
    std::vector<SceneObject*> icons;
    for (int i = 0; i < 101; ++i) icons.push_back(map->CreateMapIcon(*car, "Car"));
    EXPECT_FLOAT_EQ(icons[0]->transform().localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(icons[98]->transform().localPosition().y, 99.0f);
    EXPECT_FLOAT_EQ(icons[99]->transform().localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(icons[100]->transform().localPosition().y, 2.0f);
}

TEST_F(MapTest, PointersAskedForBeforeTheMinimapCameAreHandedToIt) {
    // A hidden package gets an icon only with the package finder, so without these bought items
    // the next call would return null.
    GameData::boughtShopItems = {"ShopItem1", "ShopItem11"};
    SceneObject* package = Thing("Package", {300, 0, 0});
    ASSERT_NE(map->CreateMapIcon(*package, "HiddenPackage"), nullptr);
    Minimap* minimap = AddMinimap();
    ASSERT_NE(minimap, nullptr);
    // No frame has run since the minimap was loaded, so the waiting pointer must be handed over
    // during the load itself.
    SceneObject* pointer = Pointer(*minimap, "HiddenPackageMinimapIcon");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->GetComponentInChildren<Image>(true)->sprite, "MinimapIconHiddenPackage");
}

TEST_F(MapTest, PointersSitOnTheEdgeTowardsTheirObjectAndTheNorthPointerPointsNorth) {
    Minimap* minimap = AddMinimap();
    SceneObject* item = Thing("Item", {0, 0, 0});
    // The pointer is asked for directly from the minimap, so no map icon takes part in this test.
    SceneObject* pointer = minimap->CreateMinimapIcon(*item, "HiddenPackage");
    ASSERT_NE(pointer, nullptr);
    SceneObject* north = Pointer(*minimap, "NorthMinimapIcon");
    ASSERT_NE(north, nullptr);
    Transform* arrow = pointer->transform().Find("Arrow");
    Transform* northArrow = north->transform().Find("Arrow");
    ASSERT_TRUE(arrow && northArrow);
    // Screen roll of the arrow, counter-clockwise from pointing up (ahead): 270 right, 180
    // behind, 90 left. The arrow sits on the 220-unit minimap's edge, 14 inside, y down.
    struct Case {
        const char* what;
        float heading;
        Vector3 item;
        float roll;
        Vector2 at;
        float northRoll;
    };
    const Case cases[] = {
        {"ahead", 0, {0, 0, 100}, 0, {0, -96}, 0},
        {"right", 0, {100, 0, 0}, 270, {96, 0}, 0},
        {"behind", 0, {0, 0, -100}, 180, {0, 96}, 0},
        {"left", 0, {-100, 0, 0}, 90, {-96, 0}, 0},
        {"ahead and to the right points from the corner", 0, {100, 5, 100}, 315, {96, -96}, 0},
        {"north while facing east is to the left", 90, {0, 0, 100}, 90, {-96, 0}, 90},
        {"east while facing south is to the left", 180, {100, 0, 0}, 90, {-96, 0}, 180},
        {"west while facing west is ahead", 270, {-100, 0, 0}, 0, {0, -96}, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What counts is the direction relative to the hero's heading. Facing east at 90, an item
        // to the north lies on his left and gives roll 90, and the north arrow's roll equals the
        // heading.
        hero->transform().SetEulerAngles({0, c.heading, 0});
        item->transform().SetPosition(c.item);
        Frames();
        // The difference is taken as an angle, so 359.99 and 0 count as almost equal.
        EXPECT_NEAR(Mathf::DeltaAngle(arrow->localEulerAngles().z, c.roll), 0, 0.05);
        EXPECT_NEAR(Mathf::DeltaAngle(northArrow->localEulerAngles().z, c.northRoll), 0, 0.05);
        // Half of 220 less 14 is 96. At 45 degrees both coordinates reach 96, so the arrows run
        // along a square and not a circle.
        Vector2 at = arrow->gameObject()->GetComponent<RectTransform>()->anchoredPosition;
        EXPECT_NEAR(at.x, c.at.x, 0.01f);
        EXPECT_NEAR(at.y, c.at.y, 0.01f);
    }
}

TEST_F(MapTest, APointerShowsOnlyBeyondTheMinimapsPicture) {
    Minimap* minimap = AddMinimap();
    SceneObject* item = Thing("Item", {0, 0, 0});
    SceneObject* pointer = minimap->CreateMinimapIcon(*item, "HiddenPackage");
    Image* arrow = pointer->GetComponentInChildren<Image>(true);
    // The reach is tested on each axis and not as a distance: (60, 60) is about 85 m away but
    // within 70 both ways, so no pointer shows, while (75, 10) is out on x alone.
    struct Case {
        Vector3 item;
        bool inVehicle;
        bool shown;
    };
    SceneObject* car = Thing("Car", {0, 0, 0});
    const Case cases[] = {
        {{0, 0, 50}, false, false},
        {{0, 80, 69}, false, false},  // height does not count
        {{-71, 0, 0}, false, true},
        {{60, 0, 60}, false, false},  // in the picture's corner: its mark shows there
        {{75, 0, 10}, false, true},
        {{100, 0, 0}, true, false},  // a vehicle's map reaches 140 m
        {{0, 0, -141}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item.x << "," << c.item.z << (c.inVehicle ? " in a vehicle" : " on foot"));
        hero->vehicleData.isInVehicle = c.inVehicle;
        // The car stands at the origin like the hero, so only the reach changes with the vehicle,
        // from 70 to 140.
        hero->vehicleData.vehicle = c.inVehicle ? Ref<SceneObject>(car) : Ref<SceneObject>();
        item->transform().SetPosition(c.item);
        Frames(2);  // the reach follows the map's camera a frame later at most
        // Only the arrow's image is switched; the pointer's object stays active even while nothing
        // shows.
        EXPECT_EQ(arrow->enabled(), c.shown);
        EXPECT_TRUE(pointer->activeSelf());
    }
}

// Any six of the city's red barrels complete the mission, but the map marks only as many as are
// still needed, the nearest first; the pin in the world goes to the nearest living one.
TEST_F(MapTest, OnlyTheNearestTargetsStillNeededAreMarked) {
    Minimap* minimap = AddMinimap();
    ASSERT_NE(minimap, nullptr);
    // The target is changed before the icons are made, and as the type equals it, the barrels use
    // the Target entry; RedBarrel has none of its own.
    MissionManager::missionData.target = "RedBarrel";
    MissionManager::missionData.targetsLeft = 2;
    std::vector<SceneObject*> barrels;
    // The barrels are 300, 40, 500 and 120 m from the hero and deliberately out of order. With two
    // still needed, the ones at 40 and 120 are to be marked.
    for (float x : {300.0f, 40.0f, -500.0f, 120.0f}) {
        barrels.push_back(Thing("Barrel", {x, 0, 0}));
        ASSERT_NE(map->CreateMapIcon(*barrels.back(), "RedBarrel"), nullptr);
    }
    // An unmarked barrel keeps its icon object; only the shape, the icon's first child, is hidden.
    // So the icon is looked up by the object it follows and the shape's own switch is read.
    auto shapeShown = [this](SceneObject* barrel) {
        for (Transform* icon : map->mapIconsTransform->transform().children())
            if (icon->gameObject()->GetComponent<MapIcon>()->itemTransform.get() == barrel)
                return icon->childCount() > 0 && icon->GetChild(0)->gameObject()->activeSelf();
        return false;
    };
    Frames(2);
    EXPECT_EQ(map->nearestTarget(), barrels[1]);
    EXPECT_TRUE(map->IsMarked(barrels[1]));
    EXPECT_TRUE(map->IsMarked(barrels[3]));
    EXPECT_FALSE(map->IsMarked(barrels[0]));
    EXPECT_FALSE(map->IsMarked(barrels[2]));
    EXPECT_TRUE(shapeShown(barrels[1]));
    EXPECT_FALSE(shapeShown(barrels[0]));
    // The north pointer is left out, as it belongs to no object. Of the two marked barrels only
    // the one at 120 m is beyond the reach of 70.
    int pointers = 0;
    for (Transform* p : minimap->minimapIconsTransform->transform().children())
        if (auto* icon = p->gameObject()->GetComponent<MinimapIcon>(); icon && !icon->stickNorth && icon->image->enabled()) ++pointers;
    EXPECT_EQ(pointers, 1) << "the marked barrel beyond the picture gets a pointer; the one 40 m off shows on it";

    // The nearest breaks: the next one is marked and pinned instead.
    barrels[1]->AddComponent<Destructible>()->destructibleData.destroyed = true;
    Frames(2);
    EXPECT_EQ(map->nearestTarget(), barrels[3]);
    EXPECT_TRUE(map->IsMarked(barrels[0]));
    // With nothing left to destroy there is no nearest target, although three barrels still stand.
    MissionManager::missionData.targetsLeft = 0;
    Frames(1);
    EXPECT_EQ(map->nearestTarget(), nullptr);
}

TEST_F(MapTest, WithoutItsPartsTheMapSaysWhatIsMissing) {
    // The fixture's map is removed at once so that only the bare one can log; the map member must
    // not be used after this.
    world.DestroyImmediate(map->gameObject());
    LogCapture log;
    SceneObject* bare = world.CreateObject("BareMap");
    bare->AddComponent<Map>();
    // The three missing parts are reported as soon as the component is added, before a frame has
    // run.
    EXPECT_TRUE(log.Contains("[Map] Plane not found!"));
    EXPECT_TRUE(log.Contains("[Map] CameraTransform not found!"));
    EXPECT_TRUE(log.Contains("[Map] Icons not found!"));
    // The bare map has not run a frame yet, so it has had no hero at all. Three frames must log
    // this once and not once each.
    Scripts::hammer.reset();
    Frames(3);
    EXPECT_EQ(log.Count("[Map] Could not find Ravozi in Scripts!"), 1);
}

TEST_F(MapTest, AHeroWhoDiesIsNoMissingHero) {
    // These frames let the map find the hero first. Losing him afterwards must log nothing, unlike
    // in the test above, where he was absent from the start.
    Frames(2);
    LogCapture log;
    Scripts::hammer.reset();
    Frames(3);
    EXPECT_EQ(log.Count("[Map] Could not find Ravozi in Scripts!"), 0);
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

TEST(MapIconsContent, EachEntryNeedsItsTemplateScaleAndPointerFlag) {
    Dictionary shared;
    auto icons = std::make_shared<Dictionary>();
    auto good = std::make_shared<Dictionary>();
    good->Set("prefab", DicEntry("MapIconTarget"));
    good->Set("scale", DicEntry(0.8f));
    good->Set("minimapIcon", DicEntry(true));
    icons->Set("Target", DicEntry(good));
    auto bad = std::make_shared<Dictionary>();
    bad->Set("prefab", DicEntry("MapIconEnemy"));
    // A whole number is refused even though its value would do, because the scale must be stored
    // as a float. This record also lacks minimapIcon, so it yields two faults, and the plain
    // string under Car yields the third.
    bad->Set("scale", DicEntry(int32_t(1)));
    icons->Set("EnemySwat", DicEntry(bad));
    icons->Set("Car", DicEntry("MapIconVehicle"));
    shared.Set("MapIcons", DicEntry(icons));
    std::vector<std::string> faults;
    ContentChecker::CheckMapIcons(shared, "Shared.txt", faults);
    ASSERT_EQ(faults.size(), 3u);
    // The faults are expected in the order the entries were added, with EnemySwat before Car, and
    // a record's scale is reported before its flag.
    EXPECT_EQ(faults[0], "Shared.txt section MapIcons: \"EnemySwat\" needs FLOAT \"scale\"");
    EXPECT_EQ(faults[1], "Shared.txt section MapIcons: \"EnemySwat\" needs BOOL \"minimapIcon\"");
    EXPECT_EQ(faults[2], "Shared.txt section MapIcons: \"Car\" must be a record");
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

TEST(Minimap, AMinimapWithoutAMapSaysSoOnceWhenTheSceneHasWoken) {
    // Clears any reference to a map left in the shared state, since this test needs a minimap that
    // finds none.
    Scripts::ResetToDefaults();
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content"}};
    World world;
    world.SetResources(&resources);
    LogCapture log;
    SceneObject* o = Loader::LoadTemplate(world, "UI/Minimap");
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(log.Contains("[Minimap] Map script not assigned!"));  // the map may come later
    // The first frame wakes the scene, and the message may come from then on. The further frames
    // show that it is not repeated.
    for (int i = 0; i < 3; ++i) FrameLoop::RunFrame(world, 1.0f / 60.0f);
    EXPECT_EQ(log.Count("[Minimap] Map script not assigned!"), 1);
}

}  // namespace
}  // namespace rv
