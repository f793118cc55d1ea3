#pragma once
// The map's icons for the objects the level's managers register (characters, vehicles, props,
// pick-ups). The map on the interface answers, through the game's wiring.
#include <string>

namespace rv {

class SceneObject;

class MapIcons {
public:
    virtual ~MapIcons() = default;

    virtual void CreateMapIcon(SceneObject& anObject, const std::string& aType) = 0;
};

}  // namespace rv
