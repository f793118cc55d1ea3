// The mission description and its builder: what a line says, the errors that name their line,
// and the builder's placing against the city (off solid objects, onto open ground).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "missions/city/CityBuilder.h"
#include "missions/city/CityDescription.h"
#include "missions/city/MissionBuilder.h"
#include "missions/city/MissionDescription.h"
#include "platform/core/ContentError.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

using json = nlohmann::json;

// Covers the two stages a mission goes through: text parsed into plans, then a plan turned into
// scene JSON against the shipped city. The first two tests need the parser alone and work on
// literal strings. The rest share a fixture whose Build runs both stages, so a ContentError there
// can come from the parser or from the builder. Faults are compared by the start of their message,
// source name and line number first, because that is what a mission's author goes by.
TEST(MissionDescriptionTest, ReadsEveryKindOfLineAndPlace) {
    MissionDescription d = MissionDescription::Parse(
        "# comment\n"
        "mission 4 Harbour\n"
        "note a warehouse\n"
        "start crossing 5 2\n"
        "spawner SoldierGroup road 4 1 E 0.5 -3 yaw 90\n"
        "prop RedBarrel 3 beside WarehouseBuilding 5 1 2\n"
        "package pier 5\n"
        "boss EnemyKatie lot 2 5 0.5 0.6\n"
        "group Units\n",
        "test.txt");
    ASSERT_EQ(d.missions.size(), 1u);
    // Find goes by the mission's number, not by its position: 4 is found though it is the first
    // entry, and 5 gives null.
    const MissionPlan* plan = d.Find(4);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(d.Find(5), nullptr);
    EXPECT_EQ(plan->district, "Harbour");
    EXPECT_EQ(plan->note, "a warehouse");
    // The start is an item too, so the six are start, spawner, prop, package, boss and group, in
    // the order of the text. The note goes into the plan itself and takes no index.
    ASSERT_EQ(plan->items.size(), 6u);
    const MissionItem& spawner = plan->items[1];
    EXPECT_EQ(spawner.what, MissionItem::What::Spawner);
    EXPECT_EQ(spawner.name, "SoldierGroup");
    EXPECT_EQ(spawner.place.kind, MissionPlace::Kind::Road);
    EXPECT_EQ(spawner.place.direction, 'E');
    // After the direction come the fraction along the road, 0.5, and the sideways offset, -3. The
    // offset may be negative, unlike the fraction, which is held to 0..1.
    EXPECT_FLOAT_EQ(spawner.place.side, -3.0f);
    EXPECT_TRUE(spawner.place.hasYaw);
    EXPECT_FLOAT_EQ(spawner.place.yaw, 90.0f);
    // Lines count from 1 and the comment line counts as well: comment 1, mission 2, note 3, start
    // 4, spawner 5. Skipping comments in the count would send an author to the wrong line.
    EXPECT_EQ(spawner.line, 5);
    const MissionItem& prop = plan->items[2];
    EXPECT_EQ(prop.count, 3);
    EXPECT_EQ(prop.place.kind, MissionPlace::Kind::Beside);
    EXPECT_EQ(prop.place.type, "WarehouseBuilding");
    // Of the three numbers after the building type, the last one is the index; the count 3 stands
    // before the place and is kept apart from it.
    EXPECT_EQ(prop.place.index, 2);
    EXPECT_EQ(plan->items[3].place.kind, MissionPlace::Kind::Pier);
    EXPECT_EQ(plan->items[4].what, MissionItem::What::Boss);
    EXPECT_FLOAT_EQ(plan->items[4].place.v, 0.6f);
    EXPECT_EQ(plan->items[5].name, "Units");
}

// A case passes when Parse throws a ContentError holding the expected text. Other exception types
// are not caught here and fail the whole test.
TEST(MissionDescriptionTest, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"start crossing 1 1\n", "line 1: \"start\" before the first \"mission\""},
        {"mission 31 Park\n", "line 1: value 31 is outside 1..30"},
        {"mission 1 Park\nmission 1 Park\n", "line 2: mission 1 is described twice"},
        {"mission 1 Park\nstart crossing 1 1\nstart crossing 2 2\n", "line 3: a mission has one start"},
        {"mission 1 Park\nspawner Soldier road 1 1 Q 0.5\n", "line 2: road direction \"Q\""},
        {"mission 1 Park\nspawner Soldier road 1 1 E 1.5\n", "line 2: value 1.5 is outside 0..1"},
        {"mission 1 Park\nspawner Soldier road 1 1 E\n", "line 2: \"spawner\" ends too early"},
        {"mission 1 Park\nprop RedBarrel 9 crossing 1 1\n", "line 2: value 9 is outside 1..6"},
        {"mission 1 Park\npackage roof 1 1\n", "line 2: unknown place \"roof\""},
        {"mission 1 Park\npackage crossing 1 1 extra\n", "line 2: unexpected \"extra\""},
        {"mission 1 Park\ngroup Boats\n", "line 2: group \"Boats\""},
        {"mission 1 Park\nfly away\n", "line 2: unknown line \"fly\""},
        {"mission 1 Park\nspawner Soldier lot 1 one 0.5 0.5\n", "line 2: \"one\" is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            MissionDescription::Parse(c.text, "Missions.txt");
            // Reached when Parse returns normally. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            // A substring is looked for, not the whole message: for direction "Q" the expected
            // text is just the beginning, and the wording after it may change freely. The name
            // passed to Parse must come first, followed by the line.
            EXPECT_NE(std::string(e.what()).find(std::string("Missions.txt: ") + c.expected), std::string::npos) << e.what();
        }
    }
}

// Members are initialised in the order they are declared, and both the builder and cityJson are
// made from city, so city has to stay first.
class MissionBuilderTest : public ::testing::Test {
protected:
    CityDescription city = CityDescription::Load(std::string(RAVOZI_SOURCE_DIR) + "/content/City/City.txt");
    // The builder gets the description and the city generated from it, and both must describe the
    // same city or points would be checked against the wrong buildings. One builder lives for a
    // whole test, so its notes can be read after Build.
    MissionBuilder builder{city, CityBuilder::BuildJson(city)};
    json cityJson = json::parse(CityBuilder::BuildJson(city));

    // Builds the first mission of the text and ignores later ones; the text must hold at least
    // one, since front() is taken without a check. Parsing and building are given the same source
    // name, so faults from both read alike.
    json Build(const std::string& aText, MissionBuilder::Options options = {}) {
        MissionDescription d = MissionDescription::Parse(aText, "Missions.txt");
        return json::parse(builder.BuildJson(d.missions.front(), "Missions.txt", options));
    }
    // Looks through direct children and goes no deeper, so nested nodes need one call per level.
    // The result points into aNode, which must outlive it; null means no children or no such name.
    static const json* Named(const json& aNode, const std::string& aName) {
        auto children = aNode.find("children");
        if (children == aNode.end()) return nullptr;
        for (const json& c : *children)
            if (c.value("name", std::string()) == aName) return &c;
        return nullptr;
    }
    // Whether (x, z) lies inside a building's footprint.
    bool InsideABuilding(float x, float z) {
        for (const json& group : cityJson["children"])
            if (group["name"] == "Buildings")
                for (const json& b : group["children"]) {
                    // The footprint is a rectangle centred on the position, with scale as full
                    // width and depth; rotation is not considered. A building at x 10 with width 8
                    // covers 6 to 14, and a point exactly on the edge counts as outside.
                    float bx = b["position"][0], bz = b["position"][2], w = b["scale"][0], d = b["scale"][2];
                    if (std::fabs(x - bx) < w * 0.5f && std::fabs(z - bz) < d * 0.5f) return true;
                }
        return false;
    }
};

TEST_F(MissionBuilderTest, APointInsideABuildingIsMovedOntoOpenGround) {
    // The middle of a residential block's southern row of houses.
    json m = Build("mission 1 Residential\nstart crossing 1 2\nspawner Soldier lot 1 2 0.5 0.12\nprop Crate 2 lot 1 2 0.3 0.1\npackage lot 1 2 0.6 0.1\n");
    EXPECT_EQ(m["name"], "Mission1");
    ASSERT_NE(Named(m, "HammerSpawn"), nullptr);
    const json& spawner = (*Named(m, "SpawnPoints"))["children"][0];
    EXPECT_FALSE(InsideABuilding(spawner["position"][0], spawner["position"][2]));
    // Build succeeds even though the described point was unusable, so the notes are how the author
    // learns of the move.
    EXPECT_FALSE(builder.notes().empty()) << "the move is told";
    const json& misc = *Named(m, "Misc");
    // Two crates from the count of 2, plus the package, which lands in the same group.
    ASSERT_EQ(misc["children"].size(), 3u);
    for (const json& prop : misc["children"]) {
        EXPECT_FALSE(InsideABuilding(prop["position"][0], prop["position"][2])) << prop["name"];
        EXPECT_NEAR(prop["position"][1].get<float>(), 0.15f, 1e-3) << "props stand on the lot";
    }
    // Children keep the order of the text: the crates take 0 and 1, so the package is at 2.
    EXPECT_EQ(misc["children"][2]["name"], "HiddenPackage");
    EXPECT_EQ(misc["children"][2]["template"], "Destructibles/HiddenPackage_Prefab");
}

TEST_F(MissionBuilderTest, RoadPointsFaceAlongTheRoadTowardsTheStart) {
    json m = Build("mission 2 Residential\nstart crossing 5 2\nspawner Soldier road 5 2 E 0.5\nspawner Soldier road 5 2 W 0.5\n");
    // Neither line gives a yaw, so the builder has to derive it. The points follow the text: 0 is
    // the one east of the crossing, 1 the one west of it.
    const json& points = (*Named(m, "SpawnPoints"))["children"];
    // East of the start it looks back west; west of it, east.
    EXPECT_NEAR(points[0]["rotation"][1].get<float>(), 270.0f, 0.01f);
    EXPECT_NEAR(points[1]["rotation"][1].get<float>(), 90.0f, 0.01f);
    // An east-west road keeps the z of its crossing row: row times pitch plus half the road's
    // width. With a pitch of 50 and a width of 10, row 2 would lie at 105.
    EXPECT_NEAR(points[0]["position"][2].get<float>(), 2 * city.pitch() + city.roadWidth * 0.5f, 0.01f);
    EXPECT_NEAR(points[0]["position"][1].get<float>(), 0.1f, 1e-3) << "a little above the road";
}

TEST_F(MissionBuilderTest, ABossBringsItsFightAndTheTriggersTheBuildHas) {
    const char* text = "mission 5 Park\nstart crossing 3 4\nboss EnemyJuggernaut crossing 2 5\n";
    // With default options the fight itself is still built, but the two trigger objects are left
    // out.
    json without = Build(text);
    ASSERT_NE(Named(without, "BossMission5"), nullptr);
    EXPECT_EQ(Named(without, "Mission5Boss"), nullptr);
    EXPECT_EQ(Named(without, "Mission5BossActivation"), nullptr);

    // Both options are switched on together here, so this test does not tell which of them brings
    // which object.
    json with = Build(text, {true, true});
    const json* shot = Named(with, "Mission5Boss");
    ASSERT_NE(shot, nullptr);
    // The name carries the _Prefab suffix, the same one the spawned boss object has in the running
    // city. The order of components matters to this test: trigger volume first, then the one that
    // knows the boss.
    EXPECT_EQ(shot->at("components")[1]["bossName"], "EnemyJuggernaut_Prefab");
    EXPECT_TRUE(shot->at("components")[0]["isTrigger"].get<bool>());
    EXPECT_NE(Named(with, "Mission5BossCamera_Dummy"), nullptr);
    EXPECT_NE(Named(with, "Mission5BossActivation"), nullptr);
    const json& stages = (*Named(*Named(with, "BossMission5"), "BossDummies"))["children"];
    ASSERT_EQ(stages.size(), 3u);
    // The switch is the last child of its stage, and its name holds the health at which the stage
    // ends: 65 for the first, 0 for the last.
    EXPECT_EQ(stages[0]["children"].back()["name"], "StageSwitchHealth65");
    EXPECT_EQ(stages[2]["children"].back()["name"], "StageSwitchHealth0");
    const json& spawner = (*Named(with, "SpawnPoints"))["children"][0];
    // The text has no spawner line, so this point comes from the boss line. Its spawner name drops
    // the "Enemy" prefix: EnemyJuggernaut becomes Juggernaut.
    EXPECT_EQ(spawner["components"][0]["spawner"], "Juggernaut");
}

TEST_F(MissionBuilderTest, TrafficKeepsToTheRightHandLaneRoundTheBlockOnItsRight) {
    json m = Build("mission 6 Residential\nstart crossing 2 6\ntraffic TrafficSedan road 2 6 E 0.5\nunit Van lot 1 5 0.5 0.5\n");
    const json* traffic = Named(m, "Traffic");
    ASSERT_NE(traffic, nullptr);
    const json& car = (*traffic)["children"][0];
    EXPECT_EQ(car["name"], "TrafficSedan_Prefab");
    EXPECT_EQ(car["template"], "Vehicles/TrafficSedan_Prefab");
    // A lane's middle lies a quarter of the road's width from the road's middle, as each direction
    // has one half of the road.
    const float lane = city.roadWidth * 0.25f;
    const float roadZ = 6 * city.pitch() + city.roadWidth * 0.5f;
    // Heading east, south of the middle of the road (its right), facing east.
    EXPECT_NEAR(car["position"][2].get<float>(), roadZ - lane, 0.01f);
    EXPECT_NEAR(car["rotation"][1].get<float>(), 90.0f, 0.01f);
    const json& points = car["components"][0]["points"];
    ASSERT_EQ(points.size(), 4u);
    // Round block (2, 5) clockwise seen from above: east, then south, west and north again.
    const float x2 = 2 * city.pitch() + city.roadWidth * 0.5f, x3 = 3 * city.pitch() + city.roadWidth * 0.5f;
    const float z5 = 5 * city.pitch() + city.roadWidth * 0.5f;
    // Each corner is drawn in by one lane offset towards the block, so the loop stays in the lane
    // beside it. With a pitch of 50 and a width of 10 the offset is 2.5 and the corners are
    // (107.5, 302.5), (152.5, 302.5), (152.5, 257.5) and (107.5, 257.5).
    const float expected[4][2] = {{x2 + lane, roadZ - lane}, {x3 - lane, roadZ - lane}, {x3 - lane, z5 + lane}, {x2 + lane, z5 + lane}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(points[i][0].get<float>(), expected[i][0], 0.01f) << i;
        // Points are stored as x, y, z, so index 2 is compared with the second expected value.
        EXPECT_NEAR(points[i][2].get<float>(), expected[i][1], 0.01f) << i;
    }
    // Off the road a unit just stands, with no lane.
    const json& van = (*Named(m, "Units"))["children"][0];
    EXPECT_EQ(van["name"], "Van_Prefab");
    EXPECT_FALSE(van.contains("components"));
    // This position has to be refused with an error; a car must not be put down without a loop to
    // follow.
    EXPECT_THROW(Build("mission 6 Residential\nstart crossing 2 6\ntraffic TrafficSedan road 0 0 W 0.5\n"), ContentError);
}

// These texts are well formed and get through the parser; it is the builder that refuses them. It
// can still name the line because every item carries its own. A missing start has no item to point
// at, so the line of the mission is named instead.
TEST_F(MissionBuilderTest, PlacesTheCityCannotGiveNameTheirLine) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"mission 1 Park\nstart crossing 1 2\npackage pier 40\n", "line 3: pier 40 asked for"},
        {"mission 1 Park\nstart crossing 1 2\nprop Crate 1 beside CastleBuilding 1 1 0\n", "line 3: building 0 of type CastleBuilding"},
        {"mission 1 Park\nstart crossing 1 2\nspawner Soldier lot 2 0 0.5 0.5\n", "line 3: spawner Soldier at"},  // the harbour basin
        {"mission 1 Park\nstart crossing 1 2\nboss Juggernaut crossing 2 5\n", "line 3: boss \"Juggernaut\" is not a character type"},
        {"mission 1 Park\nspawner Soldier crossing 1 2\n", "line 1: Mission1 has no start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Build(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("Missions.txt: ") + c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rv
