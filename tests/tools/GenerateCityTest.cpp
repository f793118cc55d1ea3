// The city generator on small descriptions: same bytes for the same description, the groups and
// markers the level code looks up by name, a template the engine loads, buildings that do not
// overlap, roofs reachable by their ramps and stairs, and streets that carry a navigation mesh.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "missions/city/CityBuilder.h"
#include "missions/city/CityDescription.h"
#include "missions/city/CityMap.h"
#include "platform/core/ContentError.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateParser.h"
#include "platform/scene/World.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

using json = nlohmann::json;

// Two by two blocks with every kind of street district, a harbour on water and a park.
const char* kTinyCity = R"(# tiny
seed 7
grid 3 3
blockSize 40
roadWidth 12
pavementWidth 3
district Water    0 0 1 0
district Harbour  0 1 1 1
district Downtown 2 2 2 2
district Park     0 2 1 2
props Car 6
props Barrel 5
props RedBarrel 4
props Crate 5
props Container 2
spawn 2 2
menu 2 1
)";

// Parses the given text, by default the tiny city, under the file name "City.txt", the name parse
// errors quote. A test that needs a variation edits a copy of the text and passes that in.
CityDescription Tiny(const std::string& text = kTinyCity) { return CityDescription::Parse(text, "City.txt"); }

// Looks through the direct children of a node and returns the first with that name, or null when
// the node has no "children" key or no child matches. The pointer leads into the given document,
// so the caller must keep that document alive while using it. Each child examined must have a
// "name", since indexing a const json object with a missing key is undefined.
const json* Child(const json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const json& c : node["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

// Cuts a name at its first underscore: "Car_3" gives "Car". A name without an underscore comes
// back whole, because find then yields npos and substr takes everything.
std::string TypeWord(const std::string& name) { return name.substr(0, name.find('_')); }

// Two builds from separately parsed copies of one description must match byte for byte, so the
// generator may not depend on clock, addresses or leftover state.
TEST(GenerateCity, SameDescriptionSameBytesAndTheSeedChangesThem) {
    std::string first = CityBuilder::BuildJson(Tiny());
    EXPECT_EQ(first, CityBuilder::BuildJson(Tiny()));
    std::string other = kTinyCity;
    // Both strings are six characters long, so nothing else in the description moves. If the "seed
    // 7" line left kTinyCity, find would yield npos and replace would throw, failing the test
    // rather than comparing two equal cities.
    other.replace(other.find("seed 7"), 6, "seed 8");
    EXPECT_NE(first, CityBuilder::BuildJson(Tiny(other)));
}

// Inspects the generated JSON directly, without loading it into the engine. Child does not search
// deeper levels, so the groups must sit right under the root and the camera markers right under
// "CameraDummies".
TEST(GenerateCity, HoldsTheLevelGroupsMarkersSunSkyAndNavigation) {
    json city = json::parse(CityBuilder::BuildJson(Tiny()));
    EXPECT_EQ(city["name"], "City");
    for (const char* group : {"Street", "Buildings", "Misc", "PlayerUnitsMain", "PlayerUnits", "HammerSpawnDefault",
                              "MenuObjects", "SunLight", "SunLight (1)", "Skybox_Prefab", "NavMesh"})
        EXPECT_NE(Child(city, group), nullptr) << group;
    const json* markers = Child(city, "CameraDummies");
    // Fatal, because the loop below dereferences the pointer.
    ASSERT_NE(markers, nullptr);
    for (const char* marker : {"StartMenuCamera_Dummy", "MenuCamera_Dummy", "EndMenuCamera_Dummy", "MissionSelectCamera_Dummy",
                               "HelpCamera_Dummy", "SettingsCamera_Dummy", "CreditsCamera_Dummy", "AchievementsCamera_Dummy"})
        EXPECT_NE(Child(*markers, marker), nullptr) << marker;
    // Vehicles arrive with the vehicle content: the unit groups start empty.
    EXPECT_FALSE(Child(city, "PlayerUnitsMain")->contains("children"));
}

// Builds the tiny city's template into a world with physics, as a scene load would.
class GeneratedCity : public ::testing::Test {
protected:
    // Runs generator, parser and scene load in turn. The physics system joins the world before the
    // template is instantiated, so it is there when the colliders are created. No frame runs
    // before the tests cast their rays, so the transforms are handed to physics explicitly at the
    // end.
    void SetUp() override {
        text = CityBuilder::BuildJson(Tiny(), &stats);
        physics = world.AddSystem<PhysicsWorld>();
        Resources resources({std::string(RAVOZI_TEST_DATA)});
        auto t = TemplateParser(resources).ParseTemplateText(text, "Prefabs/City/City.json", "City/City");
        root = t->Instantiate(world);
        physics->SyncTransforms();
    }
    // Lists the direct children of the object at a path below the root. A path that does not exist
    // gives an empty list, not a failure, so a test that needs entries has to check their number
    // itself.
    std::vector<SceneObject*> Children(const char* path) const {
        std::vector<SceneObject*> out;
        Transform* t = root->transform().Find(path);
        if (!t) return out;
        for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->gameObject());
        return out;
    }
    // Casts a ray straight down from y 200 over a length of 400, so it covers heights down to -200
    // and reports the topmost collider. A miss gives -1000, far outside each range the tests
    // accept, so a hole in the ground fails the comparison.
    float GroundHeightAt(float x, float z) {
        RaycastHit hit;
        return physics->Raycast({x, 200, z}, {0, -1, 0}, hit, 400.0f) ? hit.point.y : -1000.0f;
    }

    World world;
    PhysicsWorld* physics = nullptr;
    // The builder's own tallies, filled in SetUp and compared with what the engine really loaded.
    CityBuilder::Stats stats;
    std::string text;
    SceneObject* root = nullptr;
};

// The builder counts colliders while writing and physics counts them after loading; a collider
// lost or added on the way through the template shows up as a difference.
TEST_F(GeneratedCity, LoadsWithEveryObjectAndColliderItCounted) {
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(static_cast<int>(physics->colliderCount()), stats.colliders);
    EXPECT_GT(stats.buildings, 4);
    EXPECT_NE(world.Find("HammerSpawnDefault"), nullptr);
    EXPECT_NE(world.Find("MenuCamera_Dummy"), nullptr);
}

TEST_F(GeneratedCity, BuildingsAndPropsSitOnTheirLayersNamedByTypeWord) {
    // "Sandbag" is accepted although the tiny description has no props line for it.
    const std::set<std::string> propWords{"Barrel", "RedBarrel", "Crate", "Car", "Container", "Sandbag"};
    for (SceneObject* b : Children("Buildings")) {
        EXPECT_EQ(b->layer(), Layers::NameToLayer("Buildings")) << b->name();
        // The word may stand anywhere before the first underscore, so differently prefixed kinds
        // of building pass.
        EXPECT_NE(TypeWord(b->name()).find("Building"), std::string::npos) << b->name();
        EXPECT_NE(b->GetComponent<BoxCollider>(), nullptr) << b->name();
    }
    auto misc = Children("Misc");
    ASSERT_FALSE(misc.empty());
    for (SceneObject* p : misc) {
        EXPECT_EQ(p->layer(), Layers::NameToLayer("Destructibles")) << p->name();
        EXPECT_EQ(propWords.count(TypeWord(p->name())), 1u) << p->name();
        EXPECT_NE(p->GetComponent<MeshRenderer>(), nullptr) << p->name();
    }
    // Street pieces are named "Street..." (left alone by the destructible registration); the
    // furniture among them is named by its type word.
    for (SceneObject* f : Children("Street/StreetFurniture")) {
        std::string word = TypeWord(f->name());
        EXPECT_TRUE(word == "Lamp" || word == "Bench" || word == "Fence" || word == "TrafficLight") << f->name();
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    for (SceneObject* r : Children("Street/StreetRoads")) EXPECT_EQ(r->name().rfind("Street", 0), 0u) << r->name();
    // The count asked for by the "props Car 6" line: all six must have found a place.
    EXPECT_EQ(stats.byType["Car"], 6);
}

// Compares the buildings pairwise as rectangles seen from above; height plays no part.
TEST_F(GeneratedCity, BuildingFootprintsDoNotOverlap) {
    struct Box2 {
        float x0, z0, x1, z1;
        std::string name;
    };
    std::vector<Box2> boxes;
    for (SceneObject* b : Children("Buildings")) {
        // Position is taken as the centre and local scale as the full size: a building at x 20
        // with scale 10 covers 15 to 25. This holds for buildings that are not rotated and whose
        // parents do not scale them.
        Vector3 p = b->transform().position(), s = b->transform().localScale();
        boxes.push_back({p.x - s.x * 0.5f, p.z - s.z * 0.5f, p.x + s.x * 0.5f, p.z + s.z * 0.5f, b->name()});
    }
    // The inner index starts after the outer one, so a pair is compared once and a building is not
    // compared with itself.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t k = i + 1; k < boxes.size(); ++k) {
            const Box2 &a = boxes[i], &b = boxes[k];
            // Two rectangles overlap when their ranges cross on both x and z. The 0.01 margin lets
            // walls touch: with ranges 0 to 10 and 10 to 20 the second test asks 10 < 9.99, which
            // is false.
            bool overlap = a.x0 < b.x1 - 0.01f && b.x0 < a.x1 - 0.01f && a.z0 < b.z1 - 0.01f && b.z0 < a.z1 - 0.01f;
            EXPECT_FALSE(overlap) << a.name << " and " << b.name;
        }
}

// Finds the high end of each ramp and flight by geometry, then measures by raycast whether a roof
// of matching height lies next to it. Both kinds are expected to climb towards +x.
TEST_F(GeneratedCity, RampsAndStairsEndAtTheRoofTheyServe) {
    int ramps = 0, flights = 0;
    // The ground under a point at the high end of a way up, and the highest ground one step to
    // either side of it (where the roof is).
    auto expectRoofBeside = [&](float x, float z, const char* what) {
        float top = GroundHeightAt(x, z);
        float beside = 0.0f;
        // The way up runs along x, so the roof is looked for 2 units away on either z side. The
        // higher side counts, since the other may be open street.
        for (float dz : {-2.0f, 2.0f}) beside = std::max(beside, GroundHeightAt(x, z + dz));
        // A ramp built the wrong way round would have its low end here and stay under 3.
        EXPECT_GT(top, 3.0f) << what << " at " << x << "," << z << " does not rise towards +x";
        // The slack covers the probe standing slightly short of the top: 0.3 back on a 30 degree
        // slope costs about 0.17 in height.
        EXPECT_NEAR(top, beside, 0.45f) << what << " at " << x << "," << z << " ends away from its roof";
    };
    for (SceneObject* s : Children("Street/StreetScenery")) {
        if (s->name() == "StreetRamp") {
            Vector3 p = s->transform().position(), size = s->transform().localScale();
            // The scale gives the length along the slope, and the cosine turns it into ground
            // distance: 10 long at 30 degrees runs 8.66. The high end is then 4.33 from the
            // centre, and the probe stands 0.3 inside it so that the ray still meets the ramp.
            float run = size.x * std::cos(s->transform().eulerAngles().z * Mathf::Deg2Rad);
            expectRoofBeside(p.x + run * 0.5f - 0.3f, p.z, "ramp");
            ++ramps;
        } else if (s->name() == "StreetStairs") {
            // The last child is taken as the top step, so the generator has to write the steps
            // from bottom to top.
            Transform* last = s->transform().GetChild(s->transform().childCount() - 1);
            expectRoofBeside(last->position().x, last->position().z, "stairs");
            ++flights;
        }
    }
    // Ties the pieces found by name to the builder's count, so an access that was counted but not
    // written, or renamed, is noticed. The two checks below make sure both branches ran.
    EXPECT_EQ(ramps + flights, stats.rooftopAccesses);
    EXPECT_GT(ramps, 0);
    EXPECT_GT(flights, 0);
}

TEST_F(GeneratedCity, SlipwaysLeadFromTheHarbourFloorUpToTheQuay) {
    int slipways = 0;
    for (SceneObject* s : Children("Street/StreetScenery")) {
        if (s->name() != "StreetSlipway") continue;
        Vector3 p = s->transform().position();
        // Slipways tilt about x and run along z. The cosine is the same for -20 and 340 degrees,
        // so the sign or wrap of the Euler angle does not matter.
        float run = s->transform().localScale().z * std::cos(s->transform().eulerAngles().x * Mathf::Deg2Rad);
        // Which end is the quay: the one whose ground is higher.
        float a = GroundHeightAt(p.x, p.z - run * 0.5f + 0.5f), b = GroundHeightAt(p.x, p.z + run * 0.5f - 0.5f);
        // Heights are sampled half a unit inside both ends, where the slope has not quite reached
        // its limit: at one in four that is 0.125 short. Hence the wider tolerance than for the
        // flat quay below.
        EXPECT_NEAR(std::max(a, b), 0.0f, 0.35f) << "slipway at " << p.x << "," << p.z;
        EXPECT_NEAR(std::min(a, b), -5.0f, 0.35f) << "slipway at " << p.x << "," << p.z;
        // And the quay beyond its top end is solid ground at street level.
        float beyond = a > b ? GroundHeightAt(p.x, p.z - run * 0.5f - 1.0f) : GroundHeightAt(p.x, p.z + run * 0.5f + 1.0f);
        EXPECT_NEAR(beyond, 0.0f, 0.05f) << "slipway at " << p.x << "," << p.z;
        ++slipways;
    }
    EXPECT_EQ(slipways, 2);  // one for each water block of the tiny harbour
}

// Builds the mesh from the loaded scene and asks for a path across the city, so streets cut off by
// props, kerbs or gaps between pieces would fail here.
TEST_F(GeneratedCity, StreetsCarryANavigationMeshFromTheSpawn) {
    auto* nav = world.AddSystem<NavigationSystem>(world, std::string());
    ASSERT_TRUE(nav->BuildForScene()) << nav->lastError();
    Vector3 spawn = world.Find("HammerSpawnDefault")->transform().position();
    // Parsed again just for its measurements: with a road width of 12 the target lies at x 6 and 6
    // short of the far z edge.
    CityDescription d = Tiny();
    // From the spawn crossing to the far corner crossing of the grid.
    Vector3 corner{d.roadWidth * 0.5f, 0.0f, d.depth() - d.roadWidth * 0.5f};
    NavPath path;
    // A path that stops part of the way has a different status and does not pass.
    EXPECT_EQ(nav->CalculatePath(spawn, corner, path), NavPathStatus::Complete);
}

// Ten units painted on ten pixels make one pixel per unit, so expected colours can be read off the
// coordinates. Rows run downwards from the largest z: row y covers z from 9 - y to 10 - y.
TEST(GenerateCity, MapPictureHasNorthUpAndLaterAreasOnTop) {
    CityMap map;
    map.minX = 0;
    map.minZ = 0;
    map.maxX = 10;
    map.maxZ = 10;
    map.Add(0, 0, 10, 10, Color(0, 0, 1));
    map.Add(0, 5, 5, 10, Color(1, 0, 0));  // the north-west quarter
    map.Add(4, 6, 5, 7, Color(0, 1, 0));   // on top of it
    std::vector<uint8_t> rgb = map.Paint(10, 10);
    // Three bytes per pixel, row after row from the top.
    auto at = [&](int x, int y) { return std::vector<int>{rgb[(y * 10 + x) * 3], rgb[(y * 10 + x) * 3 + 1], rgb[(y * 10 + x) * 3 + 2]}; };
    EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0})) << "the top row is the largest z";
    EXPECT_EQ(at(9, 9), (std::vector<int>{0, 0, 255}));
    // Pixel (4, 3) covers x 4 to 5 and z 6 to 7. All three areas contain it, and the one added
    // last must win.
    EXPECT_EQ(at(4, 3), (std::vector<int>{0, 255, 0}));
}

TEST(GenerateCity, MapPictureShowsTheStreetAtTheSpawn) {
    CityMap map;
    CityDescription d = Tiny();
    // Fills the map as a by-product; the stats are not wanted here and are passed as null. The
    // next line builds again for the JSON, and both results agree because equal descriptions give
    // equal cities.
    CityBuilder::BuildJson(d, nullptr, &map);
    json city = json::parse(CityBuilder::BuildJson(d));
    const json& area = *Child(city, "CityMapArea");
    // The marker names the rectangle the picture covers.
    EXPECT_FLOAT_EQ(area["scale"][0].get<float>(), map.maxX - map.minX);
    EXPECT_FLOAT_EQ(area["scale"][2].get<float>(), map.maxZ - map.minZ);
    const int size = 200;
    std::vector<uint8_t> rgb = map.Paint(size, size);
    const json& spawn = Child(city, "HammerSpawnDefault")->at("position");
    // Scales a world position to a pixel. With a range of 0 to 10 and 200 pixels, x 6 becomes
    // column 120. The row is measured from maxZ because the picture has north up, so z 6 becomes
    // row 80.
    int x = static_cast<int>((spawn[0].get<float>() - map.minX) / (map.maxX - map.minX) * size);
    int y = static_cast<int>((map.maxZ - spawn[2].get<float>()) / (map.maxZ - map.minZ) * size);
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * size + x) * 3];
    EXPECT_EQ(p[0], 58);  // asphalt
    EXPECT_EQ(p[2], 62);
}

// One row of the error table: a faulty description and the text its error has to contain.
struct BadDescription {
    const char* text;
    const char* message;
};

class GenerateCityErrors : public ::testing::TestWithParam<BadDescription> {};

TEST_P(GenerateCityErrors, NameTheFileAndLine) {
    // Caught by hand so that the message can be examined. An exception of another type leaves the
    // test body and fails the test.
    try {
        CityDescription::Parse(GetParam().text, "City.txt");
        FAIL() << "accepted: " << GetParam().text;
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Line numbers count comment lines too, as the Water over Park row shows. Missing keys and
// conflicts with the menu block or spawn crossing carry no line number: a district may follow the
// line it conflicts with. Where both menu and spawn lie in water, as in the row with Water 0 0 1
// 1, the menu block is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Table, GenerateCityErrors,
    ::testing::Values(
        BadDescription{"grid 2 2\nspawn 0 0\nmenu 0 0\nfloors 3\n", "City.txt: line 4: unknown key \"floors\""},
        BadDescription{"grid 2 x\n", "City.txt: line 1: \"x\" is not a whole number"},
        BadDescription{"grid 2 2 2\n", "City.txt: line 1: \"grid\" takes 2 value(s)"},
        BadDescription{"grid 2 2\nblockSize 5\n", "City.txt: line 2: blockSize value 5 is outside 20..400"},
        BadDescription{"grid 2 2\ndistrict Park 0 0 1 1\n# a comment\ndistrict Water 1 1 1 1\n",
                       "City.txt: line 4: district Water overlaps the Park district of line 2"},
        BadDescription{"grid 2 2\ndistrict Moon 0 0 0 0\n", "City.txt: line 2: unknown district kind \"Moon\""},
        BadDescription{"grid 2 2\ndistrict Park 0 0 2 0\n", "City.txt: line 2: district value 2 is outside 0..1"},
        BadDescription{"district Park 0 0 0 0\n", "City.txt: line 1: \"grid\" must come before the districts"},
        BadDescription{"grid 2 2\nprops Piano 3\n", "City.txt: line 2: unknown prop type \"Piano\""},
        BadDescription{"grid 2 2\nprops Crate 3\nprops Crate 4\n", "City.txt: line 3: props Crate is given twice"},
        BadDescription{"grid 2 2\nmenu 0 0\n", "City.txt: the description has no \"spawn\" line"},
        BadDescription{"grid 2 2\nspawn 1 1\ndistrict Park 0 0 0 0\nmenu 0 0\n",
                       "City.txt: the menu block 0 0 lies in the Park district"},
        BadDescription{"grid 2 2\nspawn 0 0\ndistrict Water 0 0 1 1\nmenu 1 1\n",
                       "City.txt: the menu block 1 1 lies in the Water district"},
        BadDescription{"grid 2 2\ndistrict Water 0 0 0 0\nspawn 0 0\nmenu 1 1\n",
                       "City.txt: the spawn crossing 0 0 touches only water"}));

}  // namespace
}  // namespace rv
