#pragma once
// Scene-wide look: ambient light, fog and sky. Put one on any object of a scene (the first active
// one counts); without one the renderer uses these defaults with fog off.
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderView.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

// One baked light map of a scene: the resource paths of its colour and direction pictures.
struct LightmapEntry {
    std::string colorMap;
    std::string directionMap;
};

class RenderSettings : public Component {
public:
    Color ambientColor{0.35f, 0.38f, 0.45f, 1.0f};
    bool fog = false;
    std::string fogMode = "Linear";  // "Linear", "Exponential", "ExponentialSquared"
    Color fogColor{0.6f, 0.65f, 0.7f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;
    std::string skyMode = "Gradient";  // "Gradient" or "Texture"
    Color skyTopColor{0.25f, 0.45f, 0.8f, 1.0f};
    Color skyHorizonColor{0.75f, 0.85f, 0.95f, 1.0f};
    Color skyBottomColor{0.35f, 0.33f, 0.3f, 1.0f};
    std::string skyTexture;  // resource path of an equirectangular picture
    // The scene's baked light maps and their mode ("NonDirectional", "CombinedDirectional"). This
    // renderer lights everything itself and does not draw them; a scene shows its day or night
    // lighting by switching light variant objects named after the colour maps.
    std::string lightmapsMode = "NonDirectional";
    std::vector<LightmapEntry> lightmaps;

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    // Copies the settings into a view's lighting; false for an unknown mode text (defaults used).
    bool Apply(SceneLighting& out) const;
};

}  // namespace rv
