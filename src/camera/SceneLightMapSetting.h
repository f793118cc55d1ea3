#pragma once
// The light maps stored with a scene: its light-map mode and, per light map, the colour picture
// (`lightmapFar`) and the direction picture (`lightmapNear`). Opened in play, the scene gets
// them back once.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace rv {

class FieldTable;
class RenderSettings;

class SceneLightMapSetting : public Component {
public:
    static void DescribeFields(FieldTable& f);

    std::vector<std::string> lightmapFar;
    std::vector<std::string> lightmapNear;
    std::string mode = "NonDirectional";

    // Authoring step: takes the scene's mode and light maps; with none both lists are cleared.
    void SaveSettings();
    // Sets the scene's mode and rebuilds its light maps from the two lists (as many as the longer
    // one, each taking the pictures that exist at its place); nothing more when both are empty.
    void LoadSettings();

protected:
    void Start() override;

private:
    RenderSettings& Settings();
};

}  // namespace rv
