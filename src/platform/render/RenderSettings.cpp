/*
 * Turns a scene's look, held as plain fields and mode texts, into the SceneLighting a view is
 * drawn with. The fields are exposed by name, Awake checks the two mode texts, and Apply converts
 * them afresh on each call, so a field changed later takes effect at the next call.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

RV_COMPONENT_KIND(RenderSettings);

void RenderSettings::DescribeFields(FieldTable& f) {
    f.Add("ambientColor", &RenderSettings::ambientColor)
        .Add("fog", &RenderSettings::fog)
        .Add("fogMode", &RenderSettings::fogMode)
        .Add("fogColor", &RenderSettings::fogColor)
        .Add("fogStartDistance", &RenderSettings::fogStartDistance)
        .Add("fogEndDistance", &RenderSettings::fogEndDistance)
        .Add("fogDensity", &RenderSettings::fogDensity)
        .Add("skyMode", &RenderSettings::skyMode)
        .Add("skyTopColor", &RenderSettings::skyTopColor)
        .Add("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .Add("skyBottomColor", &RenderSettings::skyBottomColor)
        .Add("skyTexture", &RenderSettings::skyTexture);
}

void RenderSettings::Awake() {
    // A throwaway target: Apply runs here only for its verdict, so a misspelt mode is logged at
    // start and not on each frame.
    SceneLighting probe;
    if (!Apply(probe))
        Log::Error("RenderSettings", Str(gameObject()->name(), ": unknown fogMode \"", fogMode, "\" or skyMode \"",
                                         skyMode, "\"; using Linear fog and a gradient sky"));
}

bool RenderSettings::Apply(SceneLighting& out) const {
    bool ok = true;
    out.ambient = ambientColor;
    out.fog = fog;
    if (fogMode == "Linear") out.fogMode = FogMode::Linear;
    else if (fogMode == "Exponential") out.fogMode = FogMode::Exponential;
    else if (fogMode == "ExponentialSquared") out.fogMode = FogMode::ExponentialSquared;
    else {
        // An unknown text still gets a usable mode and the copying goes on, so the lighting is
        // complete even when the result is false.
        out.fogMode = FogMode::Linear;
        ok = false;
    }
    out.fogColor = fogColor;
    out.fogStart = fogStartDistance;
    out.fogEnd = fogEndDistance;
    out.fogDensity = fogDensity;
    if (skyMode == "Gradient") out.sky = SkyMode::Gradient;
    else if (skyMode == "Texture") out.sky = SkyMode::Texture;
    else {
        out.sky = SkyMode::Gradient;
        ok = false;
    }
    // The sky picture's path is not handled here; RenderSystem::CollectLighting loads it.
    out.skyTop = skyTopColor;
    out.skyHorizon = skyHorizonColor;
    out.skyBottom = skyBottomColor;
    return ok;
}

}  // namespace rv
