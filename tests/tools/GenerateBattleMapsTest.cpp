// The battle map generator: a bad description stops it with the file and line, and the shipped
// maps it built hold what a battle needs (the controller and its spawn points, cover nodes, vault
// links, the navigation set-up, the command centre by day, night and zombies in zombie mode).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/core/BuildPaths.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

using json = nlohmann::json;

// Runs the map generator as a child process on small broken descriptions and twice on the shipped
// one, then inspects maps already built under RAVOZI_GENERATED_DIR. Generate hands back exit code
// and printed text in a Ran, while ReadJson, Walk and Has search the JSON. The parameterised test
// does not call the generator itself, so its maps must have been built before it runs.
struct Ran {
    int code = -1;
    std::string out;
};

// The tool is looked up beside the generated folder, so RAVOZI_GENERATED_DIR must not end in a
// slash, or parent_path would only strip that slash. The quotes keep paths with spaces whole, and
// 2>&1 brings error messages into the same pipe.
Ran Generate(const std::string& aDescription, const std::string& anOut) {
    const std::string tool = (std::filesystem::path(RAVOZI_GENERATED_DIR).parent_path() / "generate_battle_maps").string();
    const std::string command = "'" + tool + "' '" + aDescription + "' '" + anOut + "' 2>&1";
    Ran r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    // A line longer than 511 characters arrives in pieces, which the appending joins again.
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) r.out += buffer;
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code: an exit with 1 is stored as 256 on Linux and
    // WEXITSTATUS turns it back into 1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

json ReadJson(const std::filesystem::path& aPath) {
    std::ifstream in(aPath);
    // A function that returns a value cannot use ASSERT_TRUE, so a missing file is noted here with
    // its path and the parse below then throws, which also fails the test.
    EXPECT_TRUE(in) << aPath;
    return json::parse(in);
}

// Every node below (and with) `aNode`, depth first.
void Walk(const json& aNode, const std::function<void(const json&)>& aVisit) {
    aVisit(aNode);
    if (aNode.contains("children"))
        for (const json& c : aNode["children"]) Walk(c, aVisit);
}

bool Has(const json& aNode, const std::string& aType) {
    // Indexing a const json with a key it lacks is undefined, so the key is checked first. Only
    // the node itself is searched, not its children.
    if (!aNode.contains("components")) return false;
    for (const json& c : aNode["components"])
        if (c["type"] == aType) return true;
    return false;
}

TEST(GenerateBattleMaps, ABadDescriptionNamesItsFileAndLine) {
    TempFolder folder("battle-maps");
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"map A\n  size 60 60\n  colour red\n  enemies Soldiers/Soldier_Prefab\n", ":3: unknown key \"colour\""},
        {"map A\n  size 60 sixty\n", ":2: \"sixty\" is not a number"},
        {"map A\n  size 20 60\n", ":2: a map is 40 to 200 m each way"},
        {"map A\n  assistants X Y Z\n", ":2: a map has at most two assistants"},
        {"map A\n  size 60 60\n", ":1: map A names no \"enemies\""},
        {"  size 60 60\n", ":1: \"size\" before the first \"map\""},
        {"# nothing\n", ": no \"map\" block"},
    };
    for (const auto& c : cases) {
        const std::string description = folder.File("maps.txt");
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before the generator reads it.
        std::ofstream(description, std::ios::trunc) << c.text;
        Ran r = Generate(description, folder.File("out"));
        EXPECT_EQ(r.code, 1) << c.text;
        // The expected text starts with a colon and follows the path directly, as in "maps.txt:3:
        // unknown key". An empty description has no line to blame, so its message carries none.
        EXPECT_NE(r.out.find(description + c.expected), std::string::npos) << r.out;
    }
}

TEST(GenerateBattleMaps, TheSameDescriptionGivesTheSameMaps) {
    TempFolder folder("battle-maps");
    const std::string description = std::string(RAVOZI_SOURCE_DIR) + "/content/Battle/BattleMaps.txt";
    ASSERT_EQ(Generate(description, folder.File("a")).code, 0);
    ASSERT_EQ(Generate(description, folder.File("b")).code, 0);
    for (const char* file : {"Prefabs/Battle/Map1.json", "Scenes/MapZombie3.json"}) {
        std::ifstream a(folder.File("a") + "/" + file), b(folder.File("b") + "/" + file);
        std::stringstream ta, tb;
        ta << a.rdbuf();
        tb << b.rdbuf();
        // Two files that could not be opened would both read as empty and compare equal.
        EXPECT_FALSE(ta.str().empty()) << file;
        EXPECT_EQ(ta.str(), tb.str()) << file;
    }
}

class ShippedBattleMap : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedBattleMap, HoldsWhatABattleNeeds) {
    const std::string map = GetParam();
    // rfind from position 0 can match only at the start: "MapZombie1" gives 0, "Map1" gives npos.
    const bool zombies = map.rfind("MapZombie", 0) == 0;
    const std::filesystem::path generated = RAVOZI_GENERATED_DIR;
    const json scene = ReadJson(generated / "Scenes" / (map + ".json"));
    const json level = ReadJson(generated / "Prefabs" / "Battle" / (map + ".json"));

    const json* controller = nullptr;
    const json* battle = nullptr;
    bool registry = false, screen = false, levelScript = false, centre = false;
    for (const json& o : scene["objects"]) {
        if (o.value("template", "") == "Soldiers/SoldierController_Prefab") registry = true;
        if (o.value("template", "") == "UI/BattleInterface") screen = true;
        if (Has(o, "LevelScript")) levelScript = true;
        if (Has(o, "GameControllerCopy")) {
            battle = &o;
            for (const json& c : o["components"])
                if (c["type"] == "GameControllerCopy") controller = &c;
        }
    }
    // Stops before the null pointer is used. battle is set by the same object as controller, so
    // this check covers both.
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(registry && screen && levelScript);
    EXPECT_EQ((*controller)["isZombieMode"], zombies);
    EXPECT_EQ((*controller)["enemiesObjects"][0], zombies ? "Soldiers/SoldierZombie_Prefab" : "Soldiers/Soldier_Prefab");
    int assistants = 0;
    for (const json& c : (*battle)["children"]) {
        if (c.value("template", "") == "Soldiers/SoldierAssistant_Prefab") ++assistants;
        if (Has(c, "CommandCenter")) centre = true;
    }
    EXPECT_LE(assistants, 2);
    // One assistant means the first key alone, two mean both keys, none means neither.
    EXPECT_EQ(controller->contains("playerAssitObject"), assistants >= 1);
    EXPECT_EQ(controller->contains("playerAssitObject2"), assistants == 2);
    EXPECT_EQ(centre, !zombies) << "the soldiers take orders by day";

    int heroSpawns = 0, enemySpawns = 0, nodes = 0, advanced = 0, links = 0, navConfigs = 0;
    for (const json& group : level["children"]) {
        const std::string name = group["name"];
        if (name == "PlayerSpawnPoints") heroSpawns = static_cast<int>(group["children"].size());
        if (name == "EnemySpawnPoints") enemySpawns = static_cast<int>(group["children"].size());
    }
    Walk(level, [&](const json& n) {
        if (Has(n, "CoverNodeScript")) {
            EXPECT_EQ(n.value("tag", ""), "Cover") << n["name"];
            ++nodes;
            for (const json& c : n["components"])
                if (c["type"] == "CoverNodeScript" && c["isAdvancedCover"] == true) ++advanced;
        }
        if (Has(n, "OffMeshLink")) {
            EXPECT_TRUE(Has(n, "TacticalNavLink")) << n["name"];
            ++links;
        }
        if (Has(n, "NavMeshConfig")) ++navConfigs;
    });
    EXPECT_GE(heroSpawns, 1);
    EXPECT_GE(enemySpawns, 3);
    EXPECT_GE(nodes, 20);
    EXPECT_GT(advanced, 0);
    EXPECT_GE(links, 1);
    EXPECT_EQ(navConfigs, 1);
    EXPECT_TRUE(std::filesystem::exists(generated / "Navigation" / (map + ".navmesh")));

    std::string sky;
    // Reads the first component, so RenderSettings must come first on its object. With no such
    // object sky stays empty and the comparison fails.
    for (const json& o : scene["objects"])
        if (Has(o, "RenderSettings")) sky = o["components"][0]["skyMode"];
    EXPECT_EQ(sky, zombies ? "Gradient" : "Texture") << "zombie maps are fought at night";
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedBattleMap,
                         ::testing::Values("Map1", "Map2", "Map3", "MapZombie1", "MapZombie2", "MapZombie3"));

}  // namespace
}  // namespace rv
