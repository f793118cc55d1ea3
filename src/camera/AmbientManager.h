#pragma once
// Applies a named lighting style of the shared content ("AmbientStyle") to the current scene:
// ambient colour, sky texture, the two sun lights, the fog values (left switched off) and the
// day or night light map, with the light variant object that stands in for it on screen.
#include <string>
#include <vector>

#include "camera/Color32.h"
#include "core/DicEntry.h"
#include "platform/scene/Ref.h"

namespace rv {

class MeshRenderer;
class SceneObject;
class World;

class AmbientManager {
public:
    AmbientManager() = delete;

    static constexpr const char* kSkyboxObject = "Skybox_Prefab";
    static constexpr const char* kSunLight = "SunLight";
    static constexpr const char* kSecondSunLight = "SunLight (1)";
    static constexpr float kShadowBias = 0.15f;

    // The style last applied.
    static inline std::string ambientStyleString;
    static inline DictionaryPtr ambientStyle;
    static inline Color32 ambientColor;
    static inline Color32 sunColor;
    static inline Color32 fogColor;
    static inline float sunIntensity = 0.0f;
    static inline float shadowStrength = 0.0f;
    static inline float fogDensity = 0.0f;
    static inline std::string skyboxTexture;  // resource path; empty when the style's sky is missing
    static inline Ref<MeshRenderer> skyboxMaterial;
    // The light variant now shown.
    static inline Ref<SceneObject> lightMap;

    // Resource path of a sky texture name ("Textures/World/Skybox" + name + "_Texture.png").
    static std::string SkyTexturePath(const std::string& aSkyName);

    // `textureList`: the day light map at 0 and the night one at 1 (resource paths; an empty one
    // leaves the light maps as they are). Throws EntryError for a missing style or key, having
    // applied the steps before it.
    static void SetAmbientStyle(World& aWorld, const std::string& style, const std::vector<std::string>& textureList);
    // A new entry 0 of the scene's light maps with `lightmapTex` as its colour map (the other
    // entries stay), and the light variant object named after the picture ("Textures/World/
    // NightLights.png" -> "NightLights") shown in place of the one shown before. Nothing for an
    // empty path.
    static void SetLightMap(World& aWorld, const std::string& lightmapTex);
    // "Textures/World/NightLights.png" -> "NightLights".
    static std::string LightVariantName(const std::string& lightmapTex);

    static void ResetToDefaults();
};

}  // namespace rv
