// Build-time generator of the battle maps: reads the committed description (one block per map) and
// writes, for each map, its level template (Prefabs/Battle/<Map>.json: ground, outer walls,
// buildings, low walls with their cover nodes, props, navigation links, spawn points, the
// navigation set-up) and its scene (Scenes/<Map>.json: the level, lighting, the battle controller
// with its assistants and squads, the battle screen) below the given content folder. The same
// description always gives the same files.
// Usage: generate_battle_maps <BattleMaps.txt> <output content folder>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using rv::Color;
using rv::Vector3;

// ---- the description ------------------------------------------------------------------------------

struct MapDescription {
    std::string name;
    int line = 0;
    float width = 64, depth = 64;
    uint64_t seed = 1;
    bool night = false;
    int time = 90;
    std::string ground = "#6f7458", wall = "#8c857a", building = "#9a9284";
    int buildings = 3, covers = 12, props = 16, enemySpawns = 4, heroSpawns = 3, links = 2;
    std::vector<std::string> enemies;     // enemy soldier templates
    std::vector<std::string> assistants;  // assistant soldier templates placed near the hero
    std::vector<std::string> squadTemplates;  // soldiers of the map's squad (captain first)
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

std::vector<MapDescription> Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::vector<MapDescription> maps;
    MapDescription* current = nullptr;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // A line starting with "#" is a comment; elsewhere "#" starts a colour.
        if (const size_t first = text.find_first_not_of(" \t"); first != std::string::npos && text[first] == '#') continue;
        std::istringstream words(text);
        std::string key;
        if (!(words >> key)) continue;
        std::vector<std::string> values;
        for (std::string v; words >> v;) values.push_back(v);
        auto number = [&](size_t i) {
            if (i >= values.size()) Fail(path, line, "\"" + key + "\" needs a number");
            try {
                size_t used = 0;
                const float v = std::stof(values[i], &used);
                if (used != values[i].size()) throw std::invalid_argument("trailing");
                return v;
            } catch (const std::exception&) {
                Fail(path, line, "\"" + values[i] + "\" is not a number");
            }
        };
        auto count = [&](float low, float high) {
            const float v = number(0);
            if (v < low || v > high || v != std::floor(v)) Fail(path, line, "\"" + key + "\" wants a whole number from " +
                                                                             std::to_string(int(low)) + " to " + std::to_string(int(high)));
            return static_cast<int>(v);
        };
        if (key == "map") {
            if (values.size() != 1) Fail(path, line, "\"map\" wants one name");
            maps.push_back(MapDescription{});
            current = &maps.back();
            current->name = values[0];
            current->line = line;
            continue;
        }
        if (!current) Fail(path, line, "\"" + key + "\" before the first \"map\"");
        MapDescription& m = *current;
        if (key == "size") {
            m.width = number(0);
            m.depth = number(1);
            if (m.width < 40 || m.depth < 40 || m.width > 200 || m.depth > 200) Fail(path, line, "a map is 40 to 200 m each way");
        } else if (key == "seed") {
            m.seed = static_cast<uint64_t>(count(1, 1e6f));
        } else if (key == "night") {
            if (values.size() != 1 || (values[0] != "yes" && values[0] != "no")) Fail(path, line, "\"night\" is yes or no");
            m.night = values[0] == "yes";
        } else if (key == "time") {
            m.time = count(30, 600);
        } else if (key == "colors") {
            if (values.size() != 3) Fail(path, line, "\"colors\" wants ground, wall and building colours");
            m.ground = values[0];
            m.wall = values[1];
            m.building = values[2];
        } else if (key == "buildings") {
            m.buildings = count(0, 8);
        } else if (key == "covers") {
            m.covers = count(0, 40);
        } else if (key == "props") {
            m.props = count(0, 60);
        } else if (key == "enemySpawns") {
            m.enemySpawns = count(1, 8);
        } else if (key == "heroSpawns") {
            m.heroSpawns = count(1, 6);
        } else if (key == "links") {
            m.links = count(0, 8);
        } else if (key == "enemies") {
            if (values.empty()) Fail(path, line, "\"enemies\" wants at least one template");
            m.enemies = values;
        } else if (key == "assistants") {
            if (values.size() > 2) Fail(path, line, "a map has at most two assistants");
            m.assistants = values;
        } else if (key == "squad") {
            if (values.size() < 2) Fail(path, line, "\"squad\" wants a captain and at least one member");
            m.squadTemplates = values;
        } else {
            Fail(path, line, "unknown key \"" + key + "\"");
        }
    }
    if (maps.empty()) throw std::runtime_error(path + ": no \"map\" block");
    for (const MapDescription& m : maps)
        if (m.enemies.empty()) Fail(path, m.line, "map " + m.name + " names no \"enemies\"");
    return maps;
}

// ---- building blocks ------------------------------------------------------------------------------

double Round(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
json Vec(const Vector3& v) { return json::array({Round(v.x), Round(v.y), Round(v.z)}); }

json Object(const std::string& name, const Vector3& position, const Vector3& scale = Vector3::one(), float yaw = 0.0f) {
    json o{{"name", name}};
    if (position != Vector3::zero()) o["position"] = Vec(position);
    if (yaw != 0.0f) o["rotation"] = Vec({0, yaw, 0});
    if (scale != Vector3::one()) o["scale"] = Vec(scale);
    return o;
}

json Solid(const std::string& name, const std::string& layer, const Vector3& centre, const Vector3& size, const std::string& color,
           const char* mesh = "cube", float yaw = 0.0f) {
    json o = Object(name, centre, size, yaw);
    o["layer"] = layer;
    json renderer{{"type", "MeshRenderer"}, {"color", color}};
    if (std::string(mesh) != "cube") renderer["mesh"] = mesh;
    o["components"] = json::array({renderer, json{{"type", "BoxCollider"}}});
    return o;
}

struct Area {
    float x0, z0, x1, z1;
    bool Overlaps(const Area& o, float margin) const {
        return x0 < o.x1 + margin && o.x0 < x1 + margin && z0 < o.z1 + margin && o.z0 < z1 + margin;
    }
};

// A cover point: where a soldier hides (the node) and, through its sight offset, where it fires.
json CoverNode(const std::string& name, const Vector3& at, float yaw, bool advanced, const Vector3& sightOffset) {
    json node = Object(name, at, Vector3::one(), yaw);
    node["tag"] = "Cover";
    node["components"] = json::array({json{{"type", "CoverNodeScript"},
                                            {"SightNodeOffSet", Vec(sightOffset)},
                                            {"isAdvancedCover", advanced},
                                            {"coverNodeGroup", 0},
                                            {"angleForAdvancedCover", 100.0}}});
    return node;
}

class MapBuilder {
public:
    explicit MapBuilder(const MapDescription& d) : d_(d), rnd_(d.seed) {}

    json Template() {
        json root{{"comment", "Battle map " + d_.name + ", generated from content/Battle/BattleMaps.txt; do not edit."},
                  {"name", d_.name}};
        json children = json::array();
        const float w = d_.width, dd = d_.depth;
        children.push_back(Solid("Ground", "Default", {w * 0.5f, -0.5f, dd * 0.5f}, {w + 20, 1, dd + 20}, d_.ground));
        children.push_back(OuterWalls());
        children.push_back(Buildings());
        children.push_back(Covers());
        children.push_back(Props());
        children.push_back(Links());
        children.push_back(SpawnPoints("PlayerSpawnPoints", "HeroSpawn", d_.heroSpawns, 5.0f));
        children.push_back(SpawnPoints("EnemySpawnPoints", "EnemySpawn", d_.enemySpawns, dd - 5.0f));
        children.push_back(Object("CityPlayArea", {w * 0.5f, 0, dd * 0.5f}, {w, 1, dd}));
        children.push_back(Object("CityMapArea", {w * 0.5f, 0, dd * 0.5f}, {w, 1, dd}));
        json nav = Object("NavMesh", Vector3::zero());
        nav["components"] = json::array({json{{"type", "NavMeshConfig"},
                                              {"agentRadius", 0.4},
                                              {"agentHeight", 1.8},
                                              {"agentMaxClimb", 0.4},
                                              {"agentMaxSlope", 40.0},
                                              {"cellSize", 0.25},
                                              {"cellHeight", 0.2},
                                              {"tileSize", 64},
                                              {"layers", json::array({"Default", "Buildings"})},
                                              {"shippedMesh", "Navigation/" + d_.name + ".navmesh"}}});
        children.push_back(nav);
        json sun = Object("SunLight", {0, 60, 0}, Vector3::one());
        sun["rotation"] = Vec({d_.night ? 35.0f : 50.0f, -30.0f, 0});
        sun["components"] = json::array({json{{"type", "Light"},
                                              {"color", d_.night ? "#8fa4d6" : "#fff4e2"},
                                              {"intensity", d_.night ? 0.35 : 1.1},
                                              {"shadowStrength", d_.night ? 0.4 : 0.65}}});
        children.push_back(sun);
        root["children"] = children;
        return root;
    }

    json Scene() const {
        json objects = json::array();
        objects.push_back(json{{"name", "Level"}, {"components", json::array({json{{"type", "LevelScript"}}})}});
        json settings{{"type", "RenderSettings"}};
        if (d_.night) {
            settings.update(json{{"ambientColor", json::array({0.16, 0.18, 0.27})}, {"fog", true},
                                 {"fogColor", json::array({0.05, 0.06, 0.1})}, {"fogStartDistance", 15},
                                 {"fogEndDistance", 90}, {"skyMode", "Gradient"},
                                 {"skyTopColor", json::array({0.01, 0.02, 0.06})},
                                 {"skyHorizonColor", json::array({0.07, 0.08, 0.14})},
                                 {"skyBottomColor", json::array({0.03, 0.03, 0.05})}});
        } else {
            settings.update(json{{"ambientColor", json::array({0.45, 0.46, 0.5})}, {"fog", true},
                                 {"fogColor", json::array({0.72, 0.76, 0.82})}, {"fogStartDistance", 60},
                                 {"fogEndDistance", 260}, {"skyMode", "Texture"},
                                 {"skyTexture", "Textures/World/SkyboxDay_Texture.png"}});
        }
        objects.push_back(json{{"name", "LevelSettings"}, {"components", json::array({settings})}});

        json controller{{"type", "GameControllerCopy"},
                        {"isZombieMode", d_.night},
                        {"enemiesObjects", d_.enemies},
                        {"enemiesSpwanPosition", "Map/EnemySpawnPoints"},
                        {"playerSpawnPosition", "Map/PlayerSpawnPoints"},
                        {"totalGameTime", d_.time},
                        {"ac_Success", "Interface/Unlocked"},
                        {"ac_Failed", "Interface/Warning"}};
        json battleChildren = json::array({json{{"template", "Battle/" + d_.name}, {"name", "Map"}}});
        const char* assistantFields[] = {"playerAssitObject", "playerAssitObject2"};
        for (size_t i = 0; i < d_.assistants.size(); ++i) {
            const std::string name = "Assistant" + std::to_string(i + 1);
            battleChildren.push_back(json{{"template", d_.assistants[i]}, {"name", name}, {"active", false}});
            controller[assistantFields[i]] = name;
        }
        if (!d_.night) battleChildren.push_back(Squads());
        json battle{{"name", "GameController"}, {"components", json::array({controller})}, {"children", battleChildren}};
        objects.push_back(battle);
        // The registry every soldier, target and cover node of the battle joins.
        objects.push_back(json{{"template", "Soldiers/SoldierController_Prefab"}, {"name", "SoldierController"}});
        objects.push_back(json{{"template", "UI/BattleInterface"}, {"name", "BattleInterface"}});
        return json{{"comment", "Battle scene " + d_.name + ", generated from content/Battle/BattleMaps.txt; do not edit."},
                    {"objects", objects}};
    }

private:
    float Range(float a, float b) { return rnd_.Range(a, b); }

    // The enemy's command: once the hero's side reaches the near half, the soldiers gathered at the
    // north end are sent round both flanks while some keep the middle under fire.
    json Squads() const {
        const float w = d_.width, dd = d_.depth;
        json centre{{"type", "CommandCenter"},
                    {"attackingStartingPos", Vec({w * 0.5f, 0, dd - 6})},
                    {"defendingStartingPos", Vec({w * 0.5f, 0, dd * 0.3f})},
                    {"suppressingPositions", json::array({Vec({w * 0.4f, 1, dd * 0.35f}), Vec({w * 0.6f, 1, dd * 0.35f})})},
                    {"targetTeams", json::array({0})},
                    {"commandTeams", json::array({1})},
                    {"checkInterval", 2.0},
                    {"targetAreaRadius", dd * 0.3f},
                    {"commandAreaRadius", 18.0}};
        auto route = [&](const std::string& name, float x) {
            json r{{"name", name}};
            r["components"] = json::array({json{{"type", "FlankingRoute"},
                                                {"route", json::array({Vec({x, 0, dd - 12}), Vec({x, 0, dd * 0.5f}), Vec({x, 0, dd * 0.25f}),
                                                                       Vec({w * 0.5f, 0, dd * 0.15f})})}}});
            return r;
        };
        return json{{"name", "Squads"},
                    {"components", json::array({centre})},
                    {"children", json::array({route("FlankWest", 5.0f), route("FlankEast", w - 5.0f)})}};
    }

    bool Free(const Area& a, float margin) const {
        for (const Area& o : taken_)
            if (a.Overlaps(o, margin)) return false;
        return true;
    }

    json OuterWalls() {
        json walls = Object("OuterWalls", Vector3::zero());
        const float w = d_.width, dd = d_.depth, h = 4.0f, t = 1.0f;
        json c = json::array();
        c.push_back(Solid("WallSouth", "Buildings", {w * 0.5f, h * 0.5f, -t * 0.5f}, {w + 2 * t, h, t}, d_.wall));
        c.push_back(Solid("WallNorth", "Buildings", {w * 0.5f, h * 0.5f, dd + t * 0.5f}, {w + 2 * t, h, t}, d_.wall));
        c.push_back(Solid("WallWest", "Buildings", {-t * 0.5f, h * 0.5f, dd * 0.5f}, {t, h, dd}, d_.wall));
        c.push_back(Solid("WallEast", "Buildings", {w + t * 0.5f, h * 0.5f, dd * 0.5f}, {t, h, dd}, d_.wall));
        walls["children"] = c;
        return walls;
    }

    // Blocks in the middle band; each corner facing either end is an advanced cover spot, where a
    // soldier leans out sideways to fire.
    json Buildings() {
        json group = Object("Buildings", Vector3::zero());
        json c = json::array();
        json corners = Object("CoverGroup_Corners", Vector3::zero());
        json nodes = json::array();
        for (int i = 0, tries = 0; i < d_.buildings && tries < 200; ++tries) {
            const float sx = Range(6, 10), sz = Range(5, 8), h = Range(4.5f, 8);
            const float x = Range(6 + sx * 0.5f, d_.width - 6 - sx * 0.5f);
            const float z = Range(18 + sz * 0.5f, d_.depth - 18 - sz * 0.5f);
            const Area a{x - sx * 0.5f, z - sz * 0.5f, x + sx * 0.5f, z + sz * 0.5f};
            if (!Free(a, 5.0f)) continue;
            taken_.push_back(a);
            ++i;
            c.push_back(Solid("Building" + std::to_string(i), "Buildings", {x, h * 0.5f, z}, {sx, h, sz}, d_.building));
            // Both long faces: a node at each end, facing the wall, leaning out past the corner.
            for (int face = -1; face <= 1; face += 2) {
                const float nz = z + face * (sz * 0.5f + 0.6f);
                const float yaw = face < 0 ? 0.0f : 180.0f;  // forward towards the wall
                for (int end = -1; end <= 1; end += 2) {
                    const float nx = x + end * (sx * 0.5f - 0.5f);
                    // Right of a node facing +z is +x: lean out towards the nearer corner.
                    const float lean = static_cast<float>(end * (face < 0 ? 1 : -1)) * 1.2f;
                    nodes.push_back(CoverNode("CornerNode" + std::to_string(nodes.size() + 1), {nx, 0, nz}, yaw, true, {0, 0.2f, lean}));
                }
            }
        }
        corners["children"] = nodes;
        group["children"] = c;
        coverGroups_.push_back(corners);
        return group;
    }

    // Waist-high walls across the field, each with a node on either side: hide behind, stand up to
    // fire over it.
    json Covers() {
        json group = Object("Covers", Vector3::zero());
        std::map<int, json> zones;  // cover groups by third of the field, hero side first
        json walls = json::array();
        for (int i = 0, tries = 0; i < d_.covers && tries < 400; ++tries) {
            const bool across = rnd_.Value() < 0.75f;  // most face the ends of the map
            const float len = Range(2.5f, 4.0f);
            const float sx = across ? len : 0.5f, sz = across ? 0.5f : len;
            const float x = Range(4, d_.width - 4), z = Range(11, d_.depth - 11);
            const Area a{x - sx * 0.5f, z - sz * 0.5f, x + sx * 0.5f, z + sz * 0.5f};
            if (!Free(a, 2.0f)) continue;
            taken_.push_back(a);
            ++i;
            const std::string name = "LowWall" + std::to_string(i);
            walls.push_back(Solid(name, "Default", {x, 0.55f, z}, {sx, 1.1f, sz}, d_.wall));
            lowWalls_.push_back({x, z, across});
            const int zone = std::clamp(static_cast<int>(z / (d_.depth / 3.0f)), 0, 2);
            json& nodes = zones[zone];
            if (nodes.is_null()) nodes = json::array();
            for (int side = -1; side <= 1; side += 2) {
                Vector3 at = across ? Vector3(x, 0, z + side * 0.75f) : Vector3(x + side * 0.75f, 0, z);
                const float yaw = across ? (side < 0 ? 0.0f : 180.0f) : (side < 0 ? 90.0f : 270.0f);
                nodes.push_back(CoverNode(name + (side < 0 ? "_NodeA" : "_NodeB"), at, yaw, false, {0, 1.0f, 0}));
            }
        }
        group["children"] = walls;
        static const char* kZoneNames[] = {"CoverGroup_Near", "CoverGroup_Middle", "CoverGroup_Far"};
        for (auto& [zone, nodes] : zones) {
            json g = Object(kZoneNames[zone], Vector3::zero());
            g["children"] = nodes;
            coverGroups_.push_back(g);
        }
        json all = Object("CoverNodes", Vector3::zero());
        all["children"] = coverGroups_;
        json both = Object("Cover", Vector3::zero());
        both["children"] = json::array({group, all});
        return both;
    }

    json Props() {
        json group = Object("Props", Vector3::zero());
        json c = json::array();
        for (int i = 0, tries = 0; i < d_.props && tries < 400; ++tries) {
            const float x = Range(2, d_.width - 2), z = Range(2, d_.depth - 2);
            const int kind = rnd_.Range(0, d_.night ? 3 : 2);
            const float size = kind == 0 ? Range(0.8f, 1.3f) : 0.7f;
            const Area a{x - size, z - size, x + size, z + size};
            // The spawn ends stay clear so nobody appears inside a crate.
            if (z < 9 || z > d_.depth - 9 || !Free(a, 1.0f)) continue;
            taken_.push_back(a);
            ++i;
            const std::string n = std::to_string(i);
            if (kind == 0) {
                c.push_back(Solid("Crate" + n, "Default", {x, size * 0.5f, z}, {size, size, size}, "#8a6a3e", "cube", Range(0, 90)));
            } else if (kind == 1) {
                c.push_back(Solid("Barrel" + n, "Default", {x, 0.5f, z}, {0.7f, 1.0f, 0.7f}, d_.night ? "#5a2a22" : "#3e6a8c", "cylinder"));
            } else {
                // A lamp post: the only light on a night map besides the moon.
                json post = Solid("LampPost" + n, "Default", {x, 2.0f, z}, {0.2f, 4.0f, 0.2f}, "#303236", "cylinder");
                json head = Object("Lamp", {0, 0.52f, 0}, {3.0f, 0.04f, 3.0f});
                head["components"] = json::array({json{{"type", "MeshRenderer"}, {"mesh", "sphere"}, {"color", "#fff0b0"},
                                                       {"emission", "#ffd870"}, {"lit", false}}});
                post["children"] = json::array({head});
                c.push_back(post);
            }
        }
        group["children"] = c;
        return group;
    }

    // Vaults over the first low walls: soldiers take the short way over instead of round.
    json Links() {
        json group = Object("NavLinks", Vector3::zero());
        json c = json::array();
        for (size_t i = 0; i < lowWalls_.size() && static_cast<int>(i) < d_.links; ++i) {
            const LowWall& w = lowWalls_[i];
            const Vector3 start = w.across ? Vector3(w.x, 0, w.z - 1.2f) : Vector3(w.x - 1.2f, 0, w.z);
            const Vector3 end = w.across ? Vector3(0, 0, 2.4f) : Vector3(2.4f, 0, 0);
            json link = Object("VaultLink" + std::to_string(i + 1), start);
            link["components"] = json::array({json{{"type", "OffMeshLink"}, {"endPoint", Vec(end)}, {"bidirectional", true}, {"radius", 0.6}},
                                              json{{"type", "TacticalNavLink"}, {"animtype", "Vault"}, {"destination", Vec(start + end)}}});
            c.push_back(link);
        }
        group["children"] = c;
        return group;
    }

    json SpawnPoints(const std::string& group, const std::string& name, int n, float z) {
        json g = Object(group, Vector3::zero());
        json c = json::array();
        const float yaw = z < d_.depth * 0.5f ? 0.0f : 180.0f;  // facing the other end
        for (int i = 0; i < n; ++i) {
            const float x = d_.width * (i + 1) / (n + 1);
            c.push_back(Object(name + std::to_string(i + 1), {x, 0.1f, z}, Vector3::one(), yaw));
            taken_.push_back({x - 2, z - 2, x + 2, z + 2});
        }
        g["children"] = c;
        return g;
    }

    struct LowWall {
        float x, z;
        bool across;
    };

    const MapDescription& d_;
    rv::Random rnd_;
    std::vector<Area> taken_;
    std::vector<LowWall> lowWalls_;
    json coverGroups_ = json::array();
};

bool WriteAtomically(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: generate_battle_maps <BattleMaps.txt> <output content folder>\n");
        return 2;
    }
    try {
        const fs::path out = argv[2];
        for (const MapDescription& d : Load(argv[1])) {
            MapBuilder builder(d);
            const std::string prefab = builder.Template().dump(1);
            const std::string scene = builder.Scene().dump(1);
            if (!WriteAtomically(out / "Prefabs" / "Battle" / (d.name + ".json"), prefab) ||
                !WriteAtomically(out / "Scenes" / (d.name + ".json"), scene)) {
                std::fprintf(stderr, "generate_battle_maps: cannot write %s below %s\n", d.name.c_str(), argv[2]);
                return 1;
            }
            std::printf("generate_battle_maps: %s\n", d.name.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generate_battle_maps: %s\n", e.what());
        return 1;
    }
    return 0;
}
