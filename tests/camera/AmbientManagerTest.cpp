// Lighting styles: colours at 8 bits, the sky picture, both sun lights, fog values kept but
// switched off, the day or night light variant, and the missing-key errors.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "camera/SceneLightMapSetting.h"
#include "support/FrameRunner.h"
#include "core/EntryError.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneObject.h"

namespace rv::test {
namespace {

// The order counts: day first, night second. The file names without folder and extension match the
// scene objects DayLights and NightLights.
const std::vector<std::string> kLightMaps = {"Textures/World/DayLights.png", "Textures/World/NightLights.png"};

// Sets up the scene objects a style writes to, under the names AmbientManager looks for, so a case
// only has to apply a style and read them back.
class AmbientStyleTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        settings = world->CreateObject("RenderSettings")->AddComponent<RenderSettings>();
        sky = world->CreateObject(AmbientManager::kSkyboxObject)->AddComponent<MeshRenderer>();
        sun = world->CreateObject(AmbientManager::kSunLight)->AddComponent<Light>();
        sun2 = world->CreateObject(AmbientManager::kSecondSunLight)->AddComponent<Light>();
        day = world->CreateObject("DayLights");
        night = world->CreateObject("NightLights");
        // Starting with day on and night off lets a case tell an untouched pair from one switched
        // to night.
        night->SetActive(false);
    }
    // These point into the world, which owns the objects; a case that destroys one must not use
    // its pointer afterwards.
    RenderSettings* settings = nullptr;
    MeshRenderer* sky = nullptr;
    Light* sun = nullptr;
    Light* sun2 = nullptr;
    SceneObject* day = nullptr;
    SceneObject* night = nullptr;
};

// Leaves alpha unchecked. The float comparison allows a few units in the last place, which absorbs
// the rounding of the divisions by 255.
void ExpectColor(const Color& c, float r, float g, float b) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
}

TEST_F(AmbientStyleTest, StyleAppliesEightBitColoursAndLeavesFogOff) {
    // Covers both ways to write a colour: the ambient one as fractions, the sun and fog ones as
    // whole numbers up to 255.
    AddSet("AmbientStyle",
           "Test [#ALC:[0.2,0.5,0.7], #SBT:Day, #SLC:[255,128,0], #SLI:1.25, #HSS:0.6, #FC:[10,20,30], #FSD:12.0, "
           "#FED:90.0, #FD:0.02]");
    // Switched on beforehand, so that reading false later shows the style turned it off.
    settings->fog = true;
    AmbientManager::SetAmbientStyle(*world, "Test", kLightMaps);

    // Floats are reduced to whole steps of 1/255; integer lists arrive exactly.
    EXPECT_EQ(AmbientManager::ambientColor, (Color32{51, 128, 179, 255}));
    // 0.2 * 255 is exactly 51, while 0.5 gives 127.5 and is expected as 128. The scene therefore
    // gets 128/255, about 0.502, and not the 0.5 written in the style.
    ExpectColor(settings->ambientColor, 51 / 255.0f, 128 / 255.0f, 179 / 255.0f);
    for (Light* l : {sun, sun2}) {
        ExpectColor(l->color, 1.0f, 128 / 255.0f, 0.0f);
        EXPECT_FLOAT_EQ(l->intensity, 1.25f);
        EXPECT_FLOAT_EQ(l->shadowStrength, 0.6f);
        // The style text has no key for the bias, so this value comes from the code and not from
        // the entry.
        EXPECT_FLOAT_EQ(l->shadowBias, 0.15f);
    }
    EXPECT_FALSE(settings->fog);
    EXPECT_EQ(settings->fogMode, "Linear");
    ExpectColor(settings->fogColor, 10 / 255.0f, 20 / 255.0f, 30 / 255.0f);
    EXPECT_FLOAT_EQ(settings->fogStartDistance, 12.0f);
    EXPECT_FLOAT_EQ(settings->fogEndDistance, 90.0f);
    EXPECT_FLOAT_EQ(settings->fogDensity, 0.02f);
    EXPECT_EQ(AmbientManager::ambientStyleString, "Test");
    EXPECT_FLOAT_EQ(AmbientManager::sunIntensity, 1.25f);
}

TEST_F(AmbientStyleTest, SkyPictureGoesToTheSkyObjectAndTheSceneSky) {
    // Level1 comes from the shipped content, so this case also depends on that entry keeping its
    // day sky.
    AmbientManager::SetAmbientStyle(*world, "Level1", {});
    EXPECT_EQ(AmbientManager::skyboxTexture, "Textures/World/SkyboxDay_Texture.png");
    EXPECT_EQ(sky->material().texturePath, AmbientManager::skyboxTexture);
    EXPECT_EQ(AmbientManager::skyboxMaterial.get(), sky);
    EXPECT_EQ(settings->skyMode, "Texture");
    EXPECT_EQ(settings->skyTexture, AmbientManager::skyboxTexture);

    // Applied on top of a style with a picture: the old sky has to be cleared, not left standing,
    // when the new one has no file.
    AddSet("AmbientStyle",
           "NoSky [#ALC:[1,2,3], #SBT:Nowhere, #SLC:[1,2,3], #SLI:1.0, #HSS:0.5, #FC:[1,2,3], #FSD:1.0, #FED:2.0, #FD:0.1]");
    LogCapture log;
    AmbientManager::SetAmbientStyle(*world, "NoSky", {});
    EXPECT_TRUE(AmbientManager::skyboxTexture.empty());
    EXPECT_TRUE(sky->material().texturePath.empty());
    EXPECT_EQ(settings->skyMode, "Gradient");
    EXPECT_TRUE(log.Contains("SkyboxNowhere_Texture.png does not exist"));
}

struct VariantCase {
    const char* sky;
    bool nightShown;
};

// Reuses the scene of AmbientStyleTest and runs once for each sky name listed below.
class AmbientVariantTest : public AmbientStyleTest, public testing::WithParamInterface<VariantCase> {};

TEST_P(AmbientVariantTest, NightInTheSkyNameShowsTheNightVariant) {
    AddSet("AmbientStyle", std::string("V [#ALC:[1,2,3], #SBT:") + GetParam().sky +
                               ", #SLC:[1,2,3], #SLI:1.0, #HSS:0.5, #FC:[1,2,3], #FSD:1.0, #FED:2.0, #FD:0.1]");
    AmbientManager::SetAmbientStyle(*world, "V", kLightMaps);
    EXPECT_EQ(night->activeSelf(), GetParam().nightShown);
    EXPECT_EQ(day->activeSelf(), !GetParam().nightShown);
    // An ASSERT, because the next line reads entry 0.
    ASSERT_EQ(settings->lightmaps.size(), 1u);
    EXPECT_EQ(settings->lightmaps[0].colorMap, kLightMaps[GetParam().nightShown ? 1 : 0]);
}

// The word may stand anywhere in the name, but its case matters: BlueNight shows the night variant
// and a lower-case night shows the day one.
INSTANTIATE_TEST_SUITE_P(SkyNames, AmbientVariantTest,
                         testing::Values(VariantCase{"NightCity", true}, VariantCase{"BlueNight", true},
                                         VariantCase{"Day", false}, VariantCase{"night", false}));

TEST_F(AmbientStyleTest, EmptyVariantNamesLeaveTheLightsAsTheyAre) {
    // There are two ways to ask for no variant, a pair of empty names and an empty list, and both
    // must leave the starting state alone.
    AmbientManager::SetAmbientStyle(*world, "Level6", {"", ""});
    EXPECT_TRUE(day->activeSelf());
    EXPECT_FALSE(night->activeSelf());
    AmbientManager::SetAmbientStyle(*world, "Level6", {});
    EXPECT_TRUE(day->activeSelf());
    // Switching back and forth keeps exactly one variant shown.
    AmbientManager::SetAmbientStyle(*world, "Level6", kLightMaps);
    // Level1 has a day sky, so the day variant must be back whichever one Level6 showed.
    AmbientManager::SetAmbientStyle(*world, "Level1", kLightMaps);
    EXPECT_TRUE(day->activeSelf());
    EXPECT_FALSE(night->activeSelf());
}

TEST_F(AmbientStyleTest, ALightMapReplacesTheColourMapOfEntryZeroOnly) {
    // Both entries start with a colour and a direction map, so a lost or a wrongly kept one can be
    // seen.
    settings->lightmaps = {{"Baked/Far0.png", "Baked/Near0.png"}, {"Baked/Far1.png", "Baked/Near1.png"}};
    AmbientManager::SetLightMap(*world, "Textures/World/NightLights.png");
    ASSERT_EQ(settings->lightmaps.size(), 2u);
    EXPECT_EQ(settings->lightmaps[0].colorMap, "Textures/World/NightLights.png");
    EXPECT_EQ(settings->lightmaps[0].directionMap, "");  // a new entry in place of entry 0
    EXPECT_EQ(settings->lightmaps[1].colorMap, "Baked/Far1.png");
    // Setting a light map directly also switches the scene objects, without a style being applied.
    EXPECT_TRUE(night->activeSelf());
    AmbientManager::SetLightMap(*world, "");  // none: nothing changes
    EXPECT_EQ(settings->lightmaps[0].colorMap, "Textures/World/NightLights.png");
    // Folder and extension are dropped, and a bare name comes back unchanged.
    EXPECT_EQ(AmbientManager::LightVariantName("Textures/World/NightLights.png"), "NightLights");
    EXPECT_EQ(AmbientManager::LightVariantName("DayLights"), "DayLights");
}

TEST_F(AmbientStyleTest, SceneLightMapsAreStoredAndGivenBackWithTheScene) {
    settings->lightmapsMode = "CombinedDirectional";
    settings->lightmaps = {{"Baked/Far0.png", "Baked/Near0.png"}, {"Baked/Far1.png", ""}};
    auto* stored = world->CreateObject("LightMaps")->AddComponent<SceneLightMapSetting>();
    // Splits the entries into two parallel lists, colour maps into far and direction maps into
    // near. An empty direction map keeps its place, so the same index still means the same entry.
    stored->SaveSettings();
    EXPECT_EQ(stored->mode, "CombinedDirectional");
    EXPECT_EQ(stored->lightmapFar, (std::vector<std::string>{"Baked/Far0.png", "Baked/Far1.png"}));
    EXPECT_EQ(stored->lightmapNear, (std::vector<std::string>{"Baked/Near0.png", ""}));

    // Reopened: as many entries as the longer list, each with the pictures at its place.
    settings->lightmaps.clear();
    settings->lightmapsMode = "NonDirectional";
    // Made shorter than the far list on purpose: entry 1 then has a colour map but no direction
    // map, which must load as empty.
    stored->lightmapNear = {"Baked/Near0.png"};
    stored->LoadSettings();
    EXPECT_EQ(settings->lightmapsMode, "CombinedDirectional");
    ASSERT_EQ(settings->lightmaps.size(), 2u);
    EXPECT_EQ(settings->lightmaps[0].directionMap, "Baked/Near0.png");
    EXPECT_EQ(settings->lightmaps[1].colorMap, "Baked/Far1.png");
    EXPECT_EQ(settings->lightmaps[1].directionMap, "");

    // Both lists empty: the mode only; the light maps stay.
    stored->lightmapFar.clear();
    stored->lightmapNear.clear();
    // Differs from the mode loaded before, so the check below shows that the mode is still applied
    // when there are no maps.
    stored->mode = "NonDirectional";
    stored->LoadSettings();
    EXPECT_EQ(settings->lightmapsMode, "NonDirectional");
    EXPECT_EQ(settings->lightmaps.size(), 2u);

    // A scene holding one gets its light maps back once, when it starts.
    settings->lightmaps.clear();
    // LoadSettings is not called for this one; the frame below has to do it. The earlier component
    // is still in the world, but its lists are empty, so the entry can only come from here.
    auto* opened = world->CreateObject("OpenedLightMaps")->AddComponent<SceneLightMapSetting>();
    opened->lightmapFar = {"Baked/Far0.png"};
    RunFrames(*world, 1);
    ASSERT_EQ(settings->lightmaps.size(), 1u);
    EXPECT_EQ(settings->lightmaps[0].colorMap, "Baked/Far0.png");
}

TEST_F(AmbientStyleTest, MissingStyleOrKeyIsAnErrorThatStopsAtThatStep) {
    EXPECT_THROW(AmbientManager::SetAmbientStyle(*world, "NoSuchStyle", {}), EntryError);
    // Ends after the sun colour. The first key it lacks is the intensity, so the ambient and sun
    // colours are applied before the error.
    AddSet("AmbientStyle", "Half [#ALC:[255,0,0], #SBT:Day, #SLC:[0,255,0]]");
    // A marker value that is not in the style, to show that the failed step wrote nothing.
    sun->intensity = 0.3f;
    EXPECT_THROW(AmbientManager::SetAmbientStyle(*world, "Half", {}), EntryError);
    ExpectColor(settings->ambientColor, 1, 0, 0);  // applied before the missing key
    ExpectColor(sun->color, 0, 1, 0);
    EXPECT_FLOAT_EQ(sun->intensity, 0.3f);  // the step that failed changed nothing
}

TEST_F(AmbientStyleTest, MissingSceneObjectsAreReportedAndTheRestApplied) {
    // From here on sun2 and sky point at destroyed objects, so only the first sun is read below.
    world->DestroyImmediate(sun2->gameObject());
    world->DestroyImmediate(sky->gameObject());
    LogCapture log;
    AmbientManager::SetAmbientStyle(*world, "Level3", {});
    EXPECT_TRUE(log.Contains("no sun light SunLight (1)"));
    EXPECT_TRUE(log.Contains("no Skybox_Prefab"));
    // The colour is that of the shipped Level3 entry, so changing it there means changing it here.
    ExpectColor(sun->color, 1.0f, 176 / 255.0f, 112 / 255.0f);
}

TEST_F(AmbientStyleTest, EveryShippedStyleAppliesWithItsSky) {
    const Dictionary& styles = CameraManager::SharedSection("AmbientStyle");
    // Checked by name first, since the loop below would pass without a word if one of them were
    // gone.
    for (const char* required : {"Level1", "Level3", "Level6"}) EXPECT_TRUE(styles.ContainsKey(required)) << required;
    for (const auto& [name, style] : styles) {
        // A new capture for each style, so a message is counted against the style that caused it.
        LogCapture log;
        AmbientManager::SetAmbientStyle(*world, name, kLightMaps);
        EXPECT_FALSE(AmbientManager::skyboxTexture.empty()) << name;
        EXPECT_FALSE(settings->fog) << name;
        // No message from the manager means that the sky picture and the scene objects were all
        // found.
        EXPECT_EQ(log.Count("[AmbientManager]"), 0) << name;
    }
}

}  // namespace
}  // namespace rv::test
