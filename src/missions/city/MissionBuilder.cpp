/*
 * Places a mission plan's items on the generated city and writes them as a JSON node tree. The
 * constructor walks the city JSON once and keeps flat rectangles of solids, piers and buildings.
 * BuildJson then takes the plan in order: Resolve turns a place into a wished position and facing,
 * Clear shifts it to nearby open ground, and Claim reserves the spot so that later items keep off
 * it. The order of items therefore affects the result. Claims and notes are reset at the start of
 * each build, while the city rectangles stay as they were read.
 */
#include "missions/city/MissionBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/ContentError.h"
#include "platform/core/Str.h"

namespace rv {

namespace {

using json = nlohmann::ordered_json;

constexpr float kKerb = 0.15f;       // lots stand this high above the road (as the city builds them)
// Degrees in one radian: dividing by it gives radians, multiplying gives degrees.
constexpr float kDegrees = 57.29578f;
constexpr float kVehicleClearance = 3.0f;  // metres kept free round a vehicle's middle

double Round(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
json Vec(const Vector3& v) { return json::array({Round(v.x), Round(v.y), Round(v.z)}); }
// Wraps the turn about y into one positive circle. fmod keeps the sign of its input, so -90 stays
// -90 and needs the added 360 to become 270.
json Yaw(float yaw) {
    float y = std::fmod(yaw, 360.0f);
    if (y < 0) y += 360.0f;
    return json::array({0.0, Round(y), 0.0});
}

// Yaw 0 looks along +z and yaw 90 along +x; Right is a quarter turn further on, so at yaw 0 it is
// +x and at yaw 90 it is -z.
Vector3 Forward(float yaw) { return {std::sin(yaw / kDegrees), 0.0f, std::cos(yaw / kDegrees)}; }
Vector3 Right(float yaw) { return {std::cos(yaw / kDegrees), 0.0f, -std::sin(yaw / kDegrees)}; }
// The arguments of atan2 are x before z because yaw is measured from +z. The result lies between
// -180 and 180 and is wrapped later by Yaw. Points that practically coincide have no direction and
// give 0.
float YawTowards(const Vector3& from, const Vector3& to) {
    float dx = to.x - from.x, dz = to.z - from.z;
    if (dx * dx + dz * dz < 1e-6f) return 0.0f;
    return std::atan2(dx, dz) * kDegrees;
}

// Trigger boxes do not count, since they block nobody.
bool HasBoxCollider(const json& node) {
    auto it = node.find("components");
    if (it == node.end()) return false;
    for (const json& c : *it)
        if (c.value("type", std::string()) == "BoxCollider" && !c.value("isTrigger", false)) return true;
    return false;
}

Vector3 Read(const json& node, const char* key, const Vector3& fallback) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Ground pieces people walk on, not things in the way.
bool Walkable(const std::string& name) {
    return name == "StreetGround" || name == "StreetOutskirts" || name == "StreetSeabed" || name == "StreetPavement" ||
           name == "StreetPier";
}

// One step of a boss's fight script: where the marker stands (ahead of the boss, to his right,
// in metres) and what he does there.
struct FightStep {
    // Goes into the marker's name after its number, as in "Dummy1Move".
    const char* action;
    // Negative `right` means to his left.
    float ahead, right;
    // Adds a spawner as a child of this marker.
    bool reinforcements = false;
};

// Three stages: a first exchange of fire, then reinforcements and a jump to a new spot, then a
// last stand with more reinforcements. Health thresholds close the first two.
const std::vector<std::pair<std::vector<FightStep>, int>>& FightScript() {
    // The number after each list of steps ends up in a node name, so 65 gives
    // "StageSwitchHealth65"; the last stage gets one too, with 0. Neighbouring steps often repeat
    // an offset on purpose of position: "Move" and then "Attack" at 6, 0 happen on the same spot.
    static const std::vector<std::pair<std::vector<FightStep>, int>> script{
        {{{"Move", 6, 0}, {"Attack", 6, 0}, {"Move", 4, 5}, {"Taunt", 4, 5}, {"Attack", 4, 5}, {"Move", 7, -4}, {"Wait", 7, -4}, {"Attack", 7, -4}}, 65},
        {{{"Move", 2, -5}, {"SpawnEnemies", 2, -5, true}, {"Attack", 2, -5}, {"Jump", 9, 3}, {"Wait", 9, 3}, {"Attack", 9, 3}}, 30},
        {{{"Move", 3, 0}, {"SpawnEnemies", 3, 0, true}, {"Attack", 3, 0}, {"Move", 8, 5}, {"Taunt", 8, 5}, {"Attack", 8, 5}, {"Move", 5, -5}, {"Attack", 5, -5}}, 0},
    };
    return script;
}

json Marker(const std::string& name, const Vector3& position, float yaw) {
    return json{{"name", name}, {"position", Vec(position)}, {"rotation", Yaw(yaw)}};
}

json SpawnerNode(const std::string& name, const std::string& entry, const Vector3& position, float yaw) {
    json node = Marker(name, position, yaw);
    node["components"] = json::array({json{{"type", "Spawner"}, {"spawner", entry}}});
    return node;
}

// The footprint is square and centred on the node, so a width of 130 reaches 65 m to each side.
json TriggerBox(float width, float height) {
    return json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", json::array({Round(width), Round(height), Round(width)})}};
}

}  // namespace

// Walks the tree with an explicit stack that pairs a node with the summed positions of its
// parents. Only positions are added up on the way down, so a group's own rotation plays no part.
// The stack holds pointers into `root`, which must not be changed during the walk.
MissionBuilder::MissionBuilder(const CityDescription& city, const std::string& cityJson) : city_(city) {
    json root = json::parse(cityJson);
    // Everything solid that stands on the ground; groups (unscaled nodes) are walked into, shapes
    // are taken whole (their children live inside them).
    std::vector<std::pair<const json*, Vector3>> stack{{&root, Vector3::zero()}};
    while (!stack.empty()) {
        // Copied out rather than bound by reference, because the pop and the pushes below would
        // leave a reference dangling.
        auto [node, offset] = stack.back();
        stack.pop_back();
        const std::string name = node->value("name", std::string());
        Vector3 p = offset + Read(*node, "position", Vector3::zero());
        Vector3 s = Read(*node, "scale", Vector3::one());
        bool scaled = node->contains("scale");
        // Piers are kept apart from the solids: they are ground to stand on, and Resolve picks
        // them by index.
        if (name == "StreetPier") {
            piers_.push_back({p.x - s.x * 0.5f, p.z - s.z * 0.5f, p.x + s.x * 0.5f, p.z + s.z * 0.5f, name});
        } else if (scaled && HasBoxCollider(*node) && !Walkable(name)) {
            Vector3 size = Vector3::one();
            for (const json& c : (*node)["components"])
                if (c.value("type", std::string()) == "BoxCollider") size = Read(c, "size", Vector3::one());
            Vector3 euler = Read(*node, "rotation", Vector3::zero());
            // Half the box's size along its own axes. Scale and collider size multiply, and fabs
            // copes with mirrored scales.
            float hx = std::fabs(s.x * size.x) * 0.5f, hz = std::fabs(s.z * size.z) * 0.5f;
            float ax, az;
            if (std::fabs(euler.x) > 0.01f || std::fabs(euler.z) > 0.01f) {
                ax = az = std::max(hx, hz);  // tilted slabs: their whole length either way
            } else {
                // Half extents of the upright rectangle that encloses the turned box. Half sizes 4
                // and 1 turned by 90 degrees give 1 and 4; turned by 45 degrees they give about
                // 3.54 both ways.
                float c = std::fabs(std::cos(euler.y / kDegrees)), sn = std::fabs(std::sin(euler.y / kDegrees));
                ax = c * hx + sn * hz;
                az = sn * hx + c * hz;
            }
            // Only what reaches down to the ground is in the way (not the sky or a crane's boom).
            float bottom = p.y - std::fabs(s.y * size.y) * 0.5f;
            // A box 3 m high centred at height 4 has its bottom at 2.5 and is left out; centred at
            // height 3 its bottom is at 1.5 and it counts.
            if (bottom < 2.0f) solids_.push_back({p.x - ax, p.z - az, p.x + ax, p.z + az, name});
            // Only buildings whose parents add no offset are listed. The type is the name up to
            // the first "_", which is what a Beside place is compared with.
            if (offset == Vector3::zero() && name.find("Building_") != std::string::npos)
                buildings_.push_back({name.substr(0, name.find('_')), {p.x - ax, p.z - az, p.x + ax, p.z + az, name}});
        }
        // Positions below a scaled node are in its stretched space, so adding them to the offset
        // would give wrong world positions.
        if (scaled) continue;
        if (auto it = node->find("children"); it != node->end())
            for (const json& child : *it) stack.push_back({&child, p});
    }
    // The walk's order follows the stack, not the map. Sorting by the west edge gives pier indices
    // a meaning: 0 is the westernmost.
    std::sort(piers_.begin(), piers_.end(), [](const Area& a, const Area& b) { return a.x0 < b.x0; });
}

Vector3 MissionBuilder::CrossingCentre(int column, int row) const {
    return {static_cast<float>(column) * city_.pitch() + city_.roadWidth * 0.5f, 0.0f,
            static_cast<float>(row) * city_.pitch() + city_.roadWidth * 0.5f};
}

// Tells dry ground from water by the kinds of the neighbouring blocks. A street is land as soon as
// one block next to it is not water, so a quay road counts and a strip between two water blocks
// does not. Piers are not considered here; OnPier answers for them.
bool MissionBuilder::Land(float x, float z) const {
    if (x < 0 || z < 0 || x > city_.width() || z > city_.depth()) return false;
    // Which strip of the grid the point is in: a road line or a block, along each axis.
    auto blocksAlong = [&](float v, int count, int out[2]) {
        // A grid cell begins with its road and ends with its block. With a pitch of 74 and a 14 m
        // road, v = 80 is 6 m into cell 1, hence on the road between blocks 0 and 1, while v = 100
        // is 26 m in, hence in block 1.
        int line = static_cast<int>(std::floor(v / city_.pitch()));
        float inLine = v - static_cast<float>(line) * city_.pitch();
        int n = 0;
        if (inLine >= city_.roadWidth) {
            if (line < count) out[n++] = line;
        } else {
            // The outermost road lines have a block on one side only, so one of these two tests
            // fails there.
            if (line - 1 >= 0) out[n++] = line - 1;
            if (line < count) out[n++] = line;
        }
        return n;
    };
    // Up to two candidates along each axis: one block inside a lot, two beside a street, four
    // round a crossing.
    int cs[2], rs[2];
    int nc = blocksAlong(x, city_.columns, cs), nr = blocksAlong(z, city_.rows, rs);
    for (int a = 0; a < nc; ++a)
        for (int b = 0; b < nr; ++b)
            if (city_.KindAt(cs[a], rs[b]) != CityDistrict::Kind::Water) return true;
    return false;
}

// The 0.6 m margin on each side keeps things from standing on the pier's very edge.
bool MissionBuilder::OnPier(float x, float z) const {
    for (const Area& p : piers_)
        if (x >= p.x0 + 0.6f && x <= p.x1 - 0.6f && z >= p.z0 + 0.6f && z <= p.z1 - 0.6f) return true;
    return false;
}

// Height of the surface at a point: kKerb on a lot, 0 on streets and piers. Piers are asked first,
// and water blocks are skipped, so a point over water also gets 0.
float MissionBuilder::GroundAt(float x, float z) const {
    if (OnPier(x, z)) return 0.0f;
    for (int r = 0; r < city_.rows; ++r)
        for (int c = 0; c < city_.columns; ++c) {
            if (city_.KindAt(c, r) == CityDistrict::Kind::Water) continue;
            float x0 = static_cast<float>(c) * city_.pitch() + city_.roadWidth, z0 = static_cast<float>(r) * city_.pitch() + city_.roadWidth;
            float x1 = x0 + city_.blockSize, z1 = z0 + city_.blockSize;
            // A park, base or airfield is one lot: the streets between its blocks are lot too.
            if (const CityDistrict* d = city_.DistrictAt(c, r); d && d->merged()) {
                // Each block of a merged district also takes the road strip to its east and north,
                // except at the district's far edges. For a park over columns 1 and 2 with a pitch
                // of 74, block 1 spans 88 to 148 and is stretched to 162, exactly where block 2
                // begins.
                if (c < d->lastColumn) x1 += city_.roadWidth;
                if (r < d->lastRow) z1 += city_.roadWidth;
            }
            if (x >= x0 && x <= x1 && z >= z0 && z <= z1) return kKerb;
        }
    return 0.0f;
}

// Tests a point against the city's solids and the spots claimed so far, with each rectangle grown
// by `clearance` on its four sides. `onPier` swaps the ground test: the point must then be on a
// pier, otherwise on land. `blocker` is written only when the answer is false, and "water" also
// stands for points outside the city.
bool MissionBuilder::Open(float x, float z, float clearance, bool onPier, std::string* blocker) const {
    if (onPier ? !OnPier(x, z) : !Land(x, z)) {
        if (blocker) *blocker = "water";
        return false;
    }
    // Keep off the kerb edge itself: a point that straddles road and lot has no clear height.
    for (const std::vector<Area>* list : {&solids_, &claimed_})
        for (const Area& a : *list)
            if (x > a.x0 - clearance && x < a.x1 + clearance && z > a.z0 - clearance && z < a.z1 + clearance) {
                if (blocker) *blocker = a.name;
                return false;
            }
    return true;
}

// Returns the wished point if it is open, otherwise the first open one found on widening rings,
// with y set to the ground there. The search has no random part, so the same plan gives the same
// places. It does not reserve the result; a caller that wants that must call Claim.
Vector3 MissionBuilder::Clear(const Vector3& p, float clearance, float reach, const std::string& what, const std::string& file,
                              int line, bool onPier) {
    std::string blocker;
    if (Open(p.x, p.z, clearance, onPier, &blocker)) return {p.x, GroundAt(p.x, p.z), p.z};
    for (float r = 0.5f; r <= reach + 1e-3f; r += 0.5f) {
        // Twelve directions up to r = 2, then six per metre of radius, which keeps neighbouring
        // probes about 1 m apart: r = 4 gets 24.
        const int steps = std::max(12, static_cast<int>(r * 6.0f));
        for (int k = 0; k < steps; ++k) {
            float a = static_cast<float>(k) / static_cast<float>(steps) * 6.2831853f;
            // The angle starts at +z and turns towards +x, so on a ring with several open points
            // the first in that order wins.
            float x = p.x + std::sin(a) * r, z = p.z + std::cos(a) * r;
            // No `blocker` is passed here, so it keeps naming what stood on the wished point, and
            // the note and the error below can report it.
            if (!Open(x, z, clearance, onPier)) continue;
            // Shifts of half a metre are too small to report.
            if (r >= 1.0f) notes_.push_back(Str("Mission", mission_, " line ", line, ": ", what, " moved ", Round(r), " m off ", blocker));
            return {x, GroundAt(x, z), z};
        }
    }
    throw ContentError(file, Str("line ", line),
                       Str(what, " at (", Round(p.x), ", ", Round(p.z), ") is blocked by ", blocker, " with no open ground within ", reach, " m"));
}

void MissionBuilder::Claim(const Vector3& p, float radius, const std::string& what) {
    claimed_.push_back({p.x - radius, p.z - radius, p.x + radius, p.z + radius, what});
}

// Turns a place from the plan into a wished position and a facing. Nothing is moved or claimed
// here and y stays 0, so callers pass the position on to Clear when it has to be free. `towards`
// affects only the facing, never the position.
MissionBuilder::Spot MissionBuilder::Resolve(const MissionPlace& place, const Vector3& towards, const std::string& file, int line) {
    Spot spot;
    switch (place.kind) {
        case MissionPlace::Kind::Road: {
            Vector3 d = place.direction == 'E' ? Vector3{1, 0, 0}
                        : place.direction == 'W' ? Vector3{-1, 0, 0}
                        : place.direction == 'N' ? Vector3{0, 0, 1}
                                                 : Vector3{0, 0, -1};
            // Left of the way: heading east gives +z, which is north. A positive `side` therefore
            // shifts to the left and a negative one to the right, while `t` is the fraction of the
            // way to the next crossing.
            Vector3 left{-d.z, 0, d.x};
            spot.position = CrossingCentre(place.column, place.row) + d * (city_.pitch() * place.t) + left * place.side;
            // Along the road, whichever way points more at `towards`.
            float yaw = YawTowards(Vector3::zero(), d);
            Vector3 to = towards - spot.position;
            // A negative dot product means that the way leads away from `towards`, so the facing
            // is reversed.
            if (d.x * to.x + d.z * to.z < 0) yaw += 180.0f;
            spot.yaw = yaw;
            break;
        }
        case MissionPlace::Kind::Lot: {
            float x0 = static_cast<float>(place.column) * city_.pitch() + city_.roadWidth;
            float z0 = static_cast<float>(place.row) * city_.pitch() + city_.roadWidth;
            // `u` and `v` run from 0 to 1 across the lot, starting at its south-west corner. With
            // a pitch of 74, column 1 and u = 0.5 give x = 88 + 30 = 118.
            spot.position = {x0 + place.u * city_.blockSize, 0, z0 + place.v * city_.blockSize};
            spot.yaw = YawTowards(spot.position, towards);
            break;
        }
        case MissionPlace::Kind::Crossing:
            spot.position = CrossingCentre(place.column, place.row);
            spot.yaw = YawTowards(spot.position, towards);
            break;
        case MissionPlace::Kind::Pier: {
            if (place.index >= static_cast<int>(piers_.size()))
                throw ContentError(file, Str("line ", line), Str("pier ", place.index, " asked for; the city has ", piers_.size()));
            const Area& pier = piers_[static_cast<size_t>(place.index)];
            float x = (pier.x0 + pier.x1) * 0.5f;
            // The seaward end is the one over water.
            bool southOut = !Land(x, pier.z0 + 1.0f);
            // Two metres in from the end, well inside the margin that OnPier asks for.
            spot.position = {x, 0, southOut ? pier.z0 + 2.0f : pier.z1 - 2.0f};
            spot.yaw = southOut ? 180.0f : 0.0f;
            break;
        }
        case MissionPlace::Kind::Beside: {
            // The lot's centre is the reference: buildings of the wanted type are ranked by
            // distance from it, and index 0 is the nearest, even if it stands on another lot.
            Vector3 centre{static_cast<float>(place.column) * city_.pitch() + city_.roadWidth + city_.blockSize * 0.5f, 0,
                           static_cast<float>(place.row) * city_.pitch() + city_.roadWidth + city_.blockSize * 0.5f};
            std::vector<const BuildingSpot*> found;
            for (const BuildingSpot& b : buildings_)
                if (b.type == place.type) found.push_back(&b);
            auto distance = [&](const BuildingSpot* b) {
                float dx = (b->area.x0 + b->area.x1) * 0.5f - centre.x, dz = (b->area.z0 + b->area.z1) * 0.5f - centre.z;
                return dx * dx + dz * dz;
            };
            // A stable sort leaves equally distant buildings in the order they were collected, so
            // an index keeps meaning the same one.
            std::stable_sort(found.begin(), found.end(), [&](auto* a, auto* b) { return distance(a) < distance(b); });
            if (place.index >= static_cast<int>(found.size()))
                throw ContentError(file, Str("line ", line), Str("building ", place.index, " of type ", place.type, " asked for; the city has ", found.size()));
            const Area& a = found[static_cast<size_t>(place.index)]->area;
            // The middle of the open face nearest the street (the one nearest the lot's edge).
            const float out = 1.4f;
            float cx = (a.x0 + a.x1) * 0.5f, cz = (a.z0 + a.z1) * 0.5f;
            std::vector<Vector3> faces{{cx, 0, a.z0 - out}, {cx, 0, a.z1 + out}, {a.x0 - out, 0, cz}, {a.x1 + out, 0, cz}};
            // Distance from a face point to the nearest lot edge. Within a cell the lot runs from
            // roadWidth to the pitch: with 14 and 74, x = 95 lies 21 m into its cell, 7 m from the
            // west edge and 53 m from the east edge, so x contributes 7.
            auto toStreet = [&](const Vector3& f) {
                float lx = f.x - std::floor(f.x / city_.pitch()) * city_.pitch(), lz = f.z - std::floor(f.z / city_.pitch()) * city_.pitch();
                float ex = std::min(std::fabs(lx - city_.roadWidth), std::fabs(city_.pitch() - lx));
                float ez = std::min(std::fabs(lz - city_.roadWidth), std::fabs(city_.pitch() - lz));
                return std::min(ex, ez);
            };
            std::stable_sort(faces.begin(), faces.end(), [&](const Vector3& f, const Vector3& g) { return toStreet(f) < toStreet(g); });
            // The face nearest the street is kept when none of the four is open; the caller's
            // Clear then searches on from there.
            spot.position = faces.front();
            for (const Vector3& f : faces)
                if (Open(f.x, f.z, kPropClearance, false)) {
                    spot.position = f;
                    break;
                }
            // Looks at the building's middle, not at `towards`.
            spot.yaw = YawTowards(spot.position, {cx, 0, cz});
            break;
        }
    }
    // A yaw given in the plan overrides the facing worked out above.
    if (place.hasYaw) spot.yaw = place.yaw;
    return spot;
}

// Finds the named group among the children or appends an empty one. The returned reference points
// into the `children` array, so use it before anything else is pushed there.
json& MissionBuilder::VehicleGroup(json& children, const std::string& name) {
    for (json& child : children)
        if (child.value("name", std::string()) == name) return child;
    children.push_back(json{{"name", name},
                            {"comment", name == "Units" ? "The mission's army and police units, driven by their own drivers."
                                                        : "The mission's civilian traffic, each car on a lane round a block."},
                            {"children", json::array()}});
    return children.back();
}

// Builds a vehicle in one of two ways. Off the road it is parked: cleared, claimed and turned
// towards the start. On a road it gets a CarRoute of four points that loops round a block.
json MissionBuilder::VehicleNode(const MissionItem& item, const Vector3& start, const std::string& file) {
    json node{{"template", "Vehicles/" + item.name + "_Prefab"}, {"name", item.name + "_Prefab"}};
    const std::string what = "vehicle " + item.name;
    if (item.place.kind != MissionPlace::Kind::Road) {
        // Off the streets it stands where it is put, turned towards the start.
        Spot s = Resolve(item.place, start, file, item.line);
        // The spot may have moved, which is why the facing is worked out again from `p` below.
        Vector3 p = Clear(s.position, kVehicleClearance, 8.0f, what, file, item.line);
        Claim(p, kVehicleClearance, what);
        node["position"] = Vec(p);
        node["rotation"] = Yaw(YawTowards(p, start));
        return node;
    }
    // On a road: in the right-hand lane, heading along it, and round the block on its right by
    // right turns at every crossing.
    const MissionPlace& place = item.place;
    // The heading as a step in crossings: north is row + 1, east is column + 1.
    const int dc = place.direction == 'E' ? 1 : place.direction == 'W' ? -1 : 0;
    const int dr = place.direction == 'N' ? 1 : place.direction == 'S' ? -1 : 0;
    // A quarter turn to the right: east (1, 0) gives south (0, -1), and north (0, 1) gives east
    // (1, 0).
    const int rc = dr, rr = -dc;  // the right-hand side of the way
    // The block's four crossings in driving order. Going north from crossing 1 1 they are 1 1, 1
    // 2, 2 2 and 2 1, which is clockwise, so each turn is a right turn.
    const int corners[4][2] = {{place.column, place.row},
                               {place.column + dc, place.row + dr},
                               {place.column + dc + rc, place.row + dr + rr},
                               {place.column + rc, place.row + rr}};
    // There is one more road line than there are blocks, so a crossing number equal to `columns`
    // or `rows` is still valid.
    for (const auto& c : corners)
        if (c[0] < 0 || c[1] < 0 || c[0] > city_.columns || c[1] > city_.rows)
            throw ContentError(file, Str("line ", item.line),
                               Str(what, ": the block on the right of road ", place.column, " ", place.row, " ", place.direction,
                                   " runs off the city (crossing ", c[0], " ", c[1], ")"));
    // The middle of the right-hand half of the road: 3.5 m off the centre line of a 14 m road.
    const float lane = city_.roadWidth * 0.25f;
    // The middle of the block in crossing units, 1.5 and 1.5 in the example above. Comparing a
    // corner with it tells which way is inwards.
    const float blockX = static_cast<float>(place.column) + 0.5f * static_cast<float>(dc + rc);
    const float blockZ = static_cast<float>(place.row) + 0.5f * static_cast<float>(dr + rr);
    json points = json::array();
    for (const auto& c : corners) {
        const float sx = blockX > static_cast<float>(c[0]) ? 1.0f : -1.0f;
        const float sz = blockZ > static_cast<float>(c[1]) ? 1.0f : -1.0f;
        // Each corner is pulled towards the block by one lane offset on both axes, so the legs
        // between them run in the right-hand lane. With a pitch of 74 and a 14 m road, crossing 1
        // 1 is centred at 81, 81 and its point lies at 84.5, 84.5.
        points.push_back(Vec(CrossingCentre(c[0], c[1]) + Vector3{sx * lane, 0.1f, sz * lane}));
    }
    const Vector3 along{static_cast<float>(dc), 0.0f, static_cast<float>(dr)};
    const Vector3 right{static_cast<float>(rc), 0.0f, static_cast<float>(rr)};
    // Lies on the first leg of the loop. It is not passed through Clear, since a sideways shift
    // would take the car out of its lane; it is claimed so that later items keep away.
    const Vector3 p = CrossingCentre(place.column, place.row) + along * (city_.pitch() * place.t) + right * lane;
    Claim(p, kVehicleClearance, what);
    node["position"] = Vec(p + Vector3{0.0f, 0.05f, 0.0f});
    node["rotation"] = Yaw(YawTowards(Vector3::zero(), along));
    node["components"] = json::array({json{{"type", "CarRoute"}, {"points", points}, {"loop", true}}});
    return node;
}

// Builds one mission's whole tree. The start is settled first, because the other items are
// resolved with it as the point to face, and the remaining items follow in plan order. A place
// that cannot be met ends the build with a ContentError.
std::string MissionBuilder::BuildJson(const MissionPlan& plan, const std::string& file, const Options& options) {
    notes_.clear();
    claimed_.clear();
    mission_ = plan.number;
    const std::string group = Str("Mission", plan.number);

    // The hero's start first: everything else faces it.
    Vector3 start = CrossingCentre(static_cast<int>(city_.columns / 2), static_cast<int>(city_.rows / 2));
    const MissionItem* startItem = nullptr;
    for (const MissionItem& item : plan.items)
        if (item.what == MissionItem::What::Start) startItem = &item;
    if (!startItem) throw ContentError(file, Str("line ", plan.line), Str(group, " has no start"));
    // The hero looks towards the first spawner or boss in the plan, or towards the city's middle
    // if there is neither. The wished position is enough for this; clearing it now would ignore
    // the claims still to come.
    Vector3 firstGoal = start;
    for (const MissionItem& item : plan.items)
        if (item.what == MissionItem::What::Spawner || item.what == MissionItem::What::Boss) {
            firstGoal = Resolve(item.place, start, file, item.line).position;
            break;
        }

    json children = json::array();
    Spot startSpot = Resolve(startItem->place, firstGoal, file, startItem->line);
    start = Clear(startSpot.position, kSpawnerClearance, 6.0f, "the start", file, startItem->line);
    Claim(start, 1.0f, "the start");
    // Worked out from the cleared position unless the plan sets a yaw, so even a start on a road
    // looks at the goal and not along the street.
    float startYaw = startItem->place.hasYaw ? startSpot.yaw : YawTowards(start, firstGoal);
    // Must stay the first child: the inserts at the end count on it.
    children.push_back(Marker("HammerSpawn", start + Vector3{0, 0.1f, 0}, startYaw));

    json misc{{"name", "Misc"}, {"comment", "The mission's own props, registered as breakables at set-up."}, {"children", json::array()}};
    json spawners{{"name", "SpawnPoints"}, {"comment", "Spawner points: they register when the mission's group is active and spawn once the mission has started."},
                  {"children", json::array()}};
    std::map<std::string, int> counts;
    // Numbers run from 1 separately for each type, across the whole mission, so names stay
    // distinct: a second spawner of one type ends in "_2".
    auto nextName = [&](const std::string& type) { return Str(type, "_", ++counts[type]); };

    for (const MissionItem& item : plan.items) {
        switch (item.what) {
            case MissionItem::What::Start: break;
            case MissionItem::What::Spawner: {
                Spot s = Resolve(item.place, start, file, item.line);
                Vector3 p = Clear(s.position, kSpawnerClearance, 6.0f, "spawner " + item.name, file, item.line);
                Claim(p, kSpawnerClearance, "spawner " + item.name);
                spawners["children"].push_back(SpawnerNode(nextName("Spawner" + item.name), item.name, p + Vector3{0, 0.1f, 0}, s.yaw));
                break;
            }
            case MissionItem::What::Prop: {
                Spot s = Resolve(item.place, start, file, item.line);
                // A small cluster: two abreast, then the next row.
                for (int k = 0; k < item.count; ++k) {
                    // With a count of 3, the third prop has k = 2 and so stands in column 0 of row
                    // 1, which is 1.1 m ahead of the first.
                    const int column = k % 2, row = k / 2;
                    Vector3 at = s.position + Right(s.yaw) * (static_cast<float>(column) * 1.1f) + Forward(s.yaw) * (static_cast<float>(row) * 1.1f);
                    Vector3 p = Clear(at, kPropClearance, 4.0f, item.name, file, item.line);
                    // Claimed inside the loop, so the next prop of the cluster already makes room
                    // for this one.
                    Claim(p, 0.4f, item.name);
                    // Each prop is turned 23 degrees further than the one before, so the cluster
                    // does not look lined up.
                    json prop = Marker(nextName(item.name), p, s.yaw + static_cast<float>(k) * 23.0f);
                    // Rebuilt to put "template" first, since ordered_json writes keys in the order
                    // they were inserted.
                    prop = json{{"template", "Destructibles/" + item.name + "_Prefab"}, {"name", prop["name"]}, {"position", prop["position"]},
                                {"rotation", prop["rotation"]}};
                    misc["children"].push_back(prop);
                }
                break;
            }
            case MissionItem::What::Package: {
                Spot s = Resolve(item.place, start, file, item.line);
                bool pier = item.place.kind == MissionPlace::Kind::Pier;
                // On a pier the search is short and stays on the pier; on land the package may
                // move up to 32 m.
                Vector3 p = Clear(s.position, kPackageClearance, pier ? 2.0f : 32.0f, "the hidden package", file, item.line, pier);
                Claim(p, kPackageClearance, "the hidden package");
                misc["children"].push_back(json{{"template", "Destructibles/HiddenPackage_Prefab"}, {"name", "HiddenPackage"},
                                                {"position", Vec(p)}, {"rotation", Yaw(s.yaw)}});
                break;
            }
            case MissionItem::What::Group:
                // Makes the group even if no vehicle follows; later units or traffic of that name
                // then join it.
                VehicleGroup(children, item.name);
                break;
            case MissionItem::What::Unit:
            case MissionItem::What::Traffic: {
                // `holder` is used up before `children` can grow again, so the reference stays
                // valid.
                json& holder = VehicleGroup(children, item.what == MissionItem::What::Unit ? "Units" : "Traffic");
                holder["children"].push_back(VehicleNode(item, start, file));
                break;
            }
            case MissionItem::What::Boss: {
                if (item.name.rfind("Enemy", 0) != 0)
                    throw ContentError(file, Str("line ", item.line), Str("boss \"", item.name, "\" is not a character type (Enemy...)"));
                // Drops the five letters of "Enemy"; the rest names the spawner entry.
                const std::string entry = item.name.substr(5);
                Spot s = Resolve(item.place, start, file, item.line);
                Vector3 boss = Clear(s.position, kSpawnerClearance, 6.0f, "the boss", file, item.line);
                Claim(boss, kSpawnerClearance, "the boss");
                // Taken from the cleared position. The markers, the reinforcements and the camera
                // below all use this facing as their frame.
                float facing = YawTowards(boss, start);
                spawners["children"].push_back(SpawnerNode(nextName("Spawner" + entry), entry, boss + Vector3{0, 0.1f, 0}, facing));

                // The fight: markers round the boss, in the frame of his view towards the start.
                json stages = json::array();
                int stageNumber = 0;
                for (const auto& [steps, threshold] : FightScript()) {
                    json stage{{"name", Str("Stage", ++stageNumber)}, {"children", json::array()}};
                    int k = 0;
                    for (const FightStep& step : steps) {
                        Vector3 want = boss + Forward(facing) * step.ahead + Right(facing) * step.right;
                        std::string what = Str("boss marker ", stageNumber, ".", k + 1);
                        // Markers are not claimed, so steps with the same offset search the same
                        // ground and end on the same point. A claim here would push the second one
                        // aside.
                        Vector3 at = Clear(want, kMarkerClearance, 5.0f, what, file, item.line);
                        // Unturned, so a child's offset is a world offset.
                        json marker{{"name", Str("Dummy", ++k, step.action)}, {"position", Vec(at + Vector3{0, 0.5f, 0} - boss)}};
                        if (step.reinforcements) {
                            // They come in from behind the boss.
                            Vector3 from = Clear(at - Forward(facing) * 6.0f, kSpawnerClearance, 5.0f, what + " reinforcements", file, item.line);
                            // The child's position is relative to its marker, which stands 0.5 m
                            // above the ground; on level ground its y comes out as 0.1 - 0.5 =
                            // -0.4.
                            marker["children"] = json::array({SpawnerNode("SpawnerReinforcements", "Reinforcements", from + Vector3{0, 0.1f, 0} - (at + Vector3{0, 0.5f, 0}), facing)});
                        }
                        stage["children"].push_back(marker);
                    }
                    // Added after the steps, as the stage's last child.
                    stage["children"].push_back(json{{"name", Str("StageSwitchHealth", threshold)}});
                    stages.push_back(stage);
                }
                children.push_back(json{{"name", Str("BossMission", plan.number)},
                                        {"comment", "The boss's fight script: stage markers in order, positions relative to this node."},
                                        {"position", Vec(boss)},
                                        {"children", json::array({json{{"name", "BossDummies"}, {"children", stages}}})}});

                // Coming near the boss introduces him (a short shot from the camera marker) and
                // switches him on. The boxes reach round him beyond a rifle's reach (55 m), so
                // every way in crosses them before he can be shot at, and the shot comes first.
                const std::string shot = Str("Mission", plan.number, "Boss");
                // Nine metres in front of him, a little to his right and 3.5 m up, looking back at
                // a point 1.6 m above his feet.
                Vector3 camera = boss + Forward(facing) * 9.0f + Right(facing) * 3.0f + Vector3{0, 3.5f, 0};
                Vector3 look = boss + Vector3{0, 1.6f, 0} - camera;
                // Positive pitch looks down. The aim point is 1.9 m below the camera and about
                // 9.49 m away on the level, which gives roughly 11.3 degrees.
                float pitch = std::atan2(-look.y, std::sqrt(look.x * look.x + look.z * look.z)) * kDegrees;
                json cameraMarker{{"name", shot + "Camera_Dummy"}, {"position", Vec(camera)},
                                  {"rotation", json::array({Round(pitch), Yaw(YawTowards(camera, boss))[1], 0.0})}};
                // The camera marker is written together with the trigger of the same name. This
                // box reaches 65 m to each side and the activation box 60 m, so someone walking in
                // meets this one first.
                if (options.cinematicTriggers) {
                    children.push_back(json{{"name", shot}, {"layer", "Ignore Raycast"}, {"position", Vec(boss + Vector3{0, 3.0f, 0})},
                                            {"components", json::array({TriggerBox(130.0f, 8.0f),
                                                                        json{{"type", "TriggerInterface"}, {"triggerName", shot}, {"bossName", item.name + "_Prefab"}}})}});
                    children.push_back(cameraMarker);
                }
                if (options.bossTriggers)
                    children.push_back(json{{"name", shot + "Activation"}, {"layer", "Ignore Raycast"}, {"position", Vec(boss + Vector3{0, 3.0f, 0})},
                                            {"components", json::array({TriggerBox(120.0f, 8.0f), json{{"type", "BossActivationTrigger"}}})}});
                break;
            }
        }
    }
    // Both inserts go to index 1, so the later one ends up in front: the order is HammerSpawn,
    // Misc, SpawnPoints, then the vehicle groups and boss nodes.
    children.insert(children.begin() + 1, spawners);
    children.insert(children.begin() + 1, misc);

    json root{{"name", group},
              {"comment", Str("Generated from content/Missions/Missions.txt: ", plan.district, plan.note.empty() ? "" : ". ", plan.note)},
              {"children", children}};
    return root.dump(1) + "\n";
}

}  // namespace rv
