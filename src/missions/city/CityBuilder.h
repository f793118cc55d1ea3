#pragma once
// Turns a city description into the level template (engine JSON): streets with markings and
// pavements, district lots and buildings, street furniture, loose props, the level-wide groups,
// the camera and spawn markers, sun and sky, and the navigation set-up. The same description
// always gives the same bytes.
#include <map>
#include <string>

#include "missions/city/CityDescription.h"
#include "missions/city/CityMap.h"

namespace rv {

class CityBuilder {
public:
    // What was placed, by group, for logs, tests and benchmarks.
    struct Stats {
        int objects = 0;
        int colliders = 0;
        int buildings = 0;
        int rooftopAccesses = 0;  // ramps and stairs up to a roof
        std::map<std::string, int> byType;  // type word (name up to "_") of every Misc and furniture object
    };

    // Facade pictures the buildings use (resource paths); the generator paints them.
    static constexpr const char* kGlassFacade = "Textures/City/FacadeGlass.png";
    static constexpr const char* kWindowFacade = "Textures/City/FacadeWindows.png";
    static constexpr const char* kIndustrialFacade = "Textures/City/FacadeIndustrial.png";
    static constexpr const char* kLaneDashes = "Textures/City/LaneDashes.png";
    static constexpr const char* kZebra = "Textures/City/Zebra.png";
    static constexpr const char* kMapPicture = "Textures/City/CityMap.png";

    // The template's JSON text (compact, one object tree rooted at "City"). With `map`, also the
    // areas of the top-down map picture.
    static std::string BuildJson(const CityDescription& description, Stats* stats = nullptr, CityMap* map = nullptr);
};

}  // namespace rv
