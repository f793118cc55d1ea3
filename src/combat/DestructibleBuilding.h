#pragma once
// A building that, once its health is gone, shakes, sinks into the ground in a cloud of dust and
// small explosions and takes everything standing on it with it.
#include <cstdint>

#include "combat/Destructible.h"
#include "platform/math/Bounds.h"

namespace rv {

class ParticleSystem;
class SceneObject;

class DestructibleBuilding : public Destructible {
public:
    // HIT_SHAKE and SHAKE are reachable only by setting `state`: no hit enters them.
    enum class State { INACTIVE = 0, ACTIVE = 1, HIT_SHAKE = 2, SHAKE = 3, HIT_DESTROY = 4, DESTROY = 5, DEAD = 6 };

    static constexpr float kShakeStart = 1.5f;
    static constexpr float kShakeFadePerSecond = 13.33f;
    static constexpr float kSinkSpeed = 7.5f;
    static constexpr float kDustMargin = 3.5f;
    static constexpr float kExplosionMargin = 2.5f;
    static constexpr int kExplosionEveryFrames = 5;
    static constexpr float kDustLifetime = 1.2f;

    State state = State::INACTIVE;
    Vector3 sourcePosition = Vector3::zero();
    float shakeIntensity = 0.0f;
    Vector3 shakeVector = Vector3::zero();
    float height = 0.0f;
    // Centre and size of the mesh in the building's own axes, at its scale.
    Bounds bounds;
    Ref<ParticleSystem> destructionEmitter;

    void InitializeSpecific() override;
    bool Damage(ProjectileData& aProjectileData, HitData& aHitData) override;
    // The building ends now: removed with everything on it, reported to the mission.
    void Kill() override;
    // A kill with a shot record starts the collapse, as a fatal hit does.
    void Kill(ProjectileData& aProjectileData, HitData& aHitData) override;
    void Update() override;
    // A building removed in the middle of its collapse takes its dust cloud with it.
    void OnDestroy() override;

    // How many small explosions have gone off while sinking.
    int explosionCount() const { return explosionCount_; }

private:
    void StartDestroy();
    void Sink();
    Vector3 RandomOutlinePoint();
    Vector3 RandomHorizontal();
    int sinkFrames_ = 0;
    int explosionCount_ = 0;
    Ref<SceneObject> dust_;
};

}  // namespace rv
