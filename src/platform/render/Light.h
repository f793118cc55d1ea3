#pragma once
// The sun: a directional light shining along its object's forward axis. The first enabled one in
// the scene lights it and casts shadows (a shadow map over the first 80 m in front of the camera;
// shadowStrength 0 switches them off, 1 leaves only ambient light in shadow).
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1.0f;
    float shadowStrength = 1.0f;
    float shadowBias = 0.05f;

    static void DescribeFields(FieldTable& f) {
        f.Add("color", &Light::color)
            .Add("intensity", &Light::intensity)
            .Add("shadowStrength", &Light::shadowStrength)
            .Add("shadowBias", &Light::shadowBias);
    }
};

}  // namespace rv
