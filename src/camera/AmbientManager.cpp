/*
 * Turns one named entry of the shared "AmbientStyle" section into scene state: colours, sky, light
 * map, suns and fog. SetAmbientStyle reads each value, remembers it in a static and writes it to
 * the RenderSettings, the sky renderer or the lights. It hands the light map to SetLightMap, which
 * also swaps the light variant objects and remembers the one shown. Missing scene objects are
 * logged and skipped, while a missing content key throws.
 */
#include "camera/AmbientManager.h"

#include "camera/CameraManager.h"
#include "core/Dictionary.h"
#include "core/GenericFunctionsScript.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

namespace {

// By name, inactive objects included (a light variant not shown is inactive).
SceneObject* FindAny(World& world, const std::string& name) {
    // Each root is compared by its own name before its descendants are searched, and the first
    // match in root order wins. Roots waiting to be destroyed are passed over, so a variant on its
    // way out is not picked.
    for (SceneObject* root : world.RootObjects()) {
        if (root->isDestroyPending()) continue;
        if (root->name() == name) return root;
        if (Transform* t = root->transform().FindDeep(name)) return t->gameObject();
    }
    return nullptr;
}

// Gives callers a reference they can write to without a null check: a scene that lacks the
// component gets a new object carrying one.
RenderSettings& SceneSettings(World& world) {
    if (RenderSettings* settings = world.FindObjectOfType<RenderSettings>()) return *settings;
    Log::Info("AmbientManager", "the scene has no RenderSettings; adding one for the lighting style");
    return *world.CreateObject("RenderSettings")->AddComponent<RenderSettings>();
}

// Get throws for a missing key, so a style must hold each colour key it is asked for. The result
// is kept as Color32 and turned back with ToColor where the scene needs it.
Color32 StyleColor(const Dictionary& style, const char* key) {
    return Color32::FromColor(GenericFunctionsScript::ColorFromList(*style.Get(key).l()));
}

}  // namespace

std::string AmbientManager::SkyTexturePath(const std::string& aSkyName) {
    return "Textures/World/Skybox" + aSkyName + "_Texture.png";
}

// The steps run in order and are not rolled back, so a key missing halfway leaves the earlier
// steps in place.
void AmbientManager::SetAmbientStyle(World& aWorld, const std::string& style, const std::vector<std::string>& textureList) {
    ambientStyleString = style;
    // The static keeps hold of the dictionary, and the reference taken from it below is used until
    // the end of the call.
    ambientStyle = CameraManager::SharedSection("AmbientStyle").Get(style).d();
    const Dictionary& s = *ambientStyle;
    RenderSettings& settings = SceneSettings(aWorld);

    ambientColor = StyleColor(s, "ALC");
    settings.ambientColor = ambientColor.ToColor();

    const std::string& skyName = s.Get("SBT").s();
    std::string path = SkyTexturePath(skyName);
    Resources* resources = aWorld.resources();
    // A world without resources counts as a missing sky. The path is then remembered as empty, the
    // renderer gets an empty texture and the sky mode falls back to "Gradient".
    bool skyExists = resources && resources->Resolve(path);
    skyboxTexture = skyExists ? path : "";
    if (!skyExists) Log::Warning("AmbientManager", Str("style ", style, ": sky texture ", path, " does not exist"));
    SceneObject* sky = aWorld.Find(kSkyboxObject);
    MeshRenderer* skyRenderer = sky ? sky->GetComponent<MeshRenderer>() : nullptr;
    // Also assigned when no renderer was found, so a renderer from an earlier style is not kept.
    skyboxMaterial = Ref<MeshRenderer>(skyRenderer);
    if (skyRenderer) skyRenderer->material().texturePath = skyboxTexture;
    else  // the scene's sky pass shows the picture on its own
        Log::Info("AmbientManager", Str("style ", style, ": the scene has no ", kSkyboxObject, " with a MeshRenderer"));
    // Cameras that clear to the sky show the same picture.
    settings.skyMode = skyExists ? "Texture" : "Gradient";
    settings.skyTexture = skyboxTexture;

    // Day or night is decided by the sky's name alone: "Night" anywhere in it, case-sensitive,
    // picks index 1, and anything else picks index 0.
    bool night = skyName.find("Night") != std::string::npos;
    size_t variant = night ? 1 : 0;
    // A list too short for the index gives an empty path, which SetLightMap ignores. With one
    // entry and a night sky, index 1 is out of range and the day map stays.
    SetLightMap(aWorld, variant < textureList.size() ? textureList[variant] : std::string());
    // The other variant may never have been switched by a style yet: hide it too.
    size_t other = 1 - variant;
    // The names are compared because two pictures can lead to the same variant object; hiding the
    // other one would then switch off the one just shown.
    if (variant < textureList.size() && !textureList[variant].empty() && other < textureList.size() &&
        !textureList[other].empty() && LightVariantName(textureList[other]) != LightVariantName(textureList[variant]))
        if (SceneObject* hidden = FindAny(aWorld, LightVariantName(textureList[other]))) hidden->SetActive(false);

    std::vector<Light*> suns;
    // Each sun is optional: a missing one is logged, and the style is still applied to the other.
    for (const char* name : {kSunLight, kSecondSunLight}) {
        SceneObject* o = aWorld.Find(name);
        Light* light = o ? o->GetComponent<Light>() : nullptr;
        if (light) suns.push_back(light);
        else Log::Warning("AmbientManager", Str("style ", style, ": the scene has no sun light ", name));
    }
    // Colour, intensity and shadow strength are read outside the loops, so they are remembered
    // even if the scene has no sun.
    sunColor = StyleColor(s, "SLC");
    for (Light* l : suns) l->color = sunColor.ToColor();
    sunIntensity = s.Get("SLI").f();
    for (Light* l : suns) l->intensity = sunIntensity;
    shadowStrength = s.Get("HSS").f();
    for (Light* l : suns) {
        l->shadowStrength = shadowStrength;
        // The bias is a fixed constant and not part of the style.
        l->shadowBias = kShadowBias;
    }

    // The fog values are kept for whoever switches fog on; the style itself draws without fog.
    settings.fog = true;
    settings.fogMode = "Linear";
    fogColor = StyleColor(s, "FC");
    settings.fogColor = fogColor.ToColor();
    settings.fogStartDistance = s.Get("FSD").f();
    settings.fogEndDistance = s.Get("FED").f();
    fogDensity = s.Get("FD").f();
    settings.fogDensity = fogDensity;
    // Must stay after the fog values: the style ends with fog off, whatever the scene had before.
    settings.fog = false;
}

// Cuts after the last slash, then before the last dot. In "Textures/World/NightLights.png" the
// slash is at 14, leaving "NightLights.png", whose dot at 11 leaves "NightLights". Without a
// slash, npos + 1 wraps to 0 and the whole text is kept; without a dot, nothing is cut off the
// end.
std::string AmbientManager::LightVariantName(const std::string& lightmapTex) {
    std::string name = lightmapTex.substr(lightmapTex.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

void AmbientManager::SetLightMap(World& aWorld, const std::string& lightmapTex) {
    if (lightmapTex.empty()) return;
    RenderSettings& settings = SceneSettings(aWorld);
    // Entry 0 has to exist before it is assigned.
    if (settings.lightmaps.empty()) settings.lightmaps.emplace_back();
    settings.lightmaps[0] = LightmapEntry{lightmapTex, ""};
    const std::string name = LightVariantName(lightmapTex);
    SceneObject* variant = FindAny(aWorld, name);
    // The light map entry is already replaced at this point; only the switch of variant objects is
    // left out.
    if (!variant) {
        Log::Warning("AmbientManager", Str("no light variant named ", name, " in the scene for ", lightmapTex, "; lights unchanged"));
        return;
    }
    // Applying the same variant again must not switch it off, hence the comparison. The reference
    // is empty before the first style.
    if (SceneObject* shown = lightMap.get(); shown && shown != variant) shown->SetActive(false);
    variant->SetActive(true);
    lightMap = Ref<SceneObject>(variant);
}

// Clears only what is remembered here; the scene's settings, lights and variant objects keep their
// last values.
void AmbientManager::ResetToDefaults() {
    ambientStyleString.clear();
    ambientStyle.reset();
    ambientColor = sunColor = fogColor = Color32{};
    sunIntensity = shadowStrength = fogDensity = 0.0f;
    skyboxTexture.clear();
    skyboxMaterial.reset();
    lightMap.reset();
}

}  // namespace rv
