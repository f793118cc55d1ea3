#pragma once
// A sky camera that copies the game camera's view (viewport, rotation, field of view) from a
// fixed point above the sky scene's origin, so the far sky set turns with the player's view.
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class Camera;

class SkyboxCameraScript : public Component {
public:
    float verticalOffset = 0.0f;
    Ref<Camera> skyboxCamera;
    Ref<Camera> parentCamera;

    static void DescribeFields(FieldTable& f) { f.Add("verticalOffset", &SkyboxCameraScript::verticalOffset); }
    void Awake() override;
    void LateUpdate() override;
    // Copies the game camera's view now (the game camera calls it right after it moves).
    void Sync();

private:
    void TakeActiveCamera();
};

}  // namespace rv
