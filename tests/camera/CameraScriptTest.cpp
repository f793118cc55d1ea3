// The Follow step: following a moving target, obstacle pull-in, smoothing, shake decay in game
// and real time, look input with its fallbacks, inversion and touch easing, the scope view,
// rigid following, the sky camera and the sound object.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "CameraFixture.h"
#include "camera/SkyboxCameraScript.h"
#include "core/AudioManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "support/FrameRunner.h"

namespace rv::test {
namespace {

// Moves its object along +Z at a steady speed of game time.
class Mover : public Component {
public:
    // In units per second: at 60 frames a second the object moves 0.05 a frame.
    Vector3 velocity{0, 0, 3};
    void Update() override { transform().SetPosition(transform().position() + velocity * time().deltaTime()); }
};

// Adds an active camera, a hero and scripted input axes to the shared fixture. The hero is not
// followed until a test applies a set with it as the target.
class CameraFollowTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        CameraManager::AddCamera();
        hero = world->CreateObject("Hero");
        axes = {};
        // Look input is read from the axes map instead of a device, and an axis that is not in the
        // map reads 0. The map is consulted on each read, so a test can change an entry between
        // frames. The reader belongs to this camera's script; a camera created later does not have
        // it.
        script().axisReader = [this](std::string_view name) {
            auto it = axes.find(std::string(name));
            return it == axes.end() ? 0.0f : it->second;
        };
    }
    // The points are found by the first camera's name and dereferenced unchecked, so that camera
    // must still exist.
    Vector3 LookAtPoint() { return world->Find("Camera1LookAt")->transform().position(); }
    Transform& TargetPoint() { return world->Find("Camera1Target")->transform(); }

    SceneObject* hero = nullptr;
    std::map<std::string, float> axes;
};

// Without smoothing the camera must sit at its exact offset in the same frame as the hero moves. A
// camera updated before the hero would trail by 0.05, far beyond the 1e-3 tolerance.
TEST_F(CameraFollowTest, FollowsAMovingTargetFrameByFrame) {
    hero->AddComponent<Mover>();
    CameraManager::UpdateSettings("Default", hero);
    RunFrames(*world, 1);
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(*world, 1);
        Vector3 h = hero->transform().position();
        // Default: target point 1.5 above the hero, camera 1 up and 4 behind it.
        EXPECT_TRUE(Vector3::Approximately(camera().transform().position(), h + Vector3{0, 2.5f, -4}, 1e-3f))
            << "frame " << frame;
        // The look-at point is 0.4 above and 2 ahead of the target point, hence 1.5 + 0.4 = 1.9.
        // The dot product of two unit vectors is close to 1 when they point the same way.
        Vector3 toLook = (h + Vector3{0, 1.9f, 2} - camera().transform().position()).normalized();
        EXPECT_GT(Vector3::Dot(camera().transform().forward(), toLook), 0.9999f);
    }
    // One frame before the loop and 120 in it make 121, so the hero has gone 3 * 121 / 60 = 6.05.
    EXPECT_NEAR(hero->transform().position().z, 3.0f * 121 / 60.0f, 1e-3f);
}

TEST_F(CameraFollowTest, SmoothedFollowLagsThenSettles) {
    hero->AddComponent<Mover>();
    CameraManager::UpdateSettings("Default", hero);
    // Smoothing is switched on after the set is applied, because applying a set rebuilds the
    // follow record and would discard it.
    CameraManager::UpdateSetting("lerp", true);
    CameraManager::UpdateSetting("lerpMultiplier", Vector3{6, 6, 6});
    RunFrames(*world, 30);
    Vector3 wanted = hero->transform().position() + Vector3{0, 2.5f, -4};
    float lag = Vector3::Distance(camera().transform().position(), wanted);
    EXPECT_GT(lag, 0.05f);  // behind a moving target
    // With the hero stopped, the remaining distance has four seconds to shrink below the
    // tolerance.
    hero->GetComponent<Mover>()->velocity = Vector3::zero();
    RunFrames(*world, 240);
    wanted = hero->transform().position() + Vector3{0, 2.5f, -4};
    EXPECT_LT(Vector3::Distance(camera().transform().position(), wanted), 1e-3f);
}

// Replaces the physics sweep with a probe that reports a hit halfway, so the pull-in can be
// checked exactly and without colliders.
TEST_F(CameraFollowTest, ObstaclePullsTheCameraInToWhereTheSweptBallStopped) {
    CameraManager::UpdateSettings("Default", hero);
    Vector3 start, direction;
    float length = 0.0f, radius = 0.0f;
    // The probe writes into the locals above by reference, so frames may run with it while they
    // are in scope.
    script().obstacleProbe = [&](const Vector3& o, float r, const Vector3& d, float l, uint32_t layers, RaycastHit& hit) {
        // As a bit mask, 24577 is 1 + 8192 + 16384, so bits 0, 13 and 14 are set.
        EXPECT_EQ(layers, 24577u);
        start = o;
        radius = r;
        direction = d;
        length = l;
        hit.distance = l * 0.5f;
        hit.point = o + d * hit.distance;
        return true;
    };
    RunFrames(*world, 1);
    // The ball leaves from the target point (1.5 above the hero) towards the wanted (0, 2.5, -4).
    EXPECT_TRUE(Vector3::Approximately(start, {0, 1.5f, 0}, 1e-4f));
    EXPECT_FLOAT_EQ(radius, CameraScript::kObstacleRadius);
    Vector3 wanted{0, 2.5f, -4};
    EXPECT_NEAR(length, Vector3::Distance(wanted, start), 1e-4f);
    // Half of the way from (0, 1.5, 0) to (0, 2.5, -4) is (0, 2, -2), and the camera must stop
    // there.
    EXPECT_TRUE(Vector3::Approximately(camera().transform().position(), start + direction * (length * 0.5f), 1e-4f));
    Vector3 lookAt{0, 1.9f, 2};
    // The look-at point moves by the same distance the opposite way: (0, 1.9, 2) minus (0, 0.5,
    // -2) gives (0, 1.4, 4).
    EXPECT_TRUE(Vector3::Approximately(LookAtPoint(), lookAt - direction * (length * 0.5f), 1e-4f));
    EXPECT_FLOAT_EQ(camera().GetComponent<Camera>()->nearClipPlane, 0.01f);
}

// Uses the real physics sweep. The wall stands between the target point at z = 0 and the wanted
// camera position at z = -4, and is large enough to cover the whole path.
TEST_F(CameraFollowTest, WallsOnBlockingLayersOnlyPullTheCameraIn) {
    PhysicsWorld* physics = world->AddSystem<PhysicsWorld>();
    SceneObject* wall = world->CreateObject("Wall");
    wall->transform().SetPosition({0, 2, -2.5f});
    wall->AddComponent<BoxCollider>()->size = {20, 20, 0.5f};
    // Syncs physics with the wall's new pose before the sweep; the same is done after the layer
    // change below.
    physics->SyncTransforms();
    CameraManager::UpdateSettings("Default", hero);
    RunFrames(*world, 2);
    // In front of the wall's near face (z = -2.25), on the hero's side.
    EXPECT_GT(camera().transform().position().z, -2.25f);
    EXPECT_TRUE(script().follow.rayCastHitValid);

    // The wall stays where it is and just its layer changes, so the camera's return to the full
    // offset is down to the layer filter.
    wall->SetLayer(8);  // not a layer that blocks the camera
    physics->SyncTransforms();
    RunFrames(*world, 2);
    EXPECT_TRUE(Vector3::Approximately(camera().transform().position(), {0, 2.5f, -4}, 1e-4f));
}

// A hit at distance 0 is the extreme pull-in. The near plane must stop at its positive minimum,
// since a perspective projection needs one above zero.
TEST_F(CameraFollowTest, HitAtTheRayStartKeepsAPositiveNearPlane) {
    CameraManager::UpdateSettings("Default", hero);
    script().obstacleProbe = [](const Vector3& o, float, const Vector3&, float, uint32_t, RaycastHit& hit) {
        hit.distance = 0.0f;
        hit.point = o;
        return true;
    };
    RunFrames(*world, 2);
    EXPECT_FLOAT_EQ(camera().GetComponent<Camera>()->nearClipPlane, CameraScript::kMinNearClipPlane);
    EXPECT_FALSE(std::isnan(camera().transform().position().x));
}

// A zero position offset makes the wanted point equal to the target point. The sweep would then
// have length 0 and no direction to normalise, so the probe must not be called at all.
TEST_F(CameraFollowTest, NoObstacleTestWhenTheWantedPointIsTheRayStart) {
    // Position point exactly on the target point: nothing to sweep along.
    AddSet("Cameras", "OnStart [#targetOffset:[1.2,1.2,0.0], #lookAtOffset:[0.0,0.0,1.0], #positionOffset:[0.0,0.0,0.0]]");
    CameraManager::UpdateSettings("OnStart", hero);
    int probes = 0;
    script().obstacleProbe = [&](const Vector3&, float, const Vector3&, float, uint32_t, RaycastHit&) {
        ++probes;
        // Reports a hit, so a stray call would disturb the position as well as the count.
        return true;
    };
    RunFrames(*world, 2);
    EXPECT_EQ(probes, 0);
    Vector3 p = camera().transform().position();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    EXPECT_TRUE(Vector3::Approximately(p, {1.2f, 1.2f, 0}, 1e-4f));
}

TEST_F(CameraFollowTest, ShakeDecaysInCameraTimeAndLeavesNoDrift) {
    CameraManager::UpdateSettings("Default", hero);
    RunFrames(*world, 1);
    // Both rotations are saved because the shake must wear off without leaving a turn in the
    // target point or in the camera.
    Quaternion restingTarget = TargetPoint().rotation();
    Quaternion restingCamera = camera().transform().rotation();
    CameraManager::activeCameraData()->shakeIntensity = 5.0f;
    RunFrames(*world, 1);
    EXPECT_GT(Quaternion::Angle(camera().transform().rotation(), restingCamera), 0.1f);
    // 5 / 13.33 = 0.375 s: 23 frames at 1/60 s leave a little, 24 use it up.
    RunFrames(*world, 21);
    // With the frame above, 22 have run: 22 * 13.33 / 60 is about 4.89, which leaves about 0.11.
    // The next frame passes 5 and the value stops at 0 rather than going negative.
    EXPECT_GT(CameraManager::activeCameraData()->shakeIntensity, 0.0f);
    RunFrames(*world, 1);
    EXPECT_FLOAT_EQ(CameraManager::activeCameraData()->shakeIntensity, 0.0f);
    RunFrames(*world, 1);
    // The orbit is where it was before the shake.
    EXPECT_LT(Quaternion::Angle(TargetPoint().rotation(), restingTarget), 1e-3f);
    EXPECT_LT(Quaternion::Angle(camera().transform().rotation(), restingCamera), 1e-3f);
}

// The clock for the decay is chosen by useUnscaledDeltaTime: game time by default, real time when
// it is set.
TEST_F(CameraFollowTest, ShakeWhilePausedDecaysOnlyInRealTime) {
    CameraManager::UpdateSettings("Default", hero);
    RunFrames(*world, 1);
    world->time().SetTimeScale(0.0f);
    CameraData& data = *CameraManager::activeCameraData();
    data.shakeIntensity = 5.0f;
    // A full second of frames, well over the 0.375 s the shake would last if the clock ran.
    RunFrames(*world, 60);
    EXPECT_FLOAT_EQ(data.shakeIntensity, 5.0f);  // game time stands still

    data.useUnscaledDeltaTime = true;
    RunFrames(*world, 22);
    EXPECT_GT(data.shakeIntensity, 0.0f);
    RunFrames(*world, 2);
    EXPECT_FLOAT_EQ(data.shakeIntensity, 0.0f);

    // Slow motion: real-time shake still dies in about 0.375 s.
    world->time().SetTimeScale(0.1f);
    data.shakeIntensity = 5.0f;
    // 24 frames are 0.4 s of real time. In game time at a scale of 0.1 they would be 0.04 s and
    // take off only about 0.53 of the 5.
    RunFrames(*world, 24);
    EXPECT_FLOAT_EQ(data.shakeIntensity, 0.0f);
}

// With the set's shake flag off the intensity is not even used up: half a second of frames leaves
// it at 5.
TEST_F(CameraFollowTest, ShakeOffIgnoresTheIntensity) {
    CameraManager::UpdateSettings("MenuNoShake", hero);
    CameraManager::activeCameraData()->shakeIntensity = 5.0f;
    RunFrames(*world, 30);
    EXPECT_FLOAT_EQ(CameraManager::activeCameraData()->shakeIntensity, 5.0f);
}

TEST_F(CameraFollowTest, LookInputFallsBackToTheFireAxesAndScales) {
    CameraManager::UpdateSettings("Ravozi", hero);  // sensitivity (2.4, 1.8), limits (-50, 35)
    GameData::mouseSensitivity = 0.5f;
    RunFrames(*world, 1);
    // A live reference to the script's record, so each check sees the values of the latest frame.
    CameraMouseSettings& m = script().mouseSettings;
    axes["Mouse XFire"] = 2.0f;
    axes["Mouse YFire"] = 4.0f;
    RunFrames(*world, 1);
    // x holds one frame's turn, here 2 * 2.4 * 0.5 = 2.4, while y adds up from frame to frame and
    // starts at 3.6.
    EXPECT_FLOAT_EQ(m.x, 2.0f * 2.4f * 0.5f);
    EXPECT_FLOAT_EQ(m.y, 4.0f * 1.8f * 0.5f);
    // The primary axes win when they read anything.
    axes["Mouse X"] = -1.0f;
    axes["Mouse Y"] = 1.0f;
    RunFrames(*world, 1);
    EXPECT_FLOAT_EQ(m.x, -1.0f * 2.4f * 0.5f);
    // The fire axes still read 2 and 4 but are ignored: y goes from 3.6 to 4.5 by the primary
    // reading of 1 * 1.8 * 0.5 = 0.9.
    EXPECT_FLOAT_EQ(m.y, 4.0f * 0.9f + 0.9f);
    // Inverted: the same reading tilts the other way.
    GameData::invertMouse = true;
    RunFrames(*world, 1);
    EXPECT_FLOAT_EQ(m.y, 3.6f);
    // Clamped to the limits.
    axes["Mouse Y"] = 100.0f;
    RunFrames(*world, 1);
    // Inverted, 100 gives -90, and 3.6 - 90 = -86.4 is cut to -50. The next frame adds 90 to that
    // clamped value, and the resulting 40 is cut to 35.
    EXPECT_FLOAT_EQ(m.y, -50.0f);
    GameData::invertMouse = false;
    RunFrames(*world, 1);
    EXPECT_FLOAT_EQ(m.y, 35.0f);
    // The Target point shows the vertical angle.
    EXPECT_NEAR(TargetPoint().localEulerAngles().x, 360.0f - 35.0f, 1e-2f);
}

// On mobile the vertical angle eases toward a goal measured from storedY, the angle held before
// the drag began.
TEST_F(CameraFollowTest, TouchDragEasesTowardTheAngleFromWhereItBegan) {
    GameData::mobile = true;
    CameraManager::UpdateSettings("Ravozi", hero);
    CameraMouseSettings& m = script().mouseSettings;
    RunFrames(*world, 1);
    m.y = 10.0f;
    axes.clear();
    // A frame without input records the current angle as the start of the next drag.
    RunFrames(*world, 1);
    EXPECT_FLOAT_EQ(m.storedY, 10.0f);
    axes["Mouse Y"] = 0.2f;  // c = 10 + 0.2 * 50 = 20
    RunFrames(*world, 1);
    // Each frame keeps 0.7 of the distance left: 20 - 7 = 13, then 20 - 4.9 = 15.1. The goal stays
    // at 20 because storedY does not change during the drag.
    EXPECT_FLOAT_EQ(m.y, 20.0f + (10.0f - 20.0f) * 0.7f);
    RunFrames(*world, 1);
    EXPECT_FLOAT_EQ(m.y, 20.0f + (13.0f - 20.0f) * 0.7f);
    EXPECT_FLOAT_EQ(m.storedY, 10.0f);
}

TEST_F(CameraFollowTest, NoLookInputWithoutAllowInput) {
    CameraManager::UpdateSettings("Ravozi", hero);
    CameraManager::AllowInput(false);
    axes["Mouse X"] = 5.0f;
    axes["Mouse Y"] = 5.0f;
    // Several frames are run because the vertical angle accumulates, so even a small leak would
    // grow.
    RunFrames(*world, 3);
    EXPECT_FLOAT_EQ(script().mouseSettings.x, 0.0f);
    EXPECT_FLOAT_EQ(script().mouseSettings.y, 0.0f);
}

TEST_F(CameraFollowTest, ScopeNarrowsTheViewAndRestoresTheSetsFieldOfView) {
    CameraManager::UpdateSettings("HammerBulletTime", hero);  // fov 50
    Camera* cam = camera().GetComponent<Camera>();
    int mask = cam->cullingMask;
    // The culling mask changes inside the call, while the field of view follows in the next
    // frame's step, so a frame is run before each of those checks.
    script().OpenAim(true);
    EXPECT_EQ(cam->cullingMask, mask & ~(1 << 10));
    RunFrames(*world, 1);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 30.0f);
    script().OpenAim(false);
    EXPECT_EQ(cam->cullingMask, mask);
    RunFrames(*world, 1);
    // The view returns to the active set's 50, not to the Default set's 60.
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50.0f);

    AddSet("Cameras", "Still [#state:None]");
    CameraManager::UpdateSettings("Still");
    script().OpenAim(true);
    // Outside the Follow state the scope call must leave the mask alone.
    EXPECT_EQ(cam->cullingMask, mask);
}

// When the target point is parented to the hero, its yaw is the hero's heading plus this step's
// input, whereas turns from earlier steps are dropped.
TEST_F(CameraFollowTest, RigidFollowIgnoresEarlierYaw) {
    AddSet("Cameras", "Rigid [#parentToTarget:true, #targetOffset:[0.0,1.0,0.0], #positionOffset:[0.0,0.0,-3.0], #lookAtOffset:[0.0,0.0,1.0], #allowInput:true, #mouseSettings:Ravozi]");
    CameraManager::UpdateSettings("Rigid", hero);
    hero->transform().SetEulerAngles({0, 90, 0});
    axes["Mouse X"] = 10.0f;  // 24 degrees of yaw a step
    RunFrames(*world, 3);
    EXPECT_EQ(TargetPoint().parent(), &hero->transform());
    // Only this step's turn shows: 90 + 24, not 90 + 72.
    EXPECT_NEAR(TargetPoint().eulerAngles().y, 114.0f, 1e-2f);
    hero->transform().SetPosition({5, 0, 5});
    RunFrames(*world, 1);
    // The target offset is purely vertical, so the turned hero does not affect the expected
    // position.
    EXPECT_TRUE(Vector3::Approximately(TargetPoint().position(), {5, 1, 5}, 1e-4f));
}

// The sky camera takes over rotation, field of view and screen rectangle, but not position.
TEST_F(CameraFollowTest, SkyCameraCopiesTheGameCameraView) {
    CameraManager::UpdateSettings("Ravozi", hero);
    SceneObject* skyObject = world->CreateObject("SkyCamera");
    Camera* skyCam = skyObject->AddComponent<Camera>();
    auto* sky = skyObject->AddComponent<SkyboxCameraScript>();
    sky->verticalOffset = 40.0f;
    Camera* cam = camera().GetComponent<Camera>();
    cam->rectX = 0.25f;
    cam->rectWidth = 0.5f;
    // Moved well away from the origin, so a sky camera that copied the game camera's position
    // would miss (0, 40, 0).
    hero->transform().SetPosition({10, 0, 30});
    axes["Mouse X"] = 3.0f;
    RunFrames(*world, 2);
    // Opening the scope gives a field of view of 30, which shows that the current view is copied
    // and not the set's value.
    script().OpenAim(true);
    RunFrames(*world, 1);
    EXPECT_TRUE(Vector3::Approximately(skyObject->transform().position(), {0, 40, 0}));
    EXPECT_LT(Quaternion::Angle(skyObject->transform().rotation(), camera().transform().rotation()), 1e-3f);
    EXPECT_FLOAT_EQ(skyCam->fieldOfView, 30.0f);
    EXPECT_FLOAT_EQ(skyCam->rectX, 0.25f);
    EXPECT_FLOAT_EQ(skyCam->rectWidth, 0.5f);
}

TEST_F(CameraFollowTest, SoundObjectStaysAtTheViewpoint) {
    // A camera made after the audio manager takes its 2D sound object.
    CameraManager::Reset();
    // The camera from SetUp was made before there was an audio manager, so it is removed and a
    // frame run before a new one is added.
    RunFrames(*world, 1);
    SceneObject* managers = world->CreateObject("Managers");
    auto* audio = managers->AddComponent<AudioManager>();
    // The manager is registered in Scripts before AddCamera, as the new camera takes its sound
    // object when it is made.
    Scripts::audioManager = Ref<AudioManager>(audio);
    CameraManager::AddCamera();
    CameraManager::UpdateSettings("Default", hero);
    hero->transform().SetPosition({3, 0, 7});
    RunFrames(*world, 2);
    SceneObject* sound = audio->gameAudio();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(Vector3::Approximately(sound->transform().position(), camera().transform().position()));
}

}  // namespace
}  // namespace rv::test
