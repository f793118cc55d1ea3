/*
 * Runs the follow camera. The applied set is parsed into the follow record, which places three
 * helper objects in the world: a target point with a look-at point and a position point hanging
 * from it. Each late update turns the target point by look input, sweeps from it to the position
 * point for obstacles, then places and aims the camera. Initialize has to complete first, because
 * LateUpdate does nothing before that. The orbit is held by the target point and the look angles,
 * so smoothing, walls and shake can change the camera's own pose without disturbing it.
 */
#include "camera/CameraScript.h"

#include <cmath>

#include "camera/CameraManager.h"
#include "core/AudioManager.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/GenericFunctionsScript.h"
#include "core/Scripts.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(CameraScript);

namespace {


// Position and rotation are both overwritten after the parenting, so the point loses whatever pose
// it had. Under a null parent, localPosition is a world position.
void PlaceUnder(Transform& point, Transform* parent, const Vector3& localPosition) {
    point.SetParent(parent, false);
    point.SetLocalPosition(localPosition);
    point.SetLocalRotation(Quaternion::identity());
}

}  // namespace

void CameraScript::Initialize(const CameraData& aCameraData) {
    cameraObject = Ref<Camera>(gameObject()->GetComponent<Camera>());
    if (!cameraObject)
        throw ContentError(gameObject()->name(), "", "a game camera needs a Camera component on its root object");
    // Has to come before InitializeSettings, which reads the state and the set name from this
    // copy.
    cameraData = aCameraData;
    InitializeSettings();
    if (auto audio = Scripts::audioManager) audioObject = Ref<SceneObject>(audio->gameAudio());
    else Log::Warning("CameraScript", "no audio manager: the 2D sound object does not follow the camera");
    currentLayer = cameraObject->cullingMask;
    baseCullingMask_ = currentLayer;
    // Set last, so an exception from the set lookups above leaves LateUpdate idle.
    initialized_ = true;
}

void CameraScript::InitializeSettings() {
    if (cameraData.state != CameraState::Follow) return;
    // A fresh record keeps values of the previous set from leaking into members the new one does
    // not write. It also drops follow.target, so the followed object must be assigned again
    // afterwards.
    follow = CameraSettingsFollow{};
    InitializeFollow(true);
}

// With reParse false the follow record keeps its current values, including those written at run
// time. The points are still put back at their offsets, and the look settings are reloaded with
// both angles at zero.
void CameraScript::InitializeFollow(bool reParse) {
    if (reParse) {
        GenericFunctionsScript::ParseDictionaryToClass(CameraManager::CameraSet(cameraData.settings), follow);
        // Kept apart from follow.fov because OpenAim overwrites that one and needs this value to
        // return to.
        setFov_ = follow.fov;
    }
    SceneObject* target = FollowPoint("Target");
    SceneObject* lookAt = FollowPoint("LookAt");
    SceneObject* position = FollowPoint("Position");
    follow.cameraTarget = Ref<SceneObject>(target);
    follow.cameraLookAt = Ref<SceneObject>(lookAt);
    follow.cameraPosition = Ref<SceneObject>(position);
    // Both points hang from the target point, so turning that one object swings the camera
    // position and the aim point around it together.
    PlaceUnder(lookAt->transform(), &target->transform(), follow.lookAtOffset);
    PlaceUnder(position->transform(), &target->transform(), follow.positionOffset);
    // FollowStep parents the two points to these objects on each step, so storing another object
    // here moves that point over to it.
    follow.lookAt = Ref<SceneObject>(target);
    follow.position = Ref<SceneObject>(target);
    SceneObject* followed = follow.target.get();
    PlaceUnder(target->transform(), followed ? &followed->transform() : nullptr, follow.targetOffset);

    mouseSettings = CameraMouseSettings{};
    const Dictionary& mouse = CameraManager::SharedSection("CameraMouseSettings");
    GenericFunctionsScript::ParseDictionaryToClass(*mouse.Get(follow.mouseSettings).d(), mouseSettings);
    // The player's option wins over whatever the set says about inversion.
    mouseSettings.invertMouse = GameData::invertMouse;

    if (Camera* camera = cameraObject.get()) {
        camera->fieldOfView = follow.fov;
        camera->farClipPlane = kFarClipPlane;
    }
    // The renderer has no occlusion culling, so the one mission that switches it off needs nothing here.
}

// The name joins the camera id and the point, for example Camera2Target for id 2. Initializing
// again therefore finds the same objects instead of adding new ones.
SceneObject* CameraScript::FollowPoint(std::string_view pointName) {
    std::string name = Str("Camera", cameraData.id, pointName);
    if (SceneObject* existing = world().Find(name)) return existing;
    return world().CreateObject(name);
}

void CameraScript::ResetFollow() {
    mouseSettings.x = 0.0f;
    mouseSettings.y = 0.0f;
}

void CameraScript::Reset() {
    if (cameraData.state != CameraState::Follow) return;
    ResetFollow();
    InitializeFollow(false);
}

void CameraScript::OpenAim(bool aim) {
    if (cameraData.state != CameraState::Follow) return;
    Camera* camera = cameraObject.get();
    if (aim) {
        // Clears bit 10 (1024) and leaves the other layers alone. Starting from currentLayer
        // rather than the present base mask makes repeated calls give the same result.
        baseCullingMask_ = currentLayer & ~(1 << kScopeHiddenLayer);
        if (camera) camera->cullingMask = baseCullingMask_;
        follow.fov = kScopeFov;
    } else {
        baseCullingMask_ = currentLayer;
        if (camera) camera->cullingMask = currentLayer;
        // Back to what the applied set asks for, not to a fixed default.
        follow.fov = setFov_;
    }
}

void CameraScript::LateUpdate() {
    // The camera keeps stepping while the game is paused: the pause and menu sets move it.
    if (!initialized_) return;
    Step();
    CameraManager::SyncSkyboxCameras();
}

void CameraScript::Step() {
    const Time& t = time();
    cameraData.deltaTime = cameraData.useUnscaledDeltaTime ? t.unscaledDeltaTime() : t.deltaTime();
    cameraData.currentframe = static_cast<float>(t.realtimeSinceStartup());
    // Real time since the previous step, whatever the time scale. It must be computed before
    // lastframe is overwritten.
    cameraData.myDelta = cameraData.currentframe - cameraData.lastframe;
    cameraData.lastframe = cameraData.currentframe;
    if (cameraData.state == CameraState::Follow) FollowStep();
    if (SceneObject* audio = audioObject.get()) audio->transform().SetPosition(transform().position());
}

float CameraScript::Axis(std::string_view name) const {
    if (axisReader) return axisReader(name);
    InputSystem* input = world().GetSystem<InputSystem>();
    return input ? input->input().GetAxis(name) : 0.0f;
}

bool CameraScript::Probe(const Vector3& origin, const Vector3& direction, float length, RaycastHit& hit) {
    if (obstacleProbe) return obstacleProbe(origin, kObstacleRadius, direction, length, follow.rayCastLayers, hit);
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    return physics && physics->SphereCast(origin, kObstacleRadius, direction, hit, length, follow.rayCastLayers);
}

// Writes the mask only when the hidden state changes, not on each step. Both results derive from
// baseCullingMask_, so showing the target again keeps the layer choice made by OpenAim.
void CameraScript::ApplyCullingMask(bool aTargetHidden) {
    Camera* camera = cameraObject.get();
    if (!camera || aTargetHidden == targetHidden_) return;
    targetHidden_ = aTargetHidden;
    static const int hiddenLayer = Layers::NameToLayer(kHiddenWhenCloseLayer);
    if (hiddenLayer < 0) return;
    camera->cullingMask = aTargetHidden ? baseCullingMask_ & ~(1 << hiddenLayer) : baseCullingMask_;
}

float CameraScript::HorizontalTurn(float aReading) const {
    if (cameraData.state != CameraState::Follow || !cameraData.allowInput || !mouseSettings.mouseLookX) return 0.0f;
    // A reading of 0.5 with a set sensitivity of 2 and a game sensitivity of 1 turns the view by 1
    // degree.
    return aReading * mouseSettings.mouseSensitivity.x * GameData::mouseSensitivity;
}

void CameraScript::LookInput() {
    CameraMouseSettings& m = mouseSettings;
    float horizontal = Axis("Mouse X");
    // The second axis is read only when the first gives exactly 0, so the two never add up.
    if (horizontal == 0.0f) horizontal = Axis("Mouse XFire");
    m.x = HorizontalTurn(horizontal);

    float r = Axis("Mouse Y");
    if (r == 0.0f) r = Axis("Mouse YFire");
    // Follows the angle while there is no vertical input and then stands still during a drag,
    // which makes it the drag's starting angle.
    if (r == 0.0f) m.storedY = m.y;
    float lower = m.mouseLookYLimit.x, upper = m.mouseLookYLimit.y;
    // A zero reading takes this branch on mobile too: the change is 0, so the angle is merely
    // clamped to the limits.
    if (r == 0.0f || !GameData::mobile) {
        float change = r * m.mouseSensitivity.y * GameData::mouseSensitivity;
        m.y = Mathf::Clamp(m.invertMouse ? m.y - change : m.y + change, lower, upper);
    } else {
        // Touch dragging: ease toward the angle the drag asks for, counted from where it began.
        float c = Mathf::Clamp(m.storedY + r * std::fabs(lower), lower, upper);
        // Covers 30% of the remaining gap per step. With limits -40 and 60, a start at 10 and a
        // reading of 0.5, c is 30, and the angle goes from 10 to 16, then to 20.2.
        m.y = c + (m.y - c) * 0.7f;
    }
}

void CameraScript::FollowStep() {
    CameraMouseSettings& m = mouseSettings;
    m.invertMouse = GameData::invertMouse;
    if (cameraData.allowInput && (m.mouseLookX || m.mouseLookY)) LookInput();

    SceneObject* targetPoint = follow.cameraTarget.get();
    SceneObject* lookAtPoint = follow.cameraLookAt.get();
    SceneObject* positionPoint = follow.cameraPosition.get();
    if (!targetPoint || !lookAtPoint || !positionPoint) {
        // Someone destroyed a follow point: make them again where the set wants them.
        InitializeFollow(false);
        return;
    }
    Transform& tp = targetPoint->transform();
    if (SceneObject* target = follow.target.get()) {
        Transform& tt = target->transform();
        if (follow.parentToTarget && transform().parent() != &tt) {
            // This resets the point's local rotation on each step, so the turn by m.x below does
            // not accumulate here; the lasting heading comes from the followed object.
            PlaceUnder(tp, &tt, follow.targetOffset);
        } else {
            // Detached, the point keeps its own world rotation and takes only the target's
            // position. The offset is measured along the point's axes, so it swings round with the
            // orbit.
            tp.SetParent(nullptr, true);
            const Vector3& o = follow.targetOffset;
            tp.SetPosition(tt.position() + tp.right() * o.x + tp.up() * o.y + tp.forward() * o.z);
        }
    }
    SceneObject* lookAtParent = follow.lookAt.get();
    SceneObject* positionParent = follow.position.get();
    // Repeated on each step because an obstacle hit moves the look-at point in world space;
    // without this, those shifts would add up.
    lookAtPoint->transform().SetParent(lookAtParent ? &lookAtParent->transform() : nullptr, false);
    lookAtPoint->transform().SetLocalPosition(follow.lookAtOffset);
    positionPoint->transform().SetParent(positionParent ? &positionParent->transform() : nullptr, false);
    positionPoint->transform().SetLocalPosition(follow.positionOffset);

    if (m.mouseLookX) tp.Rotate(Vector3::up(), m.x, Space::Self);
    // The horizontal turn is added to the current heading, while the vertical angle is set
    // outright from m.y and roll is forced to 0. This must follow the Rotate call, since it reads
    // the heading that call produced.
    if (m.mouseLookY) tp.SetLocalEulerAngles({-m.y, tp.localEulerAngles().y, 0.0f});

    Vector3 wanted = positionPoint->transform().position();
    Vector3 lookAt = lookAtPoint->transform().position();
    // The camera is swept as a ball from the followed point out to where it wants to be: it
    // stops short of any wall in between, however thin, and never ends inside one.
    Vector3 start = tp.position();
    Vector3 toWanted = wanted - start;
    float length = toWanted.magnitude();
    Camera* camera = cameraObject.get();
    follow.rayCastHitValid = false;
    // Stays at the full length when nothing is hit, so a wanted position that is itself closer
    // than 1 also hides the target.
    float clearance = length;
    // With the wanted position on the ray start there is nothing between them to test.
    if (follow.rayCasting && length > kMinObstacleDistance) {
        Vector3 direction = toWanted / length;
        follow.ray = Ray(start, direction);
        RaycastHit hit;
        if (Probe(start, direction, length, hit)) {
            follow.rayCastHit = hit;
            follow.rayCastHitValid = true;
            const float reach = std::max(0.0f, hit.distance);
            clearance = reach;
            wanted = start + direction * reach;
            // Shifts the aim point by the same vector as the camera, which keeps the view
            // direction. With a length of 4 and a reach of 1.5, both move back by 2.5.
            lookAtPoint->transform().SetPosition(lookAt - direction * (length - reach));
            // The near plane is at most 0.01 and shrinks only when reach is under a hundredth of
            // the length: a ratio of 0.005 gives 0.005, and 0 gives 0.001.
            if (camera) camera->nearClipPlane = std::max(kMinNearClipPlane, std::min(0.01f, reach / length));
        }
    }
    ApplyCullingMask(follow.rayCasting && follow.target && clearance < kHideTargetDistance);

    Vector3 current = transform().position();
    if (follow.lerp) {
        // The average of three step times, which evens out single long frames. With all three at
        // 0.02 and a multiplier of 15, the camera covers about 0.3 of the gap.
        float t = (cameraData.deltaTime + time().smoothDeltaTime() + cameraData.myDelta) * 0.33333f;
        wanted.x = Mathf::Lerp(current.x, wanted.x, t * follow.lerpMultiplier.x);
        wanted.y = Mathf::Lerp(current.y, wanted.y, t * follow.lerpMultiplier.y);
        wanted.z = Mathf::Lerp(current.z, wanted.z, t * follow.lerpMultiplier.z);
        // Smoothing eases the camera out again, never back through the wall it was pulled from.
        if (follow.rayCastHitValid) {
            Vector3 out = wanted - start;
            if (out.magnitude() > clearance) wanted = start + out.normalized() * clearance;
        }
    }
    // Written on each step, so a change to follow.fov, such as the one in OpenAim, reaches the
    // camera here.
    if (camera) camera->fieldOfView = follow.fov;

    // The shake turns the view for this step only; nothing it does is kept, so the orbit never drifts.
    Quaternion shakeTurn = Quaternion::identity();
    if (cameraData.shake && cameraData.shakeIntensity > 0.0f) {
        Vector3 v = random().OnUnitSphere() * cameraData.shakeIntensity;
        // The intensity bounds this step's turn and then falls by 13.33 per second, so an
        // intensity of 2 dies out in about 0.15 seconds.
        cameraData.shakeIntensity = std::max(0.0f, cameraData.shakeIntensity - cameraData.deltaTime * kShakeDecayPerSecond);
        shakeTurn = Quaternion::Euler(v);
    }
    transform().SetPosition(wanted);

    Vector3 up = Vector3::up();
    if (follow.useTargetUp) {
        if (follow.lerp) {
            // Moves a fixed share per step, 1% by default, so a target that tips over suddenly
            // tilts the view gradually.
            follow.previousUp = Vector3::Lerp(follow.previousUp, tp.up(), follow.targetUpLerp);
            up = follow.previousUp;
        } else {
            up = tp.up();
        }
    }
    transform().LookAt(lookAtPoint->transform().position(), up);
    // Has to come after LookAt, which replaces the rotation. Multiplying on the right applies the
    // shake in the camera's own axes.
    if (shakeTurn != Quaternion::identity()) transform().SetRotation(transform().rotation() * shakeTurn);
}

}  // namespace rv
