#pragma once
// The small committed description the thirty story missions are generated from: per mission the
// hero's start, the spawner points, the props, the hidden package, the boss, the units and traffic,
// each placed by city grid terms (a road, a lot, a pier, the side of a building) rather than by
// metres, so the missions follow the city when its layout changes. Parse errors are ContentErrors
// naming the file and line.
#include <string>
#include <vector>

namespace rv {

// Where something stands, in the city's own terms.
struct MissionPlace {
    enum class Kind {
        Road,      // on the road from crossing (column, row) towards `direction`, `t` of the way, `side` metres off the centre line
        Lot,       // inside block (column, row) at fractions (u, v) of its lot from the south-west corner
        Crossing,  // the middle of crossing (column, row)
        Pier,      // the seaward end of the `index`-th pier counted from the west (0-based)
        Beside,    // beside the `index`-th nearest building of `type` to the middle of block (column, row)
    };
    Kind kind = Kind::Road;
    int column = 0, row = 0;
    char direction = 'E';  // E, W, N or S
    float t = 0.5f, side = 0.0f;
    float u = 0.5f, v = 0.5f;
    int index = 0;
    std::string type;     // building type for Beside
    bool hasYaw = false;  // "yaw <degrees>" given; otherwise the builder chooses
    float yaw = 0.0f;
};

struct MissionItem {
    enum class What {
        Start,    // the hero's start marker ("HammerSpawn")
        Spawner,  // a spawner point with the "Spawners" entry `name`
        Prop,     // `count` props of the destructible template `name` in a small cluster
        Package,  // the hidden package
        Boss,     // the boss's spawner (entry `name`), its fight markers and its triggers
        Group,    // an empty vehicle group (`name`: Units or Traffic)
        Unit,     // a vehicle of the "Vehicles" entry `name` in the mission's "Units" group
        Traffic,  // a vehicle of the "Vehicles" entry `name` in the mission's "Traffic" group
    };
    What what = What::Spawner;
    std::string name;
    int count = 1;
    MissionPlace place;
    int line = 0;
};

struct MissionPlan {
    int number = 0;
    std::string district;
    std::string note;  // a line of comment for the template
    std::vector<MissionItem> items;
    int line = 0;
};

class MissionDescription {
public:
    std::vector<MissionPlan> missions;

    static MissionDescription Parse(const std::string& text, const std::string& file);
    static MissionDescription Load(const std::string& path);  // reads the file, then Parse

    // The plan of mission `number`, or null.
    const MissionPlan* Find(int number) const;
};

}  // namespace rv
