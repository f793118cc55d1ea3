#pragma once
// The game camera's behaviour. In Follow it keeps the camera behind and around a target through
// three follow points (Target, LookAt, Position), orbits with look input, pulls in front of
// obstacles, smooths, shakes and looks at the aim point; the other states hold the camera still.
// Everything else steers it through CameraManager.
#include <cstdint>
#include <functional>
#include <string_view>

#include "camera/CameraData.h"
#include "camera/CameraMouseSettings.h"
#include "camera/CameraSettingsFollow.h"
#include "camera/CameraSettingsFree.h"
#include "camera/CameraSettingsMimic.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class Camera;
class SceneObject;

class CameraScript : public Component {
public:
    // A hit at the very start of the obstacle ray must not put the near plane at 0.
    static constexpr float kMinNearClipPlane = 0.001f;
    // Below this the wanted position sits on the ray start and there is no direction to test.
    static constexpr float kMinObstacleDistance = 1e-4f;
    static constexpr float kFarClipPlane = 2000.0f;
    static constexpr float kShakeDecayPerSecond = 13.33f;
    static constexpr int kScopeHiddenLayer = 10;
    static constexpr float kScopeFov = 30.0f;
    // The camera is a ball of this radius to walls: its near plane never reaches into one.
    static constexpr float kObstacleRadius = 0.3f;
    // Pulled in closer than this to the followed object, the camera stops drawing it rather than
    // fill the view with the back of its head.
    static constexpr float kHideTargetDistance = 1.0f;
    static constexpr const char* kHiddenWhenCloseLayer = "Ravozi";

    Ref<Camera> cameraObject;
    CameraData cameraData;
    CameraMouseSettings mouseSettings;
    CameraSettingsFollow follow;
    CameraSettingsMimic mimic;
    CameraSettingsFree free;
    Ref<SceneObject> audioObject;
    int currentLayer = -1;

    // The obstacle test: a sphere of `radius` swept from `origin` along the unit `direction`,
    // `length` long, against `layers`. Unset, it asks the world's physics (no physics: nothing is hit).
    std::function<bool(const Vector3& origin, float radius, const Vector3& direction, float length, uint32_t layers,
                       RaycastHit& hit)>
        obstacleProbe;
    // Look input by virtual axis name. Unset, it reads the world's input layer.
    std::function<float(std::string_view axis)> axisReader;

    void Initialize(const CameraData& aCameraData);
    void InitializeSettings();
    void InitializeFollow(bool reParse);
    void Reset();
    void OpenAim(bool aim);
    // The field of view the applied set asks for (restored when the scope closes).
    float setFieldOfView() const { return setFov_; }
    // Degrees this camera turns about the vertical for a horizontal look reading, 0 while look
    // input is off. The hero turns by the same amount so that he and the view never part.
    float HorizontalTurn(float aReading) const;

    void LateUpdate() override;
    // One camera step (what LateUpdate runs).
    void Step();

private:
    void FollowStep();
    void LookInput();
    float Axis(std::string_view name) const;
    bool Probe(const Vector3& origin, const Vector3& direction, float length, RaycastHit& hit);
    void ApplyCullingMask(bool aTargetHidden);
    SceneObject* FollowPoint(std::string_view pointName);
    void ResetFollow();

    float setFov_ = 60.0f;
    bool initialized_ = false;
    int baseCullingMask_ = -1;  // the mask before the close-up rule (the scope may change it)
    bool targetHidden_ = false;
};

}  // namespace rv
