/*
 * Carries light maps between the scene's render settings and two parallel lists: SaveSettings
 * fills the lists, and Start puts them back through LoadSettings. Equal positions in the two lists
 * belong to the same light map, so they must be edited together.
 */
#include "camera/SceneLightMapSetting.h"

#include <algorithm>

#include "platform/render/RenderSettings.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(SceneLightMapSetting);

void SceneLightMapSetting::DescribeFields(FieldTable& f) {
    f.Add("lightmapFar", &SceneLightMapSetting::lightmapFar)
        .Add("lightmapNear", &SceneLightMapSetting::lightmapNear)
        .Add("mode", &SceneLightMapSetting::mode);
}

// Adds the component to this object when the world has none, so saving and loading can both use
// the result without a check.
RenderSettings& SceneLightMapSetting::Settings() {
    if (RenderSettings* settings = world().FindObjectOfType<RenderSettings>()) return *settings;
    return *gameObject()->AddComponent<RenderSettings>();
}

void SceneLightMapSetting::Start() { LoadSettings(); }

void SceneLightMapSetting::SaveSettings() {
    const RenderSettings& settings = Settings();
    mode = settings.lightmapsMode;
    lightmapFar.clear();
    lightmapNear.clear();
    for (const LightmapEntry& entry : settings.lightmaps) {
        lightmapFar.push_back(entry.colorMap);
        lightmapNear.push_back(entry.directionMap);
    }
}

void SceneLightMapSetting::LoadSettings() {
    RenderSettings& settings = Settings();
    settings.lightmapsMode = mode;
    const size_t count = std::max(lightmapFar.size(), lightmapNear.size());
    if (count == 0) return;
    // Discards the previous entries. Two colour and three direction pictures give three entries,
    // the last with its default colour picture.
    settings.lightmaps.assign(count, LightmapEntry{});
    for (size_t i = 0; i < count; ++i) {
        if (i < lightmapFar.size()) settings.lightmaps[i].colorMap = lightmapFar[i];
        if (i < lightmapNear.size()) settings.lightmaps[i].directionMap = lightmapNear[i];
    }
}

}  // namespace rv
