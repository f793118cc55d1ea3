/*
 * Turns a CityDescription into the JSON text of one object tree and, on request, into coloured
 * rectangles for a map picture. CityWriter runs its stages in a fixed order: ground, roads,
 * blocks, parked cars, loose props. Stages record the ground they take in a shared list that later
 * placements test, so a new order changes what fits. One seeded random stream feeds the choices,
 * so an added or removed draw shifts those after it. The finished groups are then moved under one
 * root, together with markers, menu set, lights and navigation settings.
 */
#include "missions/city/CityBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Str.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace rv {

namespace {

using json = nlohmann::ordered_json;
using Kind = CityDistrict::Kind;

constexpr float kKerb = 0.15f;        // lots and pavements stand this high above the road
// The ground's top lies at 0, the asphalt at 0.02 and the paint at 0.035; these small steps keep
// flat faces from sharing one depth and flickering.
constexpr float kRoadTop = 0.02f;     // asphalt skin over the ground
constexpr float kMarkTop = 0.035f;    // paint over the asphalt
constexpr float kBay = 4.0f;          // facade picture: one window bay wide ...
constexpr float kFloor = 3.5f;        // ... and one storey high
constexpr float kIndustrialBay = 6.0f;
constexpr float kIndustrialFloor = 4.0f;
constexpr float kQuayDepth = 5.0f;    // from the quay top down to the harbour floor
constexpr float kWaterLevel = -0.9f;
constexpr float kRoofSkin = 0.12f;    // roof covering over a building's collider top

// Rounds to thousandths in double, so the text stays short: 0.15f widened as it is would print as
// 0.15000000596.
double Round(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

json Vec(float x, float y, float z) { return json::array({Round(x), Round(y), Round(z)}); }

std::string Hex(const Color& c) {
    // The clamp matters because Vary can push a bright channel above 1, and a value over 255 would
    // print three digits and break the six-digit form.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Room for the hash sign, six digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f); }

// An area on the ground plane. The other methods assume x0 <= x1 and z0 <= z1.
struct Rect {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    float w() const { return x1 - x0; }
    float d() const { return z1 - z0; }
    float cx() const { return (x0 + x1) * 0.5f; }
    float cz() const { return (z0 + z1) * 0.5f; }
    // A negative margin grows the rectangle. A margin of more than half a side turns it inside
    // out, giving a negative width or depth that callers can test for.
    Rect Inset(float m) const { return {x0 + m, z0 + m, x1 - m, z1 - m}; }
    // `margin` is the gap asked for between the two. Edges at 10 and 10.2 count as overlapping
    // with margin 0.3, as 10.2 < 10.3. With margin 0, rectangles that merely touch do not overlap.
    bool Overlaps(const Rect& o, float margin = 0.0f) const {
        return x0 < o.x1 + margin && o.x0 < x1 + margin && z0 < o.z1 + margin && o.z0 < z1 + margin;
    }
    bool Contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
};

// One object of the template under construction.
class Node {
public:
    Node(std::string name, Vector3 position, Vector3 scale = Vector3::one(), Vector3 euler = Vector3::zero()) {
        j_["name"] = std::move(name);
        // Zero position, zero rotation and unit scale are left out of the text. Code that reads a
        // node back, as Surface does, must therefore test for the key first.
        if (position != Vector3::zero()) j_["position"] = Vec(position.x, position.y, position.z);
        if (euler != Vector3::zero()) j_["rotation"] = Vec(euler.x, euler.y, euler.z);
        if (scale != Vector3::one()) j_["scale"] = Vec(scale.x, scale.y, scale.z);
    }
    Node& Layer(const char* layer) {
        j_["layer"] = layer;
        return *this;
    }
    Node& Active(bool active) {
        j_["active"] = active;
        return *this;
    }
    Node& Component(json c) {
        // A missing key starts as null, and push_back turns null into an array, so the first
        // component needs no special case.
        j_["components"].push_back(std::move(c));
        return *this;
    }
    // A shape drawn in a colour; `extra` adds texture, emission or blend fields.
    Node& Renderer(const char* mesh, const Color& color, json extra = json::object()) {
        json c{{"type", "MeshRenderer"}};
        if (std::string(mesh) != "cube") c["mesh"] = mesh;
        c["color"] = Hex(color);
        // Copied after type, mesh and colour, so a field of the same name in `extra` wins.
        for (auto& [k, v] : extra.items()) c[k] = v;
        return Component(std::move(c));
    }
    // The size is in the object's own space and is multiplied by its scale. Cylinders here are
    // scaled by half their height and get a box 2 high: a 6 m pole has scale 3, and 3 * 2 = 6.
    Node& Box(Vector3 size = Vector3::one()) {
        json c{{"type", "BoxCollider"}};
        if (size != Vector3::one()) c["size"] = Vec(size.x, size.y, size.z);
        ++colliders_;
        return Component(std::move(c));
    }
    // Takes the child by value and moves its JSON in, so a child must be complete before it is
    // added; later changes to it would not reach the tree. The totals are added here, which lets
    // the root's counts cover the whole tree.
    Node& Child(Node child) {
        colliders_ += child.colliders_;
        objects_ += child.objects_;
        j_["children"].push_back(std::move(child.j_));
        return *this;
    }
    int objects() const { return objects_; }
    int colliders() const { return colliders_; }
    json& j() { return j_; }

private:
    json j_;
    int objects_ = 1;
    int colliders_ = 0;
};

// The two scales are how often the picture repeats across and along the surface.
json Textured(const char* texture, float scaleU, float scaleV) {
    return json{{"texture", texture}, {"textureScale", json::array({Round(scaleU), Round(scaleV)})}};
}

class CityWriter {
public:
    // Keeps a reference to the description, which must outlive the writer. `map` may be null.
    CityWriter(const CityDescription& d, CityMap* map) : d_(d), rnd_(d.seed), map_(map) {}

    std::string Write(CityBuilder::Stats* stats) {
        Node street("Street", Vector3::zero());
        Node buildings("Buildings", Vector3::zero());
        Node misc("Misc", Vector3::zero());
        // These members point at local nodes, so the stages that use them can run only within this
        // call and before the nodes are moved into the tree.
        buildings_ = &buildings;
        misc_ = &misc;
        ground_ = std::make_unique<Node>("StreetGround", Vector3::zero());
        roads_ = std::make_unique<Node>("StreetRoads", Vector3::zero());
        lots_ = std::make_unique<Node>("StreetLots", Vector3::zero());
        scenery_ = std::make_unique<Node>("StreetScenery", Vector3::zero());
        furniture_ = std::make_unique<Node>("StreetFurniture", Vector3::zero());

        // Ground first, as it also sets the map's bounds and background. Blocks come before cars
        // and props because those two look for room left between buildings, lamps and trees, and
        // props also need the yards and roofs that the blocks collect.
        BuildGround();
        BuildRoads();
        BuildBlocks();
        BuildParkedCars();
        ScatterProps();

        // The groups are moved in after the last stage has added to them; a group moved earlier
        // would be missing what came later.
        street.Child(std::move(*ground_));
        street.Child(std::move(*roads_));
        street.Child(std::move(*lots_));
        street.Child(std::move(*scenery_));
        street.Child(std::move(*furniture_));

        Node city("City", Vector3::zero());
        city.Child(std::move(street));
        city.Child(std::move(buildings));
        city.Child(std::move(misc));
        city.Child(Node("PlayerUnitsMain", Vector3::zero()));
        city.Child(Node("PlayerUnits", Vector3::zero()));
        city.Child(SpawnMarker());
        // Uses the centre noted while the plaza was built, so this and the camera markers must
        // come after BuildBlocks.
        city.Child(MenuSet());
        city.Child(CameraMarkers());
        AddSunAndSky(city);
        city.Child(NavigationSetUp());
        // Where the map picture lies in the world: centre and size (x, -, z) of its rectangle.
        const float mapMargin = d_.pitch() * 1.5f;
        city.Child(Node("CityMapArea", {d_.width() * 0.5f, 0, d_.depth() * 0.5f},
                        {d_.width() + 2 * mapMargin, 1, d_.depth() + 2 * mapMargin}));
        // The ground a player may walk or drive on: the grid and the land around it (the sea lies
        // south of the grid when it has a shore there). Heroes and vehicles are kept inside it.
        const float south = SouthShore() ? 0.0f : -d_.pitch();
        // The play area reaches one pitch beyond the grid, except over a southern shore. With
        // depth 300 and pitch 60, a shore gives centre 180 and size 360; without one, south is
        // -60, so centre 150 and size 420.
        city.Child(Node("CityPlayArea", {d_.width() * 0.5f, 0, (south + d_.depth() + d_.pitch()) * 0.5f},
                        {d_.width() + 2 * d_.pitch(), 1, d_.depth() + d_.pitch() - south}));
        // Read from the finished root, since a node's totals do not grow when something is added
        // to it after it was moved.
        stats_.objects = city.objects();
        stats_.colliders = city.colliders();
        if (stats) *stats = stats_;
        return city.j().dump();
    }

private:
    // ---- layout helpers -------------------------------------------------------------------
    float RoadStart(int line) const { return static_cast<float>(line) * d_.pitch(); }
    // A road strip comes before its block on both axes. With a pitch of 72 and roads 12 wide,
    // column 1 has its road from 72 to 84 and its block starts at 84.
    Rect BlockRect(int c, int r) const {
        float x = RoadStart(c) + d_.roadWidth, z = RoadStart(r) + d_.roadWidth;
        return {x, z, x + d_.blockSize, z + d_.blockSize};
    }
    bool SouthShore() const {
        for (int c = 0; c < d_.columns; ++c)
            if (Water(c, 0)) return true;
        return false;
    }
    bool Water(int c, int r) const {
        // Cells outside the grid count as not water, so callers may ask about neighbours beyond
        // the edge without checking.
        if (c < 0 || r < 0 || c >= d_.columns || r >= d_.rows) return false;
        return d_.KindAt(c, r) == Kind::Water;
    }
    Kind KindOf(int c, int r) const {
        // The menu's cell is a plaza whatever its district says, because the menu set needs one.
        if (c == d_.menuColumn && r == d_.menuRow) return Kind::Plaza;
        return d_.KindAt(c, r);
    }
    // The same merged district on both sides: the street between them is part of its lot.
    bool SameMerged(int c0, int r0, int c1, int r1) const {
        if (c0 < 0 || r0 < 0 || c1 < 0 || r1 < 0 || c0 >= d_.columns || c1 >= d_.columns || r0 >= d_.rows ||
            r1 >= d_.rows)
            return false;
        // Compared by address, so two separate districts of the same kind that touch keep the
        // street between them.
        const CityDistrict* a = d_.DistrictAt(c0, r0);
        return a && a->merged() && a == d_.DistrictAt(c1, r1);
    }
    // Cells of the (2 columns + 1) x (2 rows + 1) strip grid: even indices are road lines,
    // odd ones blocks. Water when every block it touches is water.
    bool StripWater(int i, int j) const {
        // Gathers the columns and rows that the strip touches. Strip 3 is block column 1 alone.
        // Strip 4 is the road between columns 1 and 2 and touches both. Strip 0 has just column 0
        // beside it, as the missing side is left out.
        int cs[2], rs[2], nc = 0, nr = 0;
        if (i % 2) cs[nc++] = i / 2;
        else {
            if (i / 2 - 1 >= 0) cs[nc++] = i / 2 - 1;
            if (i / 2 < d_.columns) cs[nc++] = i / 2;
        }
        if (j % 2) rs[nr++] = j / 2;
        else {
            if (j / 2 - 1 >= 0) rs[nr++] = j / 2 - 1;
            if (j / 2 < d_.rows) rs[nr++] = j / 2;
        }
        // One land block among those touched makes the strip land, so a street beside a harbour
        // basin survives as its quay.
        for (int a = 0; a < nc; ++a)
            for (int b = 0; b < nr; ++b)
                if (!Water(cs[a], rs[b])) return false;
        return true;
    }
    // A road strip that lies inside a merged lot (or is water) gets no asphalt.
    bool StripInsideMerged(int i, int j) const {
        if (i % 2 && j % 2) return false;
        // For a block index both sides are the same cell; for a road line they are its two
        // neighbours. Strip (4, 3) compares columns 1 and 2 in row 1, and a crossing needs its
        // four cells in one district. On the grid's rim one side is out of range, so the outer
        // roads stay.
        int c0 = i % 2 ? i / 2 : i / 2 - 1, c1 = i / 2;
        int r0 = j % 2 ? j / 2 : j / 2 - 1, r1 = j / 2;
        return SameMerged(c0, r0, c1, r0) && SameMerged(c0, r0, c0, r1) && SameMerged(c0, r0, c1, r1);
    }
    // Start and end of neighbouring strips meet exactly. With pitch 72 and road 12, strip 2 runs
    // from 72 to 84 and strip 3 from 84 to 144.
    float StripStart(int i) const { return i % 2 ? RoadStart(i / 2) + d_.roadWidth : RoadStart(i / 2); }
    float StripEnd(int i) const { return i % 2 ? RoadStart(i / 2 + 1) : RoadStart(i / 2) + d_.roadWidth; }

    void MapArea(const Rect& r, const Color& c) {
        // The map is optional; testing here spares the building code from asking.
        if (map_) map_->Add(r.x0, r.z0, r.x1, r.z1, c);
    }
    // A strip centred at (x, z), `w` across and `len` along z before turning by `yaw` (0 or 90).
    void MapStrip(float x, float z, float w, float len, float yaw, const Color& c) {
        // The small tolerance allows for the rounding of angles that went through the JSON. Other
        // angles are drawn as if not turned.
        bool turned = std::fabs(yaw - 90.0f) < 1.0f || std::fabs(yaw - 270.0f) < 1.0f;
        float hx = (turned ? len : w) * 0.5f, hz = (turned ? w : len) * 0.5f;
        MapArea({x - hx, z - hz, x + hx, z + hz}, c);
    }

    // A flat piece of a lot (lawn, path, runway ...): added to the lots and drawn on the map in
    // its own colour.
    void Surface(Node node) {
        // Reads the shape back from the node's own JSON, so map and scene cannot differ. The
        // renderer must be the node's first component, as its colour is looked up at index 0. This
        // has to happen before the node is moved away below.
        const json& j = node.j();
        if (map_ && j.contains("position") && j.contains("scale")) {
            float yaw = j.contains("rotation") ? j["rotation"][1].get<float>() : 0.0f;
            std::string hex = j["components"][0]["color"].get<std::string>();
            // The colour text is "#rrggbb", so the channels start at 1, 3 and 5. "80" reads as 128
            // and gives about 0.5.
            auto channel = [&](size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
            MapStrip(j["position"][0].get<float>(), j["position"][2].get<float>(), j["scale"][0].get<float>(),
                     j["scale"][2].get<float>(), yaw, Color(channel(1), channel(3), channel(5)));
        }
        lots_->Child(std::move(node));
    }

    // Counters start at zero, so the first lamp is "Lamp_1". Callers that build an object from
    // several parts take one name and give it to the parts too.
    std::string Name(const std::string& type) { return Str(type, "_", ++counters_[type]); }
    // Tests against the whole list of taken ground. Placing something does not reserve its spot by
    // itself: the caller has to push the rectangle afterwards.
    bool Free(const Rect& r, float margin = 0.3f) const {
        for (const Rect& o : occupied_)
            if (r.Overlaps(o, margin)) return false;
        return true;
    }
    Color Vary(const Color& c, float amount) {
        // One factor for the three channels changes the brightness and keeps the hue.
        float k = 1.0f + rnd_.Range(-amount, amount);
        return Color(c.r * k, c.g * k, c.b * k);
    }
    template <typename T>
    const T& Pick(const std::vector<T>& from) {
        // `from` must not be empty. The result refers into the list, so the list has to outlive
        // its use.
        return from[static_cast<size_t>(rnd_.Range(0, static_cast<int>(from.size())))];
    }

    // ---- ground, water and streets --------------------------------------------------------
    void BuildGround() {
        // Road lines and blocks alternate, with a road on both rims: 3 columns give 7 strips.
        const int ni = 2 * d_.columns + 1, nj = 2 * d_.rows + 1;
        const Color concrete = Rgb(150, 148, 140);
        const float mapMargin = d_.pitch() * 1.5f;
        if (map_) {
            map_->minX = -mapMargin;
            map_->minZ = -mapMargin;
            map_->maxX = d_.width() + mapMargin;
            map_->maxZ = d_.depth() + mapMargin;
        }
        // The map is filled with sea first, and land, roads and buildings are added over it; this
        // relies on later areas covering earlier ones.
        MapArea({-mapMargin, -mapMargin, d_.width() + mapMargin, d_.depth() + mapMargin}, Rgb(38, 84, 112));
        for (int j = 0; j < nj; ++j) {
            // Runs of land along x become one box each.
            for (int i = 0; i < ni;) {
                bool water = StripWater(i, j);
                // The first test compares strip i with itself, so k ends at least one past i and
                // the loop moves on. Merging a run keeps the number of boxes and colliders low.
                int k = i;
                while (k < ni && StripWater(k, j) == water) ++k;
                Rect r{StripStart(i), StripStart(j), StripEnd(k - 1), StripEnd(j)};
                if (water) {
                    // One unit thick and centred half a unit below the floor, so its top lies at
                    // -5. It has a collider but is not drawn. The land boxes below reach from -5
                    // to 0 and so form the quay walls.
                    ground_->Child(Node("StreetSeabed", {r.cx(), -kQuayDepth - 0.5f, r.cz()}, {r.w(), 1.0f, r.d()})
                                       .Layer("Water")
                                       .Box());
                } else {
                    MapArea(r, concrete);
                    ground_->Child(Node("StreetGround", {r.cx(), -kQuayDepth * 0.5f, r.cz()}, {r.w(), kQuayDepth, r.d()})
                                       .Renderer("cube", concrete)
                                       .Box());
                }
                i = k;
            }
        }
        // Land around the grid on three sides; the sea lies to the south.
        // About a block of land around the grid, then the sea all round.
        const float w = d_.width(), dep = d_.depth(), margin = d_.pitch();
        const Color grass = Rgb(96, 122, 70);
        auto outskirts = [&](Rect r) {
            MapArea(r, grass);
            ground_->Child(Node("StreetOutskirts", {r.cx(), -0.5f, r.cz()}, {r.w(), 1.0f, r.d()})
                               .Renderer("cube", grass)
                               .Box());
        };
        // The northern strip includes both corners, so the western and eastern ones span just the
        // grid's own depth. The southern strip is left out where the sea begins at the grid.
        outskirts({-margin, dep, w + margin, dep + margin});
        outskirts({-margin, 0, 0, dep});
        outskirts({w, 0, w + margin, dep});
        if (!SouthShore()) outskirts({-margin, -margin, w + margin, 0});
        // Drawn without a collider, so whatever falls in sinks to the seabed. The slab also runs
        // beneath the land, where the ground hides it, and reaches well past the outskirts so that
        // its edge is far away.
        ground_->Child(Node("StreetSea", {w * 0.5f, kWaterLevel, dep * 0.5f - margin * 0.5f},
                            {w + 2 * margin + 400.0f, 0.05f, dep + margin + 800.0f})
                           .Layer("Water")
                           .Renderer("cube", Rgb(38, 84, 112)));
    }

    void BuildRoads() {
        const int ni = 2 * d_.columns + 1, nj = 2 * d_.rows + 1;
        const Color asphalt = Rgb(58, 58, 62);
        for (int j = 0; j < nj; ++j)
            for (int i = 0; i < ni; ++i) {
                if (i % 2 && j % 2) continue;  // a block
                if (StripWater(i, j) || StripInsideMerged(i, j)) continue;
                Rect r{StripStart(i), StripStart(j), StripEnd(i), StripEnd(j)};
                bool crossing = i % 2 == 0 && j % 2 == 0;
                MapArea(r, asphalt);
                // No collider: the asphalt is a skin on the ground box, which carries whoever
                // walks or drives there.
                roads_->Child(Node(crossing ? "StreetCrossing" : "StreetRoad", {r.cx(), kRoadTop * 0.5f, r.cz()},
                                   {r.w(), kRoadTop, r.d()})
                                  .Renderer("cube", asphalt));
                // An odd i lies in a block column, so that segment runs along x. Halving two even
                // indices gives the numbers of the road lines that cross.
                if (!crossing) RoadMarkings(r, i % 2 == 1, i, j);
                else TrafficLights(i / 2, j / 2);
            }
    }

    bool StreetBlock(int c, int r) const {
        if (c < 0 || r < 0 || c >= d_.columns || r >= d_.rows || Water(c, r)) return false;
        const CityDistrict* district = d_.DistrictAt(c, r);
        // Merged lots and water get no signals; they count as no street block.
        return !(district && district->merged());
    }

    // Signals on two opposite corners of a crossing between street blocks.
    void TrafficLights(int column, int row) {
        const float in = 0.8f;
        // Crossing (column, row) has the block of the same number to its north-east and the one
        // numbered one less on both axes to its south-west. The signals stand on the corners of
        // these blocks that face the crossing, set in by 0.8 so they are on the pavement.
        if (StreetBlock(column, row)) {
            Rect b = BlockRect(column, row);
            TrafficLight(b.x0 + in, b.z0 + in, 225.0f);
        }
        if (StreetBlock(column - 1, row - 1)) {
            Rect b = BlockRect(column - 1, row - 1);
            TrafficLight(b.x1 - in, b.z1 - in, 45.0f);
        }
    }

    void TrafficLight(float x, float z, float yaw) {
        const float height = 4.2f;
        std::string name = Name("TrafficLight");
        Node pole(name, {x, kKerb + height * 0.5f, z}, {0.16f, height * 0.5f, 0.16f}, {0, yaw, 0});
        pole.Layer("Destructibles").Renderer("cylinder", Rgb(50, 54, 58)).Box({1, 2, 1});
        // Children live in the pole's scaled space, so their sizes are divided by its scale: 0.4 /
        // 0.16 across comes out as 0.4 m. The lamp is a child of the head, so its sizes are shares
        // of the head: 0.6 of 0.4 is 0.24 m.
        Node head(name, {0, 0.8f, 0}, {0.4f / 0.16f, 1.1f / (height * 0.5f), 0.4f / 0.16f});
        head.Layer("Destructibles").Renderer("cube", Rgb(30, 30, 32));
        Node lamp(name, {0, 0.25f, -0.52f}, {0.6f, 0.22f, 0.1f});
        // The signal's colour is drawn once and fixed in the scene.
        bool red = rnd_.Value() < 0.5f;
        lamp.Layer("Destructibles")
            .Renderer("cube", red ? Rgb(230, 40, 30) : Rgb(40, 220, 80),
                      json{{"emission", Hex(red ? Rgb(200, 30, 20) : Rgb(30, 180, 60))}, {"lit", false}});
        head.Child(std::move(lamp));
        pole.Child(std::move(head));
        // The list gets the foot of the pole in world units, with room around it, so that parked
        // cars and props keep away.
        occupied_.push_back({x - 0.5f, z - 0.5f, x + 0.5f, z + 0.5f});
        furniture_->Child(std::move(pole));
        ++stats_.byType["TrafficLight"];
    }

    // Markings of one road segment; `alongX` when the segment runs along x.
    void RoadMarkings(const Rect& r, bool alongX, int i, int j) {
        const float length = alongX ? r.w() : r.d();
        const float cx = r.cx(), cz = r.cz();
        const float yaw = alongX ? 90.0f : 0.0f;
        // `offset` goes across the road and `len` along it. The piece is built along z and the yaw
        // turns it for roads that run along x. Its height spans 0.01 to 0.035, so it starts inside
        // the asphalt and ends just above it.
        auto line = [&](const char* name, float offset, float width, float len, const Color& c, json extra) {
            float x = alongX ? cx : cx + offset, z = alongX ? cz + offset : cz;
            roads_->Child(Node(name, {x, kMarkTop * 0.5f + 0.005f, z}, {width, kMarkTop - 0.01f, len}, {0, yaw, 0})
                              .Renderer("cube", c, std::move(extra)));
        };
        const Color yellow = Rgb(222, 184, 60), white = Rgb(235, 235, 230);
        // Lines stop 4 m short of both ends. A zebra is 3 m long and centred 2 m from the end, so
        // it covers 0.5 to 3.5 m and leaves half a metre free.
        const float inner = length - 8.0f;  // leave room for the zebra crossings
        line("StreetMarking", -0.18f, 0.14f, inner, yellow, json::object());
        line("StreetMarking", 0.18f, 0.14f, inner, yellow, json::object());
        // Roads of 10 or more have two lanes each way, divided at a quarter of the width from the
        // centre. One picture repeat covers about 9 m: 52 m of line gives round(5.8) = 6.
        if (d_.roadWidth >= 10.0f) {
            const float lane = d_.roadWidth * 0.25f;
            json dashes = Textured(CityBuilder::kLaneDashes, 1.0f, std::round(inner / 9.0f));
            line("StreetMarking", -lane, 0.15f, inner, Color::white(), dashes);
            line("StreetMarking", lane, 0.15f, inner, Color::white(), dashes);
        }
        // Zebra crossings by the crossings, where people walk: not along the harbour edge.
        bool besideWater = alongX ? (Water(i / 2, j / 2 - 1) || Water(i / 2, j / 2)) : (Water(i / 2 - 1, j / 2) || Water(i / 2, j / 2));
        if (besideWater) return;
        for (int end = 0; end < 2; ++end) {
            float along = (end == 0 ? -1.0f : 1.0f) * (length * 0.5f - 2.0f);
            float x = alongX ? cx + along : cx, z = alongX ? cz : cz + along;
            // The stripes repeat about once per 1.2 m of road width, rounded to a whole number so
            // that the pattern is not cut at the kerb.
            roads_->Child(Node("StreetMarking", {x, kMarkTop * 0.5f + 0.005f, z}, {d_.roadWidth - 1.0f, kMarkTop - 0.01f, 3.0f},
                               {0, yaw, 0})
                              .Renderer("cube", white, Textured(CityBuilder::kZebra, std::round((d_.roadWidth - 1.0f) / 1.2f), 1.0f)));
        }
    }

    // ---- blocks ---------------------------------------------------------------------------
    void BuildBlocks() {
        // A merged district is built when its first cell is met; this list makes its remaining
        // cells pass without building it again.
        std::vector<const CityDistrict*> doneMerged;
        for (int r = 0; r < d_.rows; ++r)
            for (int c = 0; c < d_.columns; ++c) {
                Kind kind = KindOf(c, r);
                if (kind == Kind::Water) {
                    Slipways(c, r);
                    continue;
                }
                const CityDistrict* district = d_.DistrictAt(c, r);
                if (district && district->merged()) {
                    if (std::find(doneMerged.begin(), doneMerged.end(), district) != doneMerged.end()) continue;
                    doneMerged.push_back(district);
                    // The lot runs from the first block's corner to the last block's far corner
                    // and so takes in the streets between, which BuildRoads left unpaved.
                    Rect lot = BlockRect(district->firstColumn, district->firstRow);
                    Rect last = BlockRect(district->lastColumn, district->lastRow);
                    lot.x1 = last.x1;
                    lot.z1 = last.z1;
                    BuildMergedLot(*district, lot);
                    continue;
                }
                Rect lot = BlockRect(c, r);
                // The pavement slab comes first, as the map shows the buildings over it.
                BuildLot(lot, kind == Kind::Harbour ? Rgb(128, 126, 120) : Rgb(176, 172, 164));
                StreetLamps(lot);
                switch (kind) {
                    case Kind::Downtown: BuildDowntown(lot); break;
                    case Kind::Harbour: BuildHarbour(lot, c, r); break;
                    case Kind::Plaza: BuildPlaza(lot); break;
                    // Kinds without a case of their own, including large-area kinds that are not
                    // merged, become housing.
                    default: BuildResidential(lot); break;
                }
            }
    }

    // Whoever falls into the harbour walks out up a slipway: one from the harbour floor to each
    // quay that borders this water block to the north or south.
    void Slipways(int c, int r) {
        const float angle = 20.0f, width = 6.0f, thickness = 0.4f;
        // At 20 degrees a depth of 5 needs a run of about 13.7 and a slab about 14.6 long.
        const float run = kQuayDepth / std::tan(angle / 57.29578f), len = std::sqrt(run * run + kQuayDepth * kQuayDepth);
        Rect block = BlockRect(c, r);
        for (int side : {-1, 1}) {
            int landRow = r + side;
            // A slipway needs land on the other side of the quay edge. Rows beyond the grid are
            // skipped, since no quay is built there.
            if (landRow < 0 || landRow >= d_.rows || Water(c, landRow)) continue;
            // The quay edge is where the street strip towards the land row begins.
            float edge = side > 0 ? block.z1 : block.z0;
            float x = block.x0 + block.w() * 0.7f;
            // The centre lies half a run out from the quay, so the upper end meets the edge. It is
            // also lowered by half the thickness, because the slab's top face, not its middle, is
            // what people walk on.
            float z = edge - static_cast<float>(side) * run * 0.5f;
            // Tilted about x: a negative angle lifts the +z end (towards a quay in the north).
            Node ramp("StreetSlipway", {x, -kQuayDepth * 0.5f - thickness * 0.5f, z}, {width, thickness, len},
                      {static_cast<float>(side) * -angle, 0, 0});
            ramp.Renderer("cube", Rgb(132, 128, 118)).Box();
            MapArea({x - width * 0.5f, std::min(z - run * 0.5f, z + run * 0.5f), x + width * 0.5f, std::max(z - run * 0.5f, z + run * 0.5f)},
                    Rgb(132, 128, 118));
            scenery_->Child(std::move(ramp));
        }
    }

    void BuildLot(const Rect& lot, const Color& color) {
        Surface(Node("StreetPavement", {lot.cx(), kKerb * 0.5f, lot.cz()}, {lot.w(), kKerb, lot.d()})
                         .Renderer("cube", color)
                         .Box());
    }

    void StreetLamps(const Rect& lot) {
        const float in = 0.7f;
        for (int side = 0; side < 4; ++side) {
            bool alongX = side < 2;
            float length = alongX ? lot.w() : lot.d();
            // Rounds down but keeps at least one lamp per side. A side of 60 with spacing 25 gets
            // 2 lamps, at 15 and 45: the middles of equal shares, so none stands right on a
            // corner.
            int count = std::max(1, static_cast<int>(length / d_.lampSpacing));
            for (int k = 0; k < count; ++k) {
                float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
                float x = alongX ? lot.x0 + t * lot.w() : (side == 2 ? lot.x0 + in : lot.x1 - in);
                float z = alongX ? (side == 0 ? lot.z0 + in : lot.z1 - in) : lot.z0 + t * lot.d();
                // The lamp head hangs over the road (the pole's local -z).
                float yaw = side == 0 ? 0.0f : side == 1 ? 180.0f : side == 2 ? 90.0f : 270.0f;
                Lamp(x, kKerb, z, yaw);
            }
        }
    }

    // A street lamp: the pole (cylinder) carries its arm and lamp head.
    void Lamp(float x, float y, float z, float yaw) {
        const float height = 6.0f;
        std::string name = Name("Lamp");
        Node pole(name, {x, y + height * 0.5f, z}, {0.18f, height * 0.5f, 0.18f}, {0, yaw, 0});
        pole.Layer("Destructibles").Renderer("cylinder", Rgb(70, 74, 78)).Box({1, 2, 1});
        // Children live in the pole's scaled space: divide sizes by the pole's scale.
        Node head(name, {0, 0.97f, -1.0f / 0.18f * 0.6f}, {0.5f / 0.18f, 0.18f / (height * 0.5f), 1.4f / 0.18f});
        head.Layer("Destructibles").Renderer("cube", Rgb(60, 60, 60), json{{"emission", Hex(Rgb(120, 110, 70))}});
        pole.Child(std::move(head));
        // Reserves the foot of the pole alone; the head hangs high above whatever stands beneath
        // it.
        occupied_.push_back({x - 0.4f, z - 0.4f, x + 0.4f, z + 0.4f});
        furniture_->Child(std::move(pole));
        ++stats_.byType["Lamp"];
    }

    // Places without testing for room, so a caller that may hit something has to ask Free first.
    // The reserved square suits the bench at any quarter turn.
    void Bench(float x, float z, float yaw) {
        furniture_->Child(Node(Name("Bench"), {x, kKerb + 0.25f, z}, {1.8f, 0.5f, 0.6f}, {0, yaw, 0})
                              .Layer("Destructibles")
                              .Renderer("cube", Rgb(122, 84, 52))
                              .Box());
        occupied_.push_back({x - 1.0f, z - 1.0f, x + 1.0f, z + 1.0f});
        ++stats_.byType["Bench"];
    }

    // A straight fence from (x0, z0) to (x1, z1) in panels of at most 4 m.
    void Fence(float x0, float z0, float x1, float z1, float height, const Color& color, float base = kKerb) {
        float dx = x1 - x0, dz = z1 - z0, len = std::sqrt(dx * dx + dz * dz);
        // Ends closer than half a metre give no fence, which also keeps a zero length away from
        // the angle below.
        if (len < 0.5f) return;
        // Rounded up, so the panels shrink to fit rather than overshoot: 10 m gives 3 panels of
        // 3.33 m.
        int panels = std::max(1, static_cast<int>(std::ceil(len / 4.0f)));
        // The panel's long side is its own z. A fence along x gives atan2(dx, 0), a quarter turn.
        float yaw = std::atan2(dx, dz) * 57.29578f;
        for (int k = 0; k < panels; ++k) {
            float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(panels);
            furniture_->Child(Node(Name("Fence"), {x0 + dx * t, base + height * 0.5f, z0 + dz * t},
                                   {0.12f, height, len / static_cast<float>(panels)}, {0, yaw, 0})
                                  .Layer("Destructibles")
                                  .Renderer("cube", color)
                                  .Box());
            ++stats_.byType["Fence"];
        }
        // One rectangle covers the whole run, widened by 0.3. This suits fences along an axis; a
        // slanting one would reserve its entire bounding box.
        occupied_.push_back({std::min(x0, x1) - 0.3f, std::min(z0, z1) - 0.3f, std::max(x0, x1) + 0.3f, std::max(z0, z1) + 0.3f});
    }

    struct Facade {
        const char* texture;
        float bay, floor;
    };

    // A flat-topped building standing on the lot; its height is a whole number of storeys.
    void Building(const std::string& type, const Rect& f, int storeys, const Color& color, const Facade& facade,
                  bool plantRoom = false) {
        const float base = kKerb;
        float h = static_cast<float>(storeys) * facade.floor;
        // The longer side sets the number of bays for the whole building, as one scale serves its
        // faces: 20 by 12 m with bays of 4 gives 5. At least one bay keeps the picture from
        // vanishing on a small building.
        float bays = std::max(1.0f, std::round(std::max(f.w(), f.d()) / facade.bay));
        Node building(Name(type), {f.cx(), base + h * 0.5f, f.cz()}, {f.w(), h, f.d()});
        building.Layer("Buildings")
            .Renderer("cube", color, Textured(facade.texture, bays, static_cast<float>(storeys)))
            .Box();
        // The roof covering hides the facade picture on the top face and reads as a parapet. It is
        // a child so it sinks with the building; it has no collider of its own.
        static const std::vector<Color> roofing{Rgb(84, 84, 86), Rgb(104, 100, 96), Rgb(70, 72, 78), Rgb(120, 116, 108)};
        // In the building's own space the top is at 0.5, so half the skin's thickness, divided by
        // the height, seats the covering on it. The 0.3 divided by the width lets it stand out
        // 0.15 m on each side.
        Node roof("Roof", {0, 0.5f + kRoofSkin * 0.5f / h, 0}, {1.0f + 0.3f / f.w(), kRoofSkin / h, 1.0f + 0.3f / f.d()});
        roof.Layer("Buildings").Renderer("cube", Vary(Pick(roofing), 0.05f));
        building.Child(std::move(roof));
        // The plant room is at most half the roof wide and shifts by at most a fifth of the roof,
        // so its far edge reaches 0.25 + 0.2 = 0.45 and stays inside the edge at 0.5. Sizes are
        // given as shares of the building's own.
        if (plantRoom) {
            // Towers carry a plant room and sometimes a mast: part of the roof, so named like it.
            float pw = f.w() * rnd_.Range(0.3f, 0.5f), pd = f.d() * rnd_.Range(0.3f, 0.5f), ph = rnd_.Range(3.0f, 6.0f);
            float ox = rnd_.Range(-0.2f, 0.2f), oz = rnd_.Range(-0.2f, 0.2f);
            building.Child(Node("Roof", {ox, 0.5f + (kRoofSkin + ph * 0.5f) / h, oz}, {pw / f.w(), ph / h, pd / f.d()})
                               .Layer("Buildings")
                               .Renderer("cube", Vary(Color::Lerp(color, Rgb(120, 120, 120), 0.6f), 0.05f)));
            if (rnd_.Value() < 0.4f) {
                // The mast starts on top of the plant room, hence skin plus room height plus half
                // its own length. As a cylinder it takes half the length as its scale.
                float mast = rnd_.Range(8.0f, 16.0f);
                building.Child(Node("Roof", {ox, 0.5f + (kRoofSkin + ph + mast * 0.5f) / h, oz},
                                    {0.4f / f.w(), mast * 0.5f / h, 0.4f / f.d()})
                                   .Layer("Buildings")
                                   .Renderer("cylinder", Rgb(180, 180, 186)));
            }
        }
        buildings_->Child(std::move(building));
        // This must be the list's newest entry when RooftopAccess is called, because WayUp takes
        // the last entry off to leave the building out of its own test. Call RooftopAccess
        // straight after Building, before anything else is reserved.
        occupied_.push_back(f);
        // Kept for ScatterProps, which sets props on low roofs; the height includes the covering,
        // so they do not sink into it.
        roofs_.push_back({f, base + h + kRoofSkin});
        // On the map a building shows a lighter shade of its walls, with a dark outline.
        MapArea(f, Rgb(40, 40, 44));
        // The outline is 0.8 wide, or a tenth of the width on a narrow building, so the lighter
        // middle does not disappear.
        MapArea(f.Inset(std::min(0.8f, f.w() * 0.1f)), Color::Lerp(color, Color::white(), 0.25f));
        ++stats_.buildings;
    }

    // A ramp when one is asked for and fits, else a flight of stairs when that fits.
    bool RooftopAccess(const Rect& f, float roofHeight, bool stairs) {
        // Asking for stairs skips the ramp. Otherwise the ramp is tried first and stairs, which
        // need less length, are the fallback. A failed try leaves the reserved list as it was, so
        // the second one can follow directly.
        return (!stairs && WayUp(f, roofHeight, false)) || WayUp(f, roofHeight, true);
    }

    // Ramp or stairs along the building's south or north face, from the pavement up to a landing
    // level with the roof at the building's east end (the landing gives walkers, and the
    // navigation mesh, room to step across onto the roof).
    bool WayUp(const Rect& f, float roofHeight, bool stairs) {
        const float width = 2.2f, landing = 2.4f;
        float rise = roofHeight - kKerb;
        if (rise > 12.0f) return false;
        // Ramps stay at 20 degrees: walkable on foot and on the navigation mesh alike.
        float run = stairs ? rise / 0.3f * 0.45f : rise / std::tan(20.0f / 57.29578f);
        // Slope, landing and one metre to spare must fit the face. For a rise of 6, stairs run 9
        // and need 12.4 m, while a ramp runs about 16.5 and needs about 19.9 m.
        if (run + landing + 1.0f > f.w()) return false;
        const float end = f.x1 - landing;  // where the slope or the last step meets the landing
        for (int side = 0; side < 2; ++side) {
            float z = side == 0 ? f.z0 - width * 0.5f - 0.05f : f.z1 + width * 0.5f + 0.05f;
            Rect area{end - run, z - width * 0.5f, f.x1, z + width * 0.5f};
            // Relies on the caller having just added this building. It is put back before the
            // result is looked at, so the list is whole again on every way out.
            occupied_.pop_back();  // the building itself is not in the way
            bool free = Free(area, 0.2f);
            occupied_.push_back(f);
            // Two opposite corners are enough to show that an upright rectangle lies inside the
            // lot. lotOfAccess_ is set by the lot's builder before the first call; an old value
            // would test against another lot.
            if (!free || !lotOfAccess_.Contains(area.x0, area.z0) || !lotOfAccess_.Contains(area.x1, area.z1)) continue;
            const Color concrete = Rgb(140, 138, 132);
            // Solid from the pavement to the roof: its centre is midway between the two heights
            // and its height is the rise.
            Node top("StreetLanding", {end + landing * 0.5f, (kKerb + roofHeight) * 0.5f, z}, {landing, rise, width});
            top.Renderer("cube", concrete).Box();
            if (stairs) {
                // One flight is one object whose steps are its children, bottom first, landing last.
                Node flight("StreetStairs", Vector3::zero());
                // Rounded up, so no step is higher than 0.3, which is under the 0.4 climb set in
                // NavigationSetUp. A rise of 6.1 gives 21 steps of about 0.29.
                int steps = static_cast<int>(std::ceil(rise / 0.3f));
                float stepRise = rise / static_cast<float>(steps), stepRun = run / static_cast<float>(steps);
                // Makes one step fewer than the count, as the last rise leads onto the landing
                // itself.
                for (int s = 0; s + 1 < steps; ++s) {
                    float stepTop = kKerb + stepRise * static_cast<float>(s + 1);
                    // Each step reaches down to the pavement so the flight reads solid.
                    float x = end - run + stepRun * (static_cast<float>(s) + 0.5f);
                    flight.Child(Node("StreetStep", {x, (kKerb + stepTop) * 0.5f, z}, {stepRun, stepTop - kKerb, width})
                                     .Renderer("cube", concrete)
                                     .Box());
                }
                flight.Child(std::move(top));
                scenery_->Child(std::move(flight));
            } else {
                // The slab is the slope's hypotenuse. Lowering its centre by 0.1 brings the top
                // face of the 0.3 thick slab close to the line from pavement to roof.
                float len = std::sqrt(run * run + rise * rise);
                float angle = std::atan2(rise, run) * 57.29578f;
                // The slab turns about z: it rises towards +x, ending at the landing.
                scenery_->Child(Node("StreetRamp", {end - run * 0.5f, kKerb + rise * 0.5f - 0.1f, z}, {len, 0.3f, width},
                                     {0, 0, angle})
                                    .Renderer("cube", concrete)
                                    .Box());
                scenery_->Child(std::move(top));
            }
            // Reserved after success, so lamps, trees or a neighbour's way up do not end in front
            // of the steps.
            occupied_.push_back(area);
            ++stats_.rooftopAccesses;
            return true;
        }
        return false;
    }

    void BuildDowntown(const Rect& lot) {
        static const std::vector<Color> palette{Rgb(120, 160, 200), Rgb(190, 200, 210), Rgb(235, 215, 180),
                                                Rgb(110, 170, 170), Rgb(210, 214, 222), Rgb(150, 175, 205),
                                                Rgb(240, 236, 226), Rgb(170, 150, 180), Rgb(200, 170, 140),
                                                Rgb(130, 190, 160)};
        Rect area = lot.Inset(d_.pavementWidth);
        // One or two plots each way, so a block carries one, two or four towers.
        int nx = rnd_.Range(1, 3), nz = rnd_.Range(1, 3);
        float cw = area.w() / static_cast<float>(nx), cd = area.d() / static_cast<float>(nz);
        for (int a = 0; a < nx; ++a)
            for (int b = 0; b < nz; ++b) {
                Rect plot{area.x0 + cw * static_cast<float>(a), area.z0 + cd * static_cast<float>(b),
                          area.x0 + cw * static_cast<float>(a + 1), area.z0 + cd * static_cast<float>(b + 1)};
                plot = plot.Inset(1.5f);
                // Footprints are rounded to whole bays so that windows are not cut: a plot of 25
                // with a factor of 0.8 gives 20, or 5 bays. The clamp below then holds it between
                // three bays and the plot, which requires plots of at least 12 m.
                float fw = std::round(plot.w() * rnd_.Range(0.7f, 1.0f) / kBay) * kBay;
                float fd = std::round(plot.d() * rnd_.Range(0.7f, 1.0f) / kBay) * kBay;
                fw = std::clamp(fw, kBay * 3, plot.w());
                fd = std::clamp(fd, kBay * 3, plot.d());
                Rect f{plot.cx() - fw * 0.5f, plot.cz() - fd * 0.5f, plot.cx() + fw * 0.5f, plot.cz() + fd * 0.5f};
                // A tower that has the block to itself is drawn from a taller range than those
                // that share one.
                int storeys = (nx * nz == 1) ? rnd_.Range(18, 34) : rnd_.Range(9, 28);
                Building("TowerBuilding", f, storeys, Vary(Pick(palette), 0.06f), {CityBuilder::kGlassFacade, kBay, kFloor}, true);
            }
        for (int k = 0; k < 2; ++k) Bench(lot.x0 + rnd_.Range(6.0f, lot.w() - 6.0f), lot.z0 + 1.8f, 0);
    }

    void BuildResidential(const Rect& lot) {
        static const std::vector<Color> palette{Rgb(178, 94, 72),  Rgb(214, 196, 160), Rgb(200, 150, 90),
                                                Rgb(150, 170, 186), Rgb(196, 120, 96), Rgb(226, 214, 190),
                                                Rgb(160, 140, 120), Rgb(186, 176, 120), Rgb(128, 150, 130)};
        const Facade facade{CityBuilder::kWindowFacade, kBay, 3.0f};
        // Ways up may use the pavement as well, up to 0.6 m from the kerb; it is set before the
        // first RooftopAccess call.
        lotOfAccess_ = lot.Inset(0.6f);
        Rect area = lot.Inset(d_.pavementWidth);
        float depth = std::round(rnd_.Range(11.0f, 16.0f));
        // Walks along a strip, cutting it into plots and building on most of them. `alongX` tells
        // which axis is the length; the other one is the depth of the whole strip.
        auto row = [&](Rect strip, bool alongX) {
            float length = alongX ? strip.w() : strip.d();
            float at = 0.0f;
            while (length - at > 6.0f) {
                float wanted = std::round(rnd_.Range(8.0f, 20.0f) / kBay) * kBay;
                float piece = std::min(wanted, length - at);
                // A rest under 8 m would be too narrow for a house, so this plot swallows it. On
                // 45 m, a first plot of 20 leaves 25; a second wish of 20 would leave 5, so it
                // becomes 25.
                if (length - at - piece < 8.0f) piece = length - at;
                Rect plot = alongX ? Rect{strip.x0 + at, strip.z0, strip.x0 + at + piece, strip.z1}
                                   : Rect{strip.x0, strip.z0 + at, strip.x1, strip.z0 + at + piece};
                // Moved on before the yard test, so an empty plot leaves a real gap in the row.
                at += piece;
                if (rnd_.Value() < 0.1f) continue;  // an empty plot: a yard
                // About half of the houses fill their plot and join their neighbours; the others
                // stand back by 0.8 on all sides.
                Rect f = plot.Inset(rnd_.Value() < 0.5f ? 0.0f : 0.8f);
                int storeys = rnd_.Value() < 0.35f ? rnd_.Range(2, 4) : rnd_.Range(3, 8);
                Building(storeys <= 3 ? "HouseBuilding" : "ApartmentBuilding", f, storeys, Vary(Pick(palette), 0.07f), facade);
                // Only low houses get a way up. With floors of 3 m the rise is 6 or 9, below the
                // limit of 12 in WayUp.
                if (storeys <= 3 && rnd_.Value() < 0.6f)
                    RooftopAccess(f, kKerb + static_cast<float>(storeys) * facade.floor, rnd_.Value() < 0.4f);
            }
        };
        // North and south rows run the full width; east and west rows fill between them.
        row({area.x0, area.z0, area.x1, area.z0 + depth}, true);
        row({area.x0, area.z1 - depth, area.x1, area.z1}, true);
        // Starts and ends one depth in from the corners, which the long rows already fill;
        // otherwise corner houses would overlap.
        row({area.x0, area.z0 + depth, area.x0 + depth, area.z1 - depth}, false);
        row({area.x1 - depth, area.z0 + depth, area.x1, area.z1 - depth}, false);
        // The courtyard: a lawn with a tree or two, or a fenced car park.
        Rect yard = Rect{area.x0 + depth, area.z0 + depth, area.x1 - depth, area.z1 - depth}.Inset(2.0f);
        // On a small lot the rows meet and the yard turns negative; this test catches that as well
        // as yards that are merely too small.
        if (yard.w() < 4.0f || yard.d() < 4.0f) return;
        if (rnd_.Value() < 0.6f) {
            Surface(Node("StreetLawn", {yard.cx(), kKerb + 0.01f, yard.cz()}, {yard.w(), 0.02f, yard.d()})
                             .Renderer("cube", Vary(Rgb(92, 132, 66), 0.08f)));
            int trees = rnd_.Range(1, 4);
            // The count is a number of tries: Tree gives up when its spot is taken.
            for (int t = 0; t < trees; ++t) Tree(rnd_.Range(yard.x0 + 2, yard.x1 - 2), rnd_.Range(yard.z0 + 2, yard.z1 - 2), kKerb);
            Bench(yard.cx(), yard.z0 + 1.0f, 0);
        } else {
            Fence(yard.x0, yard.z0, yard.x1, yard.z0, 1.2f, Rgb(110, 100, 90));
            Fence(yard.x0, yard.z1, yard.x1, yard.z1, 1.2f, Rgb(110, 100, 90));
            // The yard is handed on to ScatterProps rather than reserved, so loose props can still
            // be placed in it.
            yards_.push_back(yard.Inset(0.8f));
        }
    }

    void Tree(float x, float z, float base) {
        Rect spot{x - 1.2f, z - 1.2f, x + 1.2f, z + 1.2f};
        // The test comes before the size draws, so a refused tree uses up no random numbers of its
        // own.
        if (!Free(spot, 0.2f)) return;
        float trunk = rnd_.Range(2.2f, 3.2f), crown = rnd_.Range(3.5f, 5.5f);
        scenery_->Child(Node("StreetTreeTrunk", {x, base + trunk * 0.5f, z}, {0.35f, trunk * 0.5f, 0.35f})
                            .Renderer("cylinder", Rgb(92, 70, 50))
                            .Box({1, 2, 1}));
        MapArea({x - crown * 0.4f, z - crown * 0.4f, x + crown * 0.4f, z + crown * 0.4f}, Rgb(52, 100, 44));
        // The crown's centre is 0.4 of its size above the trunk while half its height is 0.45, so
        // it dips a little over the trunk and no gap shows. It has no collider; the trunk alone
        // blocks the way.
        scenery_->Child(Node("StreetTreeCrown", {x, base + trunk + crown * 0.4f, z}, {crown, crown * 0.9f, crown})
                            .Renderer("sphere", Vary(Rgb(62, 112, 52), 0.15f)));
        occupied_.push_back(spot);
    }

    void BuildHarbour(const Rect& lot, int c, int r) {
        static const std::vector<Color> palette{Rgb(150, 90, 70), Rgb(110, 126, 140), Rgb(96, 120, 96),
                                                Rgb(170, 160, 140), Rgb(130, 130, 136)};
        const Facade facade{CityBuilder::kIndustrialFacade, kIndustrialBay, kIndustrialFloor};
        lotOfAccess_ = lot.Inset(0.6f);
        bool waterSouth = Water(c, r - 1), waterNorth = Water(c, r + 1);
        Rect area = lot.Inset(d_.pavementWidth + 1.0f);
        // Warehouses away from the quay; the quay side keeps room for containers and a crane.
        Rect sheds = area;
        // The sheds give up 42% of the depth on the water side and the work yard below takes 38%.
        // On 50 m that is a yard of 19, a lane of 2 and sheds on 29.
        if (waterSouth) sheds.z0 += area.d() * 0.42f;
        if (waterNorth) sheds.z1 -= area.d() * 0.42f;
        // Two sheds need more than 44 m, so that neither becomes too narrow.
        int count = sheds.w() > 44.0f ? 2 : 1;
        float cw = sheds.w() / static_cast<float>(count);
        for (int k = 0; k < count; ++k) {
            Rect plot{sheds.x0 + cw * static_cast<float>(k), sheds.z0, sheds.x0 + cw * static_cast<float>(k + 1), sheds.z1};
            plot = plot.Inset(2.0f);
            float fw = std::round(plot.w() * rnd_.Range(0.75f, 1.0f) / kIndustrialBay) * kIndustrialBay;
            // At least two bays wide and at most the plot, after the rounding to whole bays above.
            fw = std::clamp(fw, kIndustrialBay * 2, plot.w());
            float fd = std::clamp(std::round(plot.d() * rnd_.Range(0.7f, 1.0f)), 10.0f, plot.d());
            Rect f{plot.cx() - fw * 0.5f, plot.cz() - fd * 0.5f, plot.cx() + fw * 0.5f, plot.cz() + fd * 0.5f};
            int storeys = rnd_.Range(2, 4);
            Building("WarehouseBuilding", f, storeys, Vary(Pick(palette), 0.08f), facade);
            if (rnd_.Value() < 0.5f) RooftopAccess(f, kKerb + static_cast<float>(storeys) * kIndustrialFloor, false);
        }
        Rect yard = area;
        if (waterSouth) yard.z1 = area.z0 + area.d() * 0.38f;
        else if (waterNorth) yard.z0 = area.z1 - area.d() * 0.38f;
        else yard = Rect{area.x0, area.z0, area.x1, area.z0 + 10.0f};
        // The same yard takes the container stacks now and loose props later; the stacks reserve
        // their spots, so props fall between them.
        yards_.push_back(yard);
        ContainerStacks(yard);
        if (waterSouth) Crane(lot.cx(), lot.z0, 1.0f);
        // The pier starts at the far side of the quay road, one road width beyond the lot, because
        // that is where the water begins.
        if (waterSouth) Pier(lot.x0 + 8.0f + rnd_.Range(0.0f, 6.0f), lot.z0 - d_.roadWidth, -1.0f);
        if (waterNorth) Pier(lot.x0 + 8.0f + rnd_.Range(0.0f, 6.0f), lot.z1 + d_.roadWidth, 1.0f);
        if (waterNorth) Crane(lot.cx(), lot.z1, -1.0f);
    }

    // A wooden pier from the quay edge at z = edge out over the water (`seaward` is +1 or -1).
    void Pier(float x, float edge, float seaward) {
        const float length = 26.0f, width = 5.0f;
        float z = edge + seaward * length * 0.5f;
        // The deck is half a metre thick and centred at -0.25, so its top is level with the quay
        // and people can walk straight on. Passing it through Surface also puts it on the map.
        Surface(Node("StreetPier", {x, -0.25f, z}, {width, 0.5f, length}).Renderer("cube", Rgb(120, 92, 62)).Box());
        // Rows of posts stand 4, 11, 18 and 25 m out. They are 5 m tall and reach from the
        // underside of the deck into the harbour floor.
        for (float t = 4.0f; t < length; t += 7.0f)
            for (float side : {-1.0f, 1.0f})
                scenery_->Child(Node("StreetPierPost", {x + side * (width * 0.5f - 0.3f), -kQuayDepth * 0.5f - 0.25f, edge + seaward * t},
                                     {0.35f, kQuayDepth * 0.5f, 0.35f})
                                    .Renderer("cylinder", Rgb(90, 70, 50)));
    }

    void ContainerStacks(const Rect& yard) {
        static const std::vector<Color> colours{Rgb(180, 60, 40), Rgb(40, 90, 150), Rgb(210, 150, 40),
                                                Rgb(60, 130, 80), Rgb(150, 150, 150), Rgb(120, 60, 110)};
        int stacks = rnd_.Range(2, 5);
        for (int s = 0; s < stacks; ++s) {
            float x = rnd_.Range(yard.x0 + 4.0f, yard.x1 - 4.0f), z = rnd_.Range(yard.z0 + 2.0f, yard.z1 - 2.0f);
            Rect spot{x - 3.3f, z - 1.5f, x + 3.3f, z + 1.5f};
            // A spot already taken is dropped, not tried again, so a yard may end up with fewer
            // stacks than drawn.
            if (!Free(spot)) continue;
            int height = rnd_.Range(1, 4);
            // Containers are 2.6 high: the lowest has its centre 1.3 above the pavement and the
            // next one 3.9.
            for (int k = 0; k < height; ++k)
                misc_->Child(Node(Name("Container"), {x, kKerb + 1.3f + 2.6f * static_cast<float>(k), z}, {6.1f, 2.6f, 2.44f})
                                 .Layer("Destructibles")
                                 .Renderer("cube", Vary(Pick(colours), 0.1f))
                                 .Box());
            stats_.byType["Container"] += height;
            occupied_.push_back(spot);
        }
    }

    // A quay crane on the quay edge at z = edge (`landward` points from the edge onto the lot);
    // its boom reaches out over the quay road and the water.
    void Crane(float x, float edge, float landward) {
        const Color yellow = Rgb(214, 170, 40);
        const float gauge = 10.0f, height = 24.0f, boom = 32.0f;
        // The legs stand 2 and 12 m inland from the edge. The boom starts over the inner pair and
        // is 32 long, so it ends 20 m beyond the lot's edge.
        const float zNear = edge + landward * 2.0f, zFar = zNear + landward * gauge;
        for (float legX : {x - 6.0f, x + 6.0f})
            for (float legZ : {zNear, zFar}) {
                scenery_->Child(Node("StreetCrane", {legX, kKerb + height * 0.5f, legZ}, {1.0f, height, 1.0f})
                                    .Renderer("cube", yellow)
                                    .Box());
                // Just the feet are reserved, so things may stand under the crane between its
                // legs. The parts overhead have no colliders.
                occupied_.push_back({legX - 1, legZ - 1, legX + 1, legZ + 1});
            }
        float zMid = (zNear + zFar) * 0.5f;
        scenery_->Child(Node("StreetCrane", {x, kKerb + height + 1.0f, zMid}, {14.0f, 2.0f, gauge + 2.0f}).Renderer("cube", yellow));
        scenery_->Child(Node("StreetCrane", {x, kKerb + height + 1.0f, zFar - landward * boom * 0.5f}, {2.0f, 1.5f, boom})
                            .Renderer("cube", yellow));
        scenery_->Child(Node("StreetCrane", {x, kKerb + height + 3.5f, zMid}, {5.0f, 3.0f, 4.0f}).Renderer("cube", Rgb(200, 200, 200)));
    }

    void BuildPlaza(const Rect& lot) {
        // Noted for MenuSet and CameraMarkers, which run after the blocks. If there are several
        // plazas, the last one built sets it.
        menuCentre_ = {lot.cx(), kKerb, lot.cz()};
        Surface(Node("StreetPlaza", {lot.cx(), kKerb + 0.01f, lot.cz()}, {lot.w() - 6.0f, 0.02f, lot.d() - 6.0f})
                         .Renderer("cube", Rgb(196, 184, 160)));
        // Darker paving bands cross under the set, with planters in the corners they leave.
        const Color band = Rgb(168, 156, 134);
        // The bands reach 0.035 above the pavement and the paving under them 0.02, so the bands
        // stay visible where they overlap.
        Surface(Node("StreetPlaza", {lot.cx(), kKerb + 0.025f, lot.cz()}, {lot.w() - 6.0f, 0.02f, 5.0f}).Renderer("cube", band));
        Surface(Node("StreetPlaza", {lot.cx(), kKerb + 0.025f, lot.cz()}, {5.0f, 0.02f, lot.d() - 6.0f}).Renderer("cube", band));
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                float x = lot.cx() + sx * 11.0f, z = lot.cz() + sz * 11.0f;
                scenery_->Child(Node("StreetPlanter", {x, kKerb + 0.4f, z}, {3.0f, 0.8f, 3.0f}).Renderer("cube", Rgb(150, 140, 126)).Box());
                scenery_->Child(Node("StreetPlanter", {x, kKerb + 1.0f, z}, {2.6f, 0.6f, 2.6f}).Renderer("cube", Rgb(70, 120, 56)));
                occupied_.push_back({x - 2, z - 2, x + 2, z + 2});
            }
        // The menu set stands in the middle; keep it clear.
        occupied_.push_back(Rect{lot.cx(), lot.cz(), lot.cx(), lot.cz()}.Inset(-9.0f));
        // Planted after the middle and the planters were reserved, so a tree that would stand in
        // them is left out.
        for (float fx : {0.18f, 0.82f})
            for (float fz : {0.18f, 0.82f}) Tree(lot.x0 + lot.w() * fx, lot.z0 + lot.d() * fz, kKerb);
        for (int k = 0; k < 4; ++k) {
            // Quarter turns: the benches stand 14 m to the north, east, south and west of the
            // centre.
            float a = static_cast<float>(k) * 1.5708f;
            Bench(lot.cx() + std::sin(a) * 14.0f, lot.cz() + std::cos(a) * 14.0f, static_cast<float>(k) * 90.0f);
        }
    }

    void BuildMergedLot(const CityDistrict& district, const Rect& lot) {
        switch (district.kind) {
            case Kind::Park: BuildPark(lot); break;
            case Kind::Military: BuildMilitary(lot); break;
            default: BuildAirfield(lot); break;
        }
    }

    void BuildPark(const Rect& lot) {
        BuildLot(lot, Rgb(176, 172, 164));
        StreetLamps(lot);
        Rect green = lot.Inset(d_.pavementWidth);
        Surface(Node("StreetLawn", {green.cx(), kKerb + 0.01f, green.cz()}, {green.w(), 0.02f, green.d()})
                         .Renderer("cube", Rgb(88, 136, 62)));
        const Color path = Rgb(196, 178, 138);
        Surface(Node("StreetPath", {green.cx(), kKerb + 0.025f, green.cz()}, {green.w(), 0.02f, 4.0f}).Renderer("cube", path));
        Surface(Node("StreetPath", {green.cx(), kKerb + 0.025f, green.cz()}, {4.0f, 0.02f, green.d()}).Renderer("cube", path));
        // The two paths are reserved before planting, so no trunk ends up on them.
        occupied_.push_back({green.x0, green.cz() - 2.5f, green.x1, green.cz() + 2.5f});
        occupied_.push_back({green.cx() - 2.5f, green.z0, green.cx() + 2.5f, green.z1});
        // A pond in one quarter, a bandstand-like pavilion with a ramp to its roof in another.
        float qx = green.x0 + green.w() * 0.25f, qz = green.z0 + green.d() * 0.72f;
        float pw = green.w() * 0.3f, pd = green.d() * 0.25f;
        Surface(Node("StreetPond", {qx, kKerb + 0.03f, qz}, {pw, 0.03f, pd}).Layer("Water").Renderer("cube", Rgb(60, 110, 140)));
        // Widened by a metre, which keeps trees and benches off the water's edge.
        occupied_.push_back(Rect{qx - pw * 0.5f, qz - pd * 0.5f, qx + pw * 0.5f, qz + pd * 0.5f}.Inset(-1.0f));
        lotOfAccess_ = green;
        float px = green.x0 + green.w() * 0.75f, pz = green.z0 + green.d() * 0.28f;
        Rect pavilion{px - 8.0f, pz - 6.0f, px + 8.0f, pz + 6.0f};
        // One storey with a floor height of 4 in place of the usual one, so the roof is 4 m above
        // the pavement. The call below passes the same height.
        Building("PavilionBuilding", pavilion, 1, Rgb(220, 214, 200), {CityBuilder::kWindowFacade, kBay, 4.0f});
        RooftopAccess(pavilion, kKerb + 4.0f, true);
        // One try for about 260 square metres: a lawn of 100 by 130 gives 50. Tries that hit the
        // pond, a path or the pavilion give no tree.
        int trees = static_cast<int>(green.w() * green.d() / 260.0f);
        for (int t = 0; t < trees; ++t) Tree(rnd_.Range(green.x0 + 2, green.x1 - 2), rnd_.Range(green.z0 + 2, green.z1 - 2), kKerb);
        for (int k = 0; k < 10; ++k) {
            bool alongX = k % 2 == 0;
            float x = alongX ? rnd_.Range(green.x0 + 5, green.x1 - 5) : green.cx() + 3.2f;
            float z = alongX ? green.cz() + 3.2f : rnd_.Range(green.z0 + 5, green.z1 - 5);
            if (Free({x - 1, z - 1, x + 1, z + 1}, 0.0f)) Bench(x, z, alongX ? 0.0f : 90.0f);
        }
    }

    void BuildMilitary(const Rect& lot) {
        BuildLot(lot, Rgb(120, 124, 110));
        const Color olive = Rgb(98, 108, 72), sand = Rgb(170, 156, 118), fence = Rgb(90, 94, 96);
        Rect area = lot.Inset(d_.pavementWidth);
        lotOfAccess_ = area;
        // Perimeter fence with a gate gap in the middle of the south side.
        float gate = 10.0f;
        // The southern side is two runs that stop 5 m to either side of the middle; the other
        // three sides are closed.
        Fence(area.x0, area.z0, area.cx() - gate * 0.5f, area.z0, 2.6f, fence);
        Fence(area.cx() + gate * 0.5f, area.z0, area.x1, area.z0, 2.6f, fence);
        Fence(area.x0, area.z1, area.x1, area.z1, 2.6f, fence);
        Fence(area.x0, area.z0, area.x0, area.z1, 2.6f, fence);
        Fence(area.x1, area.z0, area.x1, area.z1, 2.6f, fence);
        // The way in is kept clear for 12 m behind the gate, so nothing that tests for room can
        // block it.
        occupied_.push_back({area.cx() - gate * 0.5f, area.z0, area.cx() + gate * 0.5f, area.z0 + 12.0f});
        Rect inner = area.Inset(5.0f);
        // Barracks in a row along the north side.
        int barracks = std::max(2, static_cast<int>(inner.w() / 26.0f));
        // The row is shared out evenly: an inner width of 104 gives 4 barracks on 26 m each, and
        // the 2 m left free at both ends makes them 22 wide.
        float cw = inner.w() / static_cast<float>(barracks);
        for (int k = 0; k < barracks; ++k) {
            Rect f{inner.x0 + cw * static_cast<float>(k) + 2.0f, inner.z1 - 14.0f, inner.x0 + cw * static_cast<float>(k + 1) - 2.0f, inner.z1};
            Building("BarracksBuilding", f, 1, Vary(olive, 0.06f), {CityBuilder::kIndustrialFacade, kIndustrialBay, kIndustrialFloor});
            // The even ones get a way up: numbers 0 and 4 ask for stairs, number 2 tries a ramp
            // first.
            if (k % 2 == 0) RooftopAccess(f, kKerb + kIndustrialFloor, k % 4 == 0);
        }
        // A second, shorter row of barracks facing the parade ground, two storeys high.
        for (int k = 1; k + 1 < barracks; ++k) {
            Rect f{inner.x0 + cw * static_cast<float>(k) + 4.0f, inner.z1 - 44.0f, inner.x0 + cw * static_cast<float>(k + 1) - 4.0f, inner.z1 - 32.0f};
            // The first row's stairs and ramps may reach this far, so a place that is no longer
            // free is skipped.
            if (!Free(f, 1.0f)) continue;
            Building("BarracksBuilding", f, 2, Vary(olive, 0.06f), {CityBuilder::kIndustrialFacade, kIndustrialBay, kIndustrialFloor});
            if (k % 2 == 1) RooftopAccess(f, kKerb + 2 * kIndustrialFloor, true);
        }
        // The parade ground with its flag, and the motor pool's painted bays for the army's vehicles.
        float px = inner.cx(), pz = inner.z1 - 70.0f;
        // It lies 70 m in from the north and needs 40 m to the south of it, so it appears when the
        // inner lot is deeper than 110.
        if (pz > inner.z0 + 40.0f) {
            Surface(Node("StreetParadeGround", {px, kKerb + 0.01f, pz}, {40.0f, 0.02f, 30.0f}).Renderer("cube", Rgb(150, 146, 130)));
            scenery_->Child(Node("StreetFlagPole", {px, kKerb + 6.0f, pz}, {0.2f, 6.0f, 0.2f}).Renderer("cylinder", Rgb(200, 200, 204)).Box({1, 2, 1}));
            scenery_->Child(Node("StreetFlag", {px + 1.3f, kKerb + 11.0f, pz}, {2.4f, 1.5f, 0.05f}).Renderer("cube", Rgb(60, 90, 50)));
            // The foot of the flagpole is reserved, not the square, which stays open for yard
            // props.
            occupied_.push_back({px - 2, pz - 2, px + 2, pz + 2});
        }
        for (int bay = 0; bay < 8; ++bay) {
            float bx = inner.x0 + 40.0f + static_cast<float>(bay) * 7.0f, bz = inner.z0 + 34.0f;
            // Stops the row of bays 30 m short of the eastern side, where the helipad and tanks
            // have their place.
            if (bx + 3.0f > inner.x1 - 30.0f) break;
            Surface(Node("StreetMarking", {bx - 3.5f, kKerb + 0.02f, bz}, {0.2f, 0.02f, 10.0f}).Renderer("cube", Rgb(230, 210, 80)));
        }
        // Fuel tanks and a row of depot sheds along the east fence.
        for (int k = 0; k < 3; ++k) {
            float tx = inner.x1 - 6.0f, tz = inner.z0 + 40.0f + static_cast<float>(k) * 12.0f;
            Rect spot{tx - 5, tz - 5, tx + 5, tz + 5};
            if (!Free(spot)) continue;
            scenery_->Child(Node("StreetFuelTank", {tx, kKerb + 4.0f, tz}, {9.0f, 4.0f, 9.0f}).Renderer("cylinder", Rgb(200, 204, 196)).Box({1, 2, 1}));
            occupied_.push_back(spot);
        }
        // Sheds 16 long every 22 m leave lanes of 6. The limits keep 80 m free in the south and 50
        // in the north, so a shallow lot gets none.
        for (float sz = inner.z0 + 80.0f; sz + 16.0f < inner.z1 - 50.0f; sz += 22.0f) {
            Rect f{inner.x1 - 18.0f, sz, inner.x1 - 2.0f, sz + 16.0f};
            if (Free(f, 1.0f)) Building("DepotBuilding", f, 2, Vary(Rgb(130, 128, 110), 0.06f), {CityBuilder::kIndustrialFacade, kIndustrialBay, kIndustrialFloor});
        }
        // A hangar for the vehicles and a helipad on the parade ground.
        Rect hangar{inner.x0, inner.z0 + 4.0f, inner.x0 + 30.0f, inner.z0 + 26.0f};
        Building("HangarBuilding", hangar, 3, Vary(olive, 0.05f), {CityBuilder::kIndustrialFacade, kIndustrialBay, kIndustrialFloor});
        float hx = inner.x1 - 16.0f, hz = inner.z0 + 16.0f;
        // Disc and bar differ in height by 0.02, so the bar shows on top of the disc.
        Surface(Node("StreetHelipad", {hx, kKerb + 0.03f, hz}, {18.0f, 0.02f, 18.0f}).Renderer("cylinder", Rgb(70, 72, 70)));
        Surface(Node("StreetHelipad", {hx, kKerb + 0.05f, hz}, {2.0f, 0.02f, 9.0f}).Renderer("cube", Rgb(220, 200, 60)));
        occupied_.push_back({hx - 10, hz - 10, hx + 10, hz + 10});
        // Watchtowers on the corners.
        for (float x : {area.x0 + 2.5f, area.x1 - 2.5f})
            for (float z : {area.z0 + 2.5f, area.z1 - 2.5f}) {
                scenery_->Child(Node("StreetWatchTower", {x, kKerb + 3.5f, z}, {2.0f, 7.0f, 2.0f}).Renderer("cube", Rgb(96, 90, 80)).Box());
                // The cabin is 2 high and centred at 8, so it rests on the shaft, whose top is at
                // 7.
                scenery_->Child(Node("StreetWatchTower", {x, kKerb + 8.0f, z}, {3.6f, 2.0f, 3.6f}).Renderer("cube", sand).Box());
                occupied_.push_back({x - 2.5f, z - 2.5f, x + 2.5f, z + 2.5f});
            }
        // Sandbag walls by the gate.
        for (float side : {-1.0f, 1.0f}) {
            float x = area.cx() + side * (gate * 0.5f + 4.0f), z = area.z0 + 6.0f;
            if (!Free({x - 3, z - 0.6f, x + 3, z + 0.6f})) continue;
            misc_->Child(Node(Name("Sandbag"), {x, kKerb + 0.5f, z}, {6.0f, 1.0f, 1.2f}).Layer("Destructibles").Renderer("cube", sand).Box());
            ++stats_.byType["Sandbag"];
            occupied_.push_back({x - 3, z - 0.6f, x + 3, z + 0.6f});
        }
        // Begins beyond the hangar and ends before the helipad and tanks. Props placed here still
        // test for room against whatever was built inside.
        yards_.push_back(Rect{inner.x0 + 34.0f, inner.z0 + 4.0f, inner.x1 - 28.0f, inner.z1 - 18.0f});
    }

    void BuildAirfield(const Rect& lot) {
        BuildLot(lot, Rgb(112, 134, 86));
        const Color tarmac = Rgb(72, 72, 76), white = Rgb(235, 235, 230);
        Rect area = lot.Inset(d_.pavementWidth);
        lotOfAccess_ = area;
        // The runway follows the longer side. From here on positions are given as across and
        // along, and are turned into x and z where something is placed.
        bool alongZ = area.d() >= area.w();
        float length = (alongZ ? area.d() : area.w()) - 30.0f, runwayWidth = 30.0f;
        float across = alongZ ? area.x0 + area.w() * 0.35f : area.z0 + area.d() * 0.35f;
        float mid = alongZ ? area.cz() : area.cx();
        float yaw = alongZ ? 0.0f : 90.0f;
        // `acrossAt` comes before `alongAt`, whichever way the runway lies. `y` is the height
        // above the lot and decides which paint covers which.
        auto strip = [&](const char* name, float acrossAt, float alongAt, float w, float len, const Color& c, float y, json extra) {
            float x = alongZ ? acrossAt : alongAt, z = alongZ ? alongAt : acrossAt;
            Surface(Node(name, {x, kKerb + y, z}, {w, 0.02f, len}, {0, yaw, 0}).Renderer("cube", c, std::move(extra)));
        };
        strip("StreetRunway", across, mid, runwayWidth, length, tarmac, 0.01f, json::object());
        // At 0.03 it lies over the tarmac at 0.01. A dashed line of 300 m has 300 / 12 = 25
        // repeats.
        strip("StreetRunway", across, mid, 1.0f, length - 40.0f, white, 0.03f,
              Textured(CityBuilder::kLaneDashes, 1.0f, std::round((length - 40.0f) / 12.0f)));
        for (float end : {-1.0f, 1.0f}) {
            // Threshold bars are 12 long and centred 8 m from the end, so they cover 2 to 14 m.
            // Eight bars stand 3 m apart, and the middle one is left out for the centre line.
            float at = mid + end * (length * 0.5f - 8.0f);
            for (int s = -4; s <= 4; ++s)
                if (s != 0) strip("StreetRunway", across + static_cast<float>(s) * 3.0f, at, 1.6f, 12.0f, white, 0.03f, json::object());
        }
        // Edge lights along both sides.
        for (float side : {-1.0f, 1.0f})
            for (float t = -length * 0.5f + 5.0f; t <= length * 0.5f - 5.0f; t += 30.0f) {
                // The lights stand one metre outside the runway's edge.
                float x = alongZ ? across + side * (runwayWidth * 0.5f + 1.0f) : mid + t;
                float z = alongZ ? mid + t : across + side * (runwayWidth * 0.5f + 1.0f);
                scenery_->Child(Node("StreetRunwayLight", {x, kKerb + 0.2f, z}, {0.4f, 0.4f, 0.4f})
                                    .Renderer("cube", Rgb(250, 240, 200), json{{"emission", Hex(Rgb(200, 180, 90))}}));
            }
        // Taxiway beside the runway, apron and hangars further out.
        float taxi = across + runwayWidth * 0.5f + 20.0f;
        strip("StreetTaxiway", taxi, mid, 14.0f, length - 20.0f, tarmac, 0.01f, json::object());
        // The taxiway is 14 wide, so the apron begins at its edge, 7 from its centre.
        float apron = taxi + 7.0f;
        float apronEnd = alongZ ? area.x1 : area.z1;
        Rect apronRect = alongZ ? Rect{apron, area.z0 + 10.0f, apronEnd - 2.0f, area.z1 - 10.0f}
                                : Rect{area.x0 + 10.0f, apron, area.x1 - 10.0f, apronEnd - 2.0f};
        Surface(Node("StreetApron", {apronRect.cx(), kKerb + 0.01f, apronRect.cz()}, {apronRect.w(), 0.02f, apronRect.d()})
                         .Renderer("cube", Rgb(128, 128, 124)));
        float runwaySpan = runwayWidth * 0.5f + 2.0f;
        // One rectangle covers runway, taxiway and the grass between them for the full length,
        // which keeps cars, props and trees out of the aircraft's way.
        occupied_.push_back(alongZ ? Rect{across - runwaySpan, area.z0, taxi + 7.0f, area.z1}
                                   : Rect{area.x0, across - runwaySpan, area.x1, taxi + 7.0f});
        const Facade facade{CityBuilder::kIndustrialFacade, kIndustrialBay, kIndustrialFloor};
        float along0 = alongZ ? apronRect.z0 : apronRect.x0, along1 = alongZ ? apronRect.z1 : apronRect.x1;
        // Hangars stand at the far edge and leave 16 m of apron in front: an apron 40 across gives
        // them 24. Below 12 the loop condition builds none.
        float deep = std::min(28.0f, (alongZ ? apronRect.w() : apronRect.d()) - 16.0f);
        float far = alongZ ? apronRect.x1 : apronRect.z1;
        // Hangars are 36 wide and start 52 apart, which leaves gaps of 16. The first starts 20 m
        // in, clear of the control tower at the apron's corner.
        for (float start = along0 + 20.0f; deep >= 12.0f && start + 36.0f <= along1 - 4.0f; start += 52.0f) {
            Rect f = alongZ ? Rect{far - deep, start, far, start + 36.0f} : Rect{start, far - deep, start + 36.0f, far};
            Building("HangarBuilding", f, 3, Vary(Rgb(150, 156, 160), 0.05f), facade);
        }
        // Control tower at the apron's end.
        float tx = alongZ ? apron + 8.0f : apronRect.x0 + 6.0f, tz = alongZ ? apronRect.z0 + 6.0f : apron + 8.0f;
        Building("ControlTowerBuilding", {tx - 4, tz - 4, tx + 4, tz + 4}, 7, Rgb(200, 200, 196), {CityBuilder::kGlassFacade, kBay, kFloor});
        yards_.push_back(apronRect.Inset(6.0f));
        Fence(lot.x0 + 1.0f, lot.z1 - 1.0f, lot.x1 - 1.0f, lot.z1 - 1.0f, 2.4f, Rgb(90, 94, 96));
    }

    // ---- cars and loose props -------------------------------------------------------------
    void BuildParkedCars() {
        // Cars are taken out of the props list here and skipped in ScatterProps, as they need a
        // roadside and not a pavement.
        int wanted = 0;
        for (const auto& [type, count] : d_.props)
            if (type == "Car") wanted = count;
        static const std::vector<Color> colours{Rgb(170, 30, 30), Rgb(30, 60, 140), Rgb(220, 220, 220), Rgb(30, 30, 34),
                                                Rgb(150, 150, 156), Rgb(200, 170, 40), Rgb(40, 110, 70), Rgb(110, 50, 30)};
        const int ni = 2 * d_.columns + 1, nj = 2 * d_.rows + 1;
        // A road segment has exactly one odd index; crossings have two even ones and blocks two
        // odd ones. Water and strips inside merged lots carry no asphalt, so they are left out
        // too.
        std::vector<std::pair<int, int>> segments;
        for (int j = 0; j < nj; ++j)
            for (int i = 0; i < ni; ++i)
                if ((i % 2) != (j % 2) && !StripWater(i, j) && !StripInsideMerged(i, j)) segments.emplace_back(i, j);
        if (segments.empty()) return;
        int placed = 0;
        // Twenty tries per wanted car bound the loop: in a crowded city it ends with fewer cars
        // instead of running on.
        for (int attempt = 0; placed < wanted && attempt < wanted * 20; ++attempt) {
            auto [i, j] = Pick(segments);
            bool alongX = i % 2 == 1;
            Rect r{StripStart(i), StripStart(j), StripEnd(i), StripEnd(j)};
            float side = rnd_.Value() < 0.5f ? -1.0f : 1.0f;
            float length = alongX ? r.w() : r.d();
            // Nine metres are kept free at both ends, so cars do not stand on the zebra or in the
            // crossing. This needs segments longer than 18 m.
            float along = rnd_.Range(-length * 0.5f + 9.0f, length * 0.5f - 9.0f);
            // The car's centre is 1.3 from the kerb and half its width is 0.95, which leaves 0.35.
            float off = side * (d_.roadWidth * 0.5f - 1.3f);
            float x = alongX ? r.cx() + along : r.cx() + off, z = alongX ? r.cz() + off : r.cz() + along;
            Rect spot = alongX ? Rect{x - 2.6f, z - 1.1f, x + 2.6f, z + 1.1f} : Rect{x - 1.1f, z - 2.6f, x + 1.1f, z + 2.6f};
            if (!Free(spot, 0.4f)) continue;
            occupied_.push_back(spot);
            // Cars on opposite sides of the road face opposite ways.
            float yaw = (alongX ? 90.0f : 0.0f) + (side > 0 ? 180.0f : 0.0f);
            Car(x, z, yaw, Pick(colours));
            ++placed;
        }
    }

    void Car(float x, float z, float yaw, const Color& colour) {
        std::string name = Name("Car");
        Vector3 body{1.9f, 0.8f, 4.4f};
        Node car(name, {x, 0.55f, z}, body, {0, yaw, 0});
        car.Layer("Destructibles").Renderer("cube", colour).Box();
        // The cabin's sizes are divided by the body's, since it lives in the body's scaled space.
        // It sinks slightly into the body so that no gap shows, and it adds a collider of its own.
        Node cabin(name, {0, 0.85f, -0.05f}, {1.7f / body.x, 0.7f / body.y, 2.3f / body.z});
        cabin.Layer("Destructibles").Renderer("cube", Color(colour.r * 0.55f, colour.g * 0.55f, colour.b * 0.6f)).Box();
        car.Child(std::move(cabin));
        misc_->Child(std::move(car));
        ++stats_.byType["Car"];
    }

    void ScatterProps() {
        // Where loose props may stand: the pavement rings, yards and reachable roofs.
        std::vector<std::pair<Rect, float>> spots;  // area, floor height
        for (int r = 0; r < d_.rows; ++r)
            for (int c = 0; c < d_.columns; ++c) {
                Kind kind = KindOf(c, r);
                if (kind == Kind::Water || kind == Kind::Plaza || (d_.DistrictAt(c, r) && d_.DistrictAt(c, r)->merged())) continue;
                Rect lot = BlockRect(c, r);
                float ring = d_.pavementWidth;
                // Four strips follow the kerb from 1.2 m in to the pavement's inner edge. The
                // corners belong to two strips and so are picked a little more often.
                spots.push_back({{lot.x0 + 1.2f, lot.z0 + 1.2f, lot.x1 - 1.2f, lot.z0 + ring}, kKerb});
                spots.push_back({{lot.x0 + 1.2f, lot.z1 - ring, lot.x1 - 1.2f, lot.z1 - 1.2f}, kKerb});
                spots.push_back({{lot.x0 + 1.2f, lot.z0 + 1.2f, lot.x0 + ring, lot.z1 - 1.2f}, kKerb});
                spots.push_back({{lot.x1 - ring, lot.z0 + 1.2f, lot.x1 - 1.2f, lot.z1 - 1.2f}, kKerb});
            }
        for (const Rect& y : yards_)
            for (int k = 0; k < 3; ++k) spots.push_back({y, kKerb});  // yards count thrice: props gather there
        // The height alone decides here: the roof must lie below 14. The inset keeps props a metre
        // from the edge.
        for (const auto& [rect, top] : roofs_)
            if (top < 14.0f) spots.push_back({rect.Inset(1.0f), top});
        // Pick needs a list with something in it.
        if (spots.empty()) return;
        for (const auto& [type, count] : d_.props) {
            if (type == "Car") continue;
            int placed = 0;
            // Thirty tries per wanted prop bound the loop, so a full city ends with fewer props.
            for (int attempt = 0; placed < count && attempt < count * 30; ++attempt) {
                const auto& [area, floor] = Pick(spots);
                if (area.w() < 1.0f || area.d() < 1.0f) continue;
                float x = rnd_.Range(area.x0 + 0.5f, area.x1 - 0.5f), z = rnd_.Range(area.z0 + 0.5f, area.z1 - 0.5f);
                // Barrels and crates come in small clusters.
                int cluster = type == "Container" ? 1 : std::min(count - placed, rnd_.Range(1, 4));
                for (int k = 0; k < cluster; ++k) {
                    // Fills a grid two wide: members 0, 1 and 2 go to (0, 0), (1, 0) and (0, 1),
                    // 1.1 m apart. A member that finds no room is skipped and not counted, and the
                    // others are still tried.
                    const int column = k % 2, row = k / 2;
                    float px = x + static_cast<float>(column) * 1.1f, pz = z + static_cast<float>(row) * 1.1f;
                    if (Prop(type, px, pz, floor)) ++placed;
                }
            }
        }
    }

    bool Prop(const std::string& type, float x, float z, float floor) {
        Vector3 size = type == "Container" ? Vector3{6.1f, 2.6f, 2.44f} : type == "Crate" ? Vector3{1.0f, 1.0f, 1.0f} : Vector3{0.8f, 1.1f, 0.8f};
        Rect spot{x - size.x * 0.5f, z - size.z * 0.5f, x + size.x * 0.5f, z + size.z * 0.5f};
        // Ground spots carry exactly the kerb height; anything noticeably higher must be a roof.
        bool onRoof = floor > kKerb + 0.01f;
        // On a roof only the roof below matters; on the ground nothing may be in the way.
        if (!onRoof && !Free(spot, 0.1f)) return false;
        // The building's own footprint is in occupied_, so Free would refuse every roof. Props are
        // compared with each other instead, by their outline on the ground plan.
        if (onRoof)
            for (const Rect& o : propSpots_)
                if (spot.Overlaps(o, 0.1f)) return false;
        propSpots_.push_back(spot);
        // Roof props are kept out of the ground list, where the building already covers them.
        if (!onRoof) occupied_.push_back(spot);
        float yaw = type == "Crate" ? std::round(rnd_.Range(0.0f, 90.0f)) : 0.0f;
        Node node(Name(type), {x, floor + size.y * 0.5f, z},
                  type == "Barrel" || type == "RedBarrel" ? Vector3{size.x, size.y * 0.5f, size.z} : size, {0, yaw, 0});
        // The base was raised by half the real height before, whatever the shape. Barrels are
        // cylinders, so their scale holds half the height and their box is 2 high.
        node.Layer("Destructibles");
        if (type == "Barrel") node.Renderer("cylinder", Vary(Rgb(70, 96, 140), 0.1f)).Box({1, 2, 1});
        else if (type == "RedBarrel") node.Renderer("cylinder", Rgb(196, 36, 28)).Box({1, 2, 1});
        else if (type == "Crate") node.Renderer("cube", Vary(Rgb(160, 120, 70), 0.1f)).Box();
        else node.Renderer("cube", Vary(Rgb(60, 110, 150), 0.2f)).Box();
        misc_->Child(std::move(node));
        ++stats_.byType[type];
        return true;
    }

    // ---- markers, menu set, sun, sky, navigation --------------------------------------------
    Vector3 CrossingCentre(int column, int row) const {
        // Slightly above the asphalt, so whoever starts here does not begin inside the ground.
        return {RoadStart(column) + d_.roadWidth * 0.5f, 0.1f, RoadStart(row) + d_.roadWidth * 0.5f};
    }

    Node SpawnMarker() {
        // The yaw below comes from atan2 of the x and z distances, so 0 looks north and 90 east. A
        // start in the south-west corner of a square city looks along 45.
        Vector3 p = CrossingCentre(d_.spawnColumn, d_.spawnRow);
        // Face the middle of the city.
        float yaw = std::atan2(d_.width() * 0.5f - p.x, d_.depth() * 0.5f - p.z) * 57.29578f;
        return Node("HammerSpawnDefault", p, Vector3::one(), {0, std::round(yaw), 0});
    }

    Node MenuSet() {
        // The set's node stands at the plaza's centre, so the positions of its children are
        // measured from there.
        const Vector3 c = menuCentre_;
        Node set("MenuObjects", c);
        set.Child(Node("MenuStage", {0, 0.4f, 0}, {12.0f, 0.8f, 12.0f}).Renderer("cylinder", Rgb(50, 52, 60)).Box({1, 2, 1}));
        set.Child(Node("MenuStageRim", {0, 0.82f, 0}, {12.6f, 0.04f, 12.6f}).Renderer("cylinder", Rgb(230, 180, 40), json{{"emission", Hex(Rgb(90, 60, 0))}}));
        static const std::vector<Color> flags{Rgb(200, 40, 40), Rgb(240, 200, 40), Rgb(40, 90, 180), Rgb(230, 230, 230)};
        for (int k = 0; k < 6; ++k) {
            // Six poles stand 60 degrees apart, starting about 15 degrees off north, at 8.5 m and
            // so outside the stage, whose radius is 6.
            float a = static_cast<float>(k) / 6.0f * 6.2832f + 0.26f;
            float x = std::sin(a) * 8.5f, z = std::cos(a) * 8.5f;
            set.Child(Node("MenuFlagPole", {x, 4.0f, z}, {0.15f, 4.0f, 0.15f}).Renderer("cylinder", Rgb(180, 180, 186)));
            // The yaw follows the pole's angle, so the flags are arranged alike around the ring.
            // With four colours, the fifth and sixth flags repeat the first two.
            set.Child(Node("MenuFlag", {x, 7.0f, z + 0.0f}, {0.05f, 1.4f, 2.2f}, {0, a * 57.29578f + 90.0f, 0})
                          .Renderer("cube", flags[static_cast<size_t>(k) % flags.size()]));
        }
        // A little armoury around the stage: crates and barrels stacked for the show.
        for (int k = 0; k < 5; ++k) {
            // The crates stand on an arc of about 80 degrees at radius 5, within the edge of the
            // stage, each turned 17 degrees further than the one before.
            float a = 3.6f + static_cast<float>(k) * 0.35f;
            set.Child(Node("MenuCrate", {std::sin(a) * 5.0f, 1.3f, std::cos(a) * 5.0f}, {1.0f, 1.0f, 1.0f}, {0, static_cast<float>(k) * 17.0f, 0})
                          .Renderer("cube", Rgb(160, 120, 70)));
        }
        for (int k = 0; k < 3; ++k)
            set.Child(Node("MenuBarrel", {4.2f + static_cast<float>(k) * 0.9f, 1.35f, 2.0f}, {0.8f, 0.55f, 0.8f})
                          .Renderer("cylinder", Rgb(196, 36, 28)));
        return set;
    }

    static Node LookingAt(const std::string& name, const Vector3& from, const Vector3& at) {
        Vector3 dir = at - from;
        // The distance on the ground gives the pitch its base. From (-34, 26, -34) to (0, 1.8, 0)
        // it is about 48.1 with a drop of 24.2, so yaw is 45 and pitch about 26.7.
        float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
        float yaw = std::atan2(dir.x, dir.z) * 57.29578f;
        float pitch = std::atan2(-dir.y, flat) * 57.29578f;  // positive pitches the nose down
        // Brings the yaw into 0 to 360, so -90 is written as 270.
        if (yaw < 0) yaw += 360.0f;
        return Node(name, from, Vector3::one(), {std::round(pitch * 10) / 10, std::round(yaw * 10) / 10, 0});
    }

    Node CameraMarkers() {
        const Vector3 c = menuCentre_;
        // The point the close cameras look at: the middle of the set, 1.8 m up. Offsets are in
        // world axes from the plaza's centre, so the views move along when the menu's cell
        // changes.
        const Vector3 stage = c + Vector3{0, 1.8f, 0};
        const Vector3 downtown = DowntownCentre();
        Node markers("CameraDummies", Vector3::zero());
        markers.Child(LookingAt("StartMenuCamera_Dummy", c + Vector3{-34, 26, -34}, stage));
        markers.Child(LookingAt("MenuCamera_Dummy", c + Vector3{-6, 3.2f, -9}, stage));
        markers.Child(LookingAt("EndMenuCamera_Dummy", c + Vector3{0, 70, -45}, c + Vector3{0, 0, 40}));
        markers.Child(LookingAt("MissionSelectCamera_Dummy", c + Vector3{0, 170, 70}, downtown));
        markers.Child(LookingAt("HelpCamera_Dummy", c + Vector3{6, 2.6f, -6}, stage));
        markers.Child(LookingAt("SettingsCamera_Dummy", c + Vector3{-7, 2.4f, 7}, stage));
        markers.Child(LookingAt("CreditsCamera_Dummy", c + Vector3{0, 45, 70}, downtown));
        markers.Child(LookingAt("AchievementsCamera_Dummy", c + Vector3{10, 7, 10}, stage));
        return markers;
    }

    Vector3 DowntownCentre() const {
        // Takes the first downtown district in the list and returns the middle of its blocks,
        // streets included.
        for (const CityDistrict& district : d_.districts)
            if (district.kind == Kind::Downtown) {
                Rect a = BlockRect(district.firstColumn, district.firstRow), b = BlockRect(district.lastColumn, district.lastRow);
                return {(a.x0 + b.x1) * 0.5f, 30.0f, (a.z0 + b.z1) * 0.5f};
            }
        // Without a downtown the cameras look at the middle of the grid instead.
        return {d_.width() * 0.5f, 20.0f, d_.depth() * 0.5f};
    }

    void AddSunAndSky(Node& city) {
        Node sun("SunLight", Vector3{0, 80, 0}, Vector3::one(), {48, -35, 0});
        sun.Component(json{{"type", "Light"}, {"color", Hex(Rgb(255, 244, 226))}, {"intensity", 1.1}, {"shadowStrength", 0.65}});
        city.Child(std::move(sun));
        // A second, weaker light from the other side lifts the shadowed faces.
        Node fill("SunLight (1)", Vector3{0, 80, 0}, Vector3::one(), {30, 145, 0});
        // Its yaw is half a turn from the sun's, 145 against -35. With a shadow strength of 0 it
        // adds no second set of shadows.
        fill.Component(json{{"type", "Light"}, {"color", Hex(Rgb(255, 244, 226))}, {"intensity", 0.35}, {"shadowStrength", 0.0}});
        city.Child(std::move(fill));
        // The sky dome is drawn as a see-through surface so it never casts shadows and stays
        // behind everything; it is big enough to hold the whole grid.
        float radius = std::sqrt(d_.width() * d_.width() + d_.depth() * d_.depth()) * 0.5f + 500.0f;
        // The radius is half the grid's diagonal plus 500, and the scale is the diameter. A grid
        // of 300 by 400 has a diagonal of 500, which gives a radius of 750.
        Node sky("Skybox_Prefab", {d_.width() * 0.5f, 0, d_.depth() * 0.5f}, {radius * 2, radius * 2, radius * 2});
        sky.Renderer("sphere", Color::white(),
                     json{{"texture", "Textures/World/SkyboxDay_Texture.png"}, {"lit", false}, {"fog", false},
                          {"doubleSided", true}, {"blend", "Alpha"}});
        city.Child(std::move(sky));
    }

    Node NavigationSetUp() {
        Node nav("NavMesh", Vector3::zero());
        // These limits fit what is built here: a climb of 0.4 covers the kerb and steps of up to
        // 0.3, and a slope of 40 covers ramps and slipways at 20. The layer list leaves out
        // "Water", which the seabed, the sea and the pond use.
        nav.Component(json{{"type", "NavMeshConfig"},
                           {"agentRadius", 0.5},
                           {"agentHeight", 2.0},
                           {"agentMaxClimb", 0.4},
                           {"agentMaxSlope", 40.0},
                           {"cellSize", 0.5},
                           {"cellHeight", 0.2},
                           {"tileSize", 96},
                           {"layers", json::array({"Default", "Buildings", "Destructibles"})},
                           {"shippedMesh", "Navigation/City.navmesh"}});
        return nav;
    }

    const CityDescription& d_;
    Random rnd_;
    CityMap* map_;
    CityBuilder::Stats stats_;
    std::map<std::string, int> counters_;
    // Ground already taken, in world units. Entries are added and not removed, apart from the
    // building that WayUp takes off for a moment.
    std::vector<Rect> occupied_;
    // Outlines of the loose props, on the ground and on roofs, used to keep roof props apart.
    std::vector<Rect> propSpots_;
    std::vector<Rect> yards_;
    // Footprint and top height of each building, filled by Building and read by ScatterProps.
    std::vector<std::pair<Rect, float>> roofs_;
    Rect lotOfAccess_;
    Vector3 menuCentre_;
    // Set in Write to nodes that live there; null before that.
    Node* buildings_ = nullptr;
    Node* misc_ = nullptr;
    std::unique_ptr<Node> ground_, roads_, lots_, scenery_, furniture_;
};

}  // namespace

std::string CityBuilder::BuildJson(const CityDescription& description, Stats* stats, CityMap* map) {
    // One writer serves one build, because its counters and lists grow as it works. `stats` and
    // `map` may each be null when the caller does not want them.
    return CityWriter(description, map).Write(stats);
}

}  // namespace rv
