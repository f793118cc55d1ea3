/*
 * Gives a sky camera the game camera's viewport, rotation and field of view. Sync just assigns
 * values, so running it again in the same frame gives the same picture.
 */
#include "camera/SkyboxCameraScript.h"

#include "camera/CameraManager.h"
#include "camera/CameraScript.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

RV_COMPONENT_KIND(SkyboxCameraScript);

void SkyboxCameraScript::Awake() {
    skyboxCamera = Ref<Camera>(gameObject()->GetComponent<Camera>());
    if (!skyboxCamera) Log::Error("SkyboxCameraScript", Str(gameObject()->name(), ": no Camera component to steer"));
    TakeActiveCamera();
    CameraManager::RegisterSkyboxCamera(this);
}

void SkyboxCameraScript::TakeActiveCamera() {
    CameraScript* script = CameraManager::activeCameraScript.get();
    // Without an active camera the handle is left empty, which makes Sync ask again on its next
    // call.
    parentCamera = script ? script->cameraObject : Ref<Camera>();
}

void SkyboxCameraScript::LateUpdate() { Sync(); }

void SkyboxCameraScript::Sync() {
    if (!parentCamera) TakeActiveCamera();
    Camera* parent = parentCamera.get();
    Camera* sky = skyboxCamera.get();
    if (!parent || !sky) return;
    sky->rectX = parent->rectX;
    sky->rectY = parent->rectY;
    sky->rectWidth = parent->rectWidth;
    sky->rectHeight = parent->rectHeight;
    transform().SetRotation(parent->transform().rotation());
    // The parent's position is deliberately not copied: the sky camera stays at x 0 and z 0, so
    // travelling never brings the sky closer.
    transform().SetPosition({0.0f, verticalOffset, 0.0f});
    sky->fieldOfView = parent->fieldOfView;
}

}  // namespace rv
