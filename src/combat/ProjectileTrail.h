#pragma once
// The smoke or tracer trail riding on a rocket, missile or shell: attached with emission off,
// switched on once the flight has begun, and left behind to fade when the flight ends.
#include <string>

namespace rv {

class SceneObject;

class ProjectileTrail {
public:
    ProjectileTrail() = delete;
    // The trail template at the object's origin, or null (logged) when it does not exist.
    static SceneObject* Attach(SceneObject& aProjectile, const std::string& aPath);
    // Particle systems and trail renderers below the trail.
    static void SetEmission(SceneObject* aTrail, bool aState);
    // Detaches it (under `aNewParent`, or the scene root), stops emitting and removes it later.
    static void Release(SceneObject* aTrail, SceneObject* aNewParent, float aSeconds);
};

}  // namespace rv
