// The camera registry: creating cameras from the templates, applying sets by name, single members
// by name, input, culling distances and screen effects by quality, reset and visibility.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraFixture.h"
#include "app/GameStatics.h"
#include "core/EntryError.h"
#include "core/GenericFunctionsScript.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Vignette.h"
#include "platform/scene/SceneObject.h"
#include "support/FrameRunner.h"

namespace rv::test {
namespace {

using CameraManagerTest = CameraFixture;

// The first camera becomes active and gets id 1, which also forms its name and the names of its
// three points. A later camera takes the next number but starts inactive and does not replace the
// active one.
TEST_F(CameraManagerTest, FirstCameraIsActiveWithDefaultSetFollowPointsAndListener) {
    SceneObject* first = CameraManager::AddCamera();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Camera1");
    EXPECT_EQ(CameraManager::activeCamera.get(), first);
    CameraData* data = CameraManager::activeCameraData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->id, 1);
    EXPECT_EQ(data->settings, "Default");
    EXPECT_EQ(data->state, CameraState::Follow);
    EXPECT_NE(first->GetComponent<AudioListener>(), nullptr);
    for (const char* point : {"Camera1Target", "Camera1LookAt", "Camera1Position"}) EXPECT_NE(world->Find(point), nullptr) << point;
    Camera* cam = first->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->farClipPlane, 2000.0f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
    // Desktop builds take the camera with screen effects.
    EXPECT_NE(first->GetComponent<Vignette>(), nullptr);

    SceneObject* second = CameraManager::AddCamera();
    EXPECT_EQ(second->name(), "Camera2");
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->GetComponent<CameraScript>()->cameraData.id, 2);
    EXPECT_EQ(CameraManager::activeCamera.get(), first);
    EXPECT_EQ(CameraManager::cameraList.size(), 2u);
}

// The template is picked inside AddCamera, so the mobile flag has to be set before that call.
TEST_F(CameraManagerTest, MobileBuildTakesTheLightTemplate) {
    GameData::mobile = true;
    SceneObject* cam = CameraManager::AddCamera();
    EXPECT_EQ(cam->GetComponent<Vignette>(), nullptr);
    EXPECT_NE(cam->GetComponent<Camera>(), nullptr);
}

// A missing key that a set depends on throws, unlike an unknown set name, which is merely logged.
TEST_F(CameraManagerTest, MissingDefaultSetOrMouseSetIsAMissingKeyError) {
    Data::Shared->Get("Cameras").d()->Remove("Default");
    EXPECT_THROW(CameraManager::AddCamera(), EntryError);
    // The failed AddCamera must leave no half-made entry in the list.
    EXPECT_TRUE(CameraManager::cameraList.empty());

    GameStatics::ResetToDefaults();
    // SetUp runs a second time to bring back the Default set removed above: it parses the content
    // into a new dictionary and replaces the world.
    SetUp();
    // Adding a set with a bad mouse set name succeeds; the error comes when the set is applied.
    AddSet("Cameras", "Broken [#mouseSettings:NoSuchLook]");
    CameraManager::AddCamera();
    EXPECT_THROW(CameraManager::UpdateSettings("Broken"), EntryError);
}

// Applying a known set zeroes the look angles and looks up the target again. The 12 degrees and
// the hero surviving here show that an unknown name is turned down before any state is touched.
TEST_F(CameraManagerTest, UnknownSetWarnsAndKeepsSetTargetAndLookAngles) {
    CameraManager::AddCamera();
    SceneObject* hero = world->CreateObject("Hero");
    CameraManager::UpdateSettings("Ravozi", hero);
    script().mouseSettings.y = 12.0f;
    LogCapture log;
    CameraManager::UpdateSettings("NoSuchSet");
    EXPECT_TRUE(log.Contains("[CameraManager] Set does not exist. Please check SharedData.txt"));
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Ravozi");
    EXPECT_EQ(script().follow.target.get(), hero);
    EXPECT_FLOAT_EQ(script().mouseSettings.y, 12.0f);
}

// Applying a set follows two rules. CameraData is filled in place, so members the set leaves out
// keep their values, while the follow record is rebuilt from its defaults and then filled.
TEST_F(CameraManagerTest, SetRefillKeepsUnnamedDataMembersAndRebuildsTheFollowRecord) {
    AddSet("Cameras", "Partial [#fov:45.0]");
    CameraManager::AddCamera();
    CameraManager::UpdateSettings("Ravozi");
    // This reference is held across the next UpdateSettings call, which works because the set is
    // written into the same CameraData object.
    CameraData& data = *CameraManager::activeCameraData();
    data.shakeIntensity = 5.0f;
    data.useUnscaledDeltaTime = true;
    script().mouseSettings.y = 20.0f;

    CameraManager::UpdateSettings("Partial");
    EXPECT_EQ(data.settings, "Partial");
    EXPECT_FLOAT_EQ(data.shakeIntensity, 5.0f);
    EXPECT_TRUE(data.useUnscaledDeltaTime);
    EXPECT_TRUE(data.allowInput);  // from Ravozi, not named by Partial
    EXPECT_FLOAT_EQ(script().follow.fov, 45.0f);
    // The follow record starts from its fresh values, not from the previous set.
    EXPECT_TRUE(Vector3::Approximately(script().follow.positionOffset, {0, 1, 1}));
    // Ravozi's mouse set is not carried over, as Partial names none, and the look angles return to
    // zero with the change.
    EXPECT_EQ(script().follow.mouseSettings, "Default");
    EXPECT_FLOAT_EQ(script().mouseSettings.y, 0.0f);
}

// The target comes from the set's targetName unless the caller passes an object.
TEST_F(CameraManagerTest, SetTargetByNameOrExplicitTarget) {
    AddSet("Cameras", "FollowCrate [#targetName:Crate]");
    AddSet("Cameras", "FollowGhost [#targetName:Ghost]");
    CameraManager::AddCamera();
    SceneObject* crate = world->CreateObject("Crate");
    CameraManager::UpdateSettings("FollowCrate");
    EXPECT_EQ(script().follow.target.get(), crate);

    SceneObject* hero = world->CreateObject("Hero");
    CameraManager::UpdateSettings("FollowCrate", hero);
    // The passed object wins over the set's Crate, and targetName is rewritten to match it.
    EXPECT_EQ(script().follow.target.get(), hero);
    EXPECT_EQ(script().follow.targetName, "Hero");

    LogCapture log;
    CameraManager::UpdateSettings("FollowGhost");
    // A name that finds no object clears the target instead of keeping the hero from the call
    // before.
    EXPECT_FALSE(script().follow.target);
    EXPECT_TRUE(log.Contains("no scene object named Ghost"));
}

// Members are looked up by name in CameraData first and then in the follow record. Values travel
// as a variant, so the type passed in must match the member's type.
TEST_F(CameraManagerTest, UpdateSettingAndGetSettingByMemberName) {
    CameraManager::AddCamera();
    SceneObject* hero = world->CreateObject("Hero");
    // CameraData members first.
    EXPECT_TRUE(CameraManager::UpdateSetting("shakeIntensity", 4.0f));
    EXPECT_FLOAT_EQ(CameraManager::activeCameraData()->shakeIntensity, 4.0f);
    // GetSetting returns an optional holding a variant; std::get throws if the member has another
    // type, so these reads check the type as well as the value.
    EXPECT_EQ(std::get<std::string>(*CameraManager::GetSetting("settings")), "Default");
    // Then the follow record.
    EXPECT_TRUE(CameraManager::UpdateSetting("lerp", true));
    EXPECT_TRUE(script().follow.lerp);
    EXPECT_TRUE(CameraManager::UpdateSetting("targetName", std::string("Hero")));
    EXPECT_TRUE(CameraManager::UpdateSetting("target", Ref<SceneObject>(hero)));
    EXPECT_EQ(std::get<Ref<SceneObject>>(*CameraManager::GetSetting("target")).get(), hero);
    // This offset is the Default set's value; a fresh follow record has (0, 1, 1).
    EXPECT_TRUE(Vector3::Approximately(std::get<Vector3>(*CameraManager::GetSetting("positionOffset")), {0, 1, -4}));
    EXPECT_FLOAT_EQ(std::get<float>(*CameraManager::GetSetting("fov")), 60.0f);

    // Neither record has it: nothing happens.
    EXPECT_FALSE(CameraManager::UpdateSetting("noSuchMember", 1));
    EXPECT_FALSE(CameraManager::GetSetting("noSuchMember").has_value());
    // A value of the wrong type is refused loudly.
    LogCapture log;
    // An unknown name and a wrong type both return false. The log line tells them apart, and the
    // member keeps its earlier value.
    EXPECT_FALSE(CameraManager::UpdateSetting("lerp", std::string("yes")));
    EXPECT_TRUE(script().follow.lerp);
    EXPECT_TRUE(log.Contains("wrong type"));
}

// With state None the follow record cannot be read or written by name, while CameraData members
// such as shake still can. A state name that is not recognised throws when the set is applied.
TEST_F(CameraManagerTest, FollowMembersAreOutOfReachOutsideFollow) {
    AddSet("Cameras", "Still [#state:None]");
    AddSet("Cameras", "BadState [#state:Orbit]");
    CameraManager::AddCamera();
    CameraManager::UpdateSettings("Still");
    EXPECT_EQ(CameraManager::activeCameraData()->state, CameraState::None);
    EXPECT_FALSE(CameraManager::UpdateSetting("lerp", true));
    EXPECT_FALSE(CameraManager::GetSetting("lerp").has_value());
    EXPECT_TRUE(CameraManager::GetSetting("shake").has_value());
    EXPECT_THROW(CameraManager::UpdateSettings("BadState"), EntryError);
}

// The sets are applied one after another to the same camera, so a value leaking from one set into
// the next can show up. A new set that game code refers to by name belongs in this list.
TEST_F(CameraManagerTest, EverySetTheGameNamesExistsAndApplies) {
    CameraManager::AddCamera();
    SceneObject* hero = world->CreateObject("Hero");
    const char* names[] = {"Default", "Instant", "Menu", "MenuNoShake", "Ravozi", "HammerBulletTime", "HammerSky",
                           "HammerGameOver", "VehicleGameOver", "HammerResults", "VehicleResults", "Cinematic", "Pause",
                           "HammerReverse", "Car", "Tank", "MammothTank", "Helicopter", "AttackHelicopter", "Jet",
                           "Turret", "MissileTurret"};
    for (const char* name : names) {
        LogCapture log;
        CameraManager::UpdateSettings(name, hero);
        EXPECT_EQ(log.Count("Set does not exist"), 0) << name;
        EXPECT_EQ(CameraManager::activeCameraData()->settings, name);
        EXPECT_EQ(CameraManager::activeCameraData()->state, CameraState::Follow) << name;
        EXPECT_EQ(script().follow.target.get(), hero) << name;
        // Two frames let the follow step run with the set, so bad offsets would show as NaN in the
        // position.
        RunFrames(*world, 2);
        Vector3 p = camera().transform().position();
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) << name;
        // A set without shake carries no shake over from the set before.
        if (!CameraManager::activeCameraData()->shake) {
            EXPECT_FLOAT_EQ(CameraManager::activeCameraData()->shakeIntensity, 0.0f) << name;
        }
    }
}

TEST_F(CameraManagerTest, ShippedSetsNameOnlyMembersTheRecordsHave) {
    // A misspelt key would be skipped by the record filler without a word.
    const FieldTable& data = GenericFunctionsScript::TableOf<CameraData>();
    // A key in a Cameras set may belong to either record, so both tables are searched; state is
    // accepted by name apart from them.
    const FieldTable& follow = GenericFunctionsScript::TableOf<CameraSettingsFollow>();
    const FieldTable& mouse = GenericFunctionsScript::TableOf<CameraMouseSettings>();
    for (const auto& [name, set] : CameraManager::SharedSection("Cameras"))
        for (const auto& [key, value] : *set.d())
            EXPECT_TRUE(key == "state" || data.Find(key) || follow.Find(key)) << "Cameras/" << name << ": " << key;
    for (const auto& [name, set] : CameraManager::SharedSection("CameraMouseSettings"))
        for (const auto& [key, value] : *set.d()) EXPECT_TRUE(mouse.Find(key)) << "CameraMouseSettings/" << name << ": " << key;
    const std::vector<std::string> styleKeys = {"ALC", "SBT", "SLC", "SLI", "HSS", "FC", "FSD", "FED", "FD"};
    // Keys() is compared with an ordered list, so an ambient style must have exactly these keys in
    // this order.
    for (const auto& [name, style] : CameraManager::SharedSection("AmbientStyle")) EXPECT_EQ(style.d()->Keys(), styleKeys) << name;
}

// Switching input off also zeroes both angles, so the view does not stay tilted at the last look
// input.
TEST_F(CameraManagerTest, AllowInputResetsTheLookAngles) {
    CameraManager::AddCamera();
    CameraManager::UpdateSettings("Ravozi");
    script().mouseSettings.y = 15.0f;
    script().mouseSettings.x = 3.0f;
    CameraManager::AllowInput(false);
    EXPECT_FALSE(CameraManager::activeCameraData()->allowInput);
    EXPECT_FLOAT_EQ(script().mouseSettings.y, 0.0f);
    EXPECT_FLOAT_EQ(script().mouseSettings.x, 0.0f);
}

// One row of the culling test. The logged name can differ from the requested quality, because a
// mobile build replaces it.
struct CullingCase {
    const char* quality;
    bool mobile;
    const char* logged;
    // Indexed by layer minus 11, so expected[1] is layer 12. Layers outside this range are
    // expected to be 0.
    float expected[6];  // layers 11..16
};

class CameraCullingTest : public CameraFixture, public testing::WithParamInterface<CullingCase> {};

TEST_P(CameraCullingTest, DistancesByQuality) {
    const CullingCase& c = GetParam();
    // SetUp has already reset the statics, so the flag is set here, before the camera is created.
    GameData::mobile = c.mobile;
    CameraManager::AddCamera();
    LogCapture log;
    CameraManager::SetCullingDistances(c.quality);
    EXPECT_TRUE(log.Contains(std::string("[CameraManager] SetCullingDistances. Quality = ") + c.logged));
    Camera* cam = camera().GetComponent<Camera>();
    // Asserted rather than expected, because the loop below indexes 32 entries.
    ASSERT_EQ(cam->layerCullDistances.size(), 32u);
    EXPECT_TRUE(cam->layerCullSpherical);
    for (int layer = 0; layer < 32; ++layer) {
        // For Fastest, layer 12 reads expected[1] = 500, while layers 10 and 17 fall outside the
        // range and want 0.
        float want = layer >= 11 && layer <= 16 ? c.expected[layer - 11] : 0.0f;
        EXPECT_FLOAT_EQ(cam->layerCullDistances[layer], want) << "layer " << layer;
    }
}

// The last two rows ask for different qualities on mobile and get the same Fastest distances and
// log text.
INSTANTIATE_TEST_SUITE_P(Qualities, CameraCullingTest,
                         testing::Values(CullingCase{"Fastest", false, "Fastest", {150, 500, 0, 200, 275, 75}},
                                         CullingCase{"Simple", false, "Simple", {300, 750, 0, 500, 700, 150}},
                                         CullingCase{"Fantastic", false, "Fantastic", {0, 0, 0, 0, 0, 0}},
                                         CullingCase{"Beautiful", false, "Beautiful", {0, 0, 0, 0, 0, 0}},
                                         CullingCase{"Fantastic", true, "Fastest", {150, 500, 0, 200, 275, 75}},
                                         CullingCase{"Simple", true, "Fastest", {150, 500, 0, 200, 275, 75}}));

// The quality is read when a camera is created and sets the starting state of the effects;
// SetPostProcessingEffects can then override it on the live camera.
TEST_F(CameraManagerTest, ScreenEffectsFollowTheQuality) {
    // Ignored while there is no camera.
    CameraManager::SetPostProcessingEffects(true);
    // There is nothing to compare here: the two calls pass by returning without a camera to work
    // on.
    CameraManager::SetCullingDistances("Fastest");

    Data::quality = "Simple";
    SceneObject* cam = CameraManager::AddCamera();
    Vignette* vignette = cam->GetComponent<Vignette>();
    ASSERT_NE(vignette, nullptr);
    EXPECT_FALSE(vignette->enabled());
    CameraManager::SetPostProcessingEffects(true);
    EXPECT_TRUE(vignette->enabled());

    CameraManager::Reset();
    // A frame is run so the destroyed camera is gone before its replacement is made.
    RunFrames(*world, 1);
    Data::quality = "Fantastic";
    cam = CameraManager::AddCamera();
    EXPECT_TRUE(cam->GetComponent<Vignette>()->enabled());
}

TEST_F(CameraManagerTest, ResetDestroysEveryCamera) {
    SceneObject* a = CameraManager::AddCamera();
    SceneObject* b = CameraManager::AddCamera();
    // The raw pointers cannot tell whether their objects are still alive, so Refs are taken before
    // the reset.
    Ref<SceneObject> ra(a), rb(b);
    CameraManager::Reset();
    EXPECT_TRUE(CameraManager::cameraList.empty());
    EXPECT_EQ(CameraManager::activeCameraData(), nullptr);
    // The list empties at once, but the objects are checked after a frame has run.
    RunFrames(*world, 1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    // Single-camera operations now do nothing.
    CameraManager::UpdateSettings("Ravozi");
    EXPECT_FALSE(CameraManager::UpdateSetting("lerp", true));
}

// No frame runs in this test, so the follow step cannot move the camera away from the pose set by
// hand.
TEST_F(CameraManagerTest, IsInViewNeedsAnActiveCameraAndAPointOnScreen) {
    SceneObject* ahead = world->CreateObject("Ahead");
    EXPECT_FALSE(CameraManager::IsInView(ahead));
    SceneObject* cam = CameraManager::AddCamera();
    cam->transform().SetPosition({0, 0, 0});
    // With no rotation the camera looks along +Z, which puts z = 10 ahead and z = -10 behind.
    cam->transform().SetRotation(Quaternion::identity());
    ahead->transform().SetPosition({0, 0, 10});
    SceneObject* behind = world->CreateObject("Behind");
    behind->transform().SetPosition({0, 0, -10});
    SceneObject* aside = world->CreateObject("Aside");
    // In front of the camera but 50 across at depth 1, about 89 degrees off the view axis, so a
    // test of depth alone would wrongly accept it.
    aside->transform().SetPosition({50, 0, 1});
    EXPECT_TRUE(CameraManager::IsInView(ahead));
    EXPECT_FALSE(CameraManager::IsInView(behind));
    EXPECT_FALSE(CameraManager::IsInView(aside));
}

}  // namespace
}  // namespace rv::test
