#pragma once
// Helpers over an object and everything below it: layers, detaching, particle systems, sound
// sources, and whether the object is on screen.
#include <vector>

namespace rv {

class SceneObject;

class ObjectExtensions {
public:
    ObjectExtensions() = delete;
    static void SetLayerRecursively(SceneObject& object, int theLayer);
    // Detaches every descendant (only those with a mesh renderer when `onlyMeshes`) to the scene
    // root, keeping their world placement, and returns them.
    static std::vector<SceneObject*> UnparentChildren(SceneObject& object, bool onlyMeshes = false);
    // Emission on plays each particle system below; off stops emitting and lets particles live on.
    static void SetEmissionInChildren(SceneObject& object, bool aState);
    static void EmitInChildren(SceneObject& object, int anAmount);
    static void PlayInChildren(SceneObject& object);
    static void StopInChildren(SceneObject& object);
    static void SetAudioSourcesInChildren(SceneObject& object, bool aState);
    // An active camera exists and the object's position is in front of it and inside its view.
    static bool IsInView(SceneObject& object);
};

}  // namespace rv
