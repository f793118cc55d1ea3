#pragma once
// CPU particles: a rate per second and timed bursts, lifetime, speed, size and colour over life,
// gravity, looping; play, stop, emit N, alive and count queries. Drawn as camera-facing quads.
// Every random choice comes from the system's own seeded source, so a burst replays exactly.
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/DrawItem.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position;  // world space (or local, see simulationSpace)
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };

    float duration = 5.0f;  // one cycle; bursts are timed within it
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startLifetimeMax = 0.0f;  // > startLifetime: random between the two
    float startSpeed = 5.0f;
    float startSpeedMax = 0.0f;
    float startSize = 1.0f;
    float startSizeMax = 0.0f;
    float endSizeScale = 1.0f;  // size at the end of life, relative to the start size
    Color startColor = Color::white();
    Color endColor = Color::white();  // colour (and alpha) at the end of life
    float gravityModifier = 0.0f;     // times 9.81 m/s2 downwards
    float drag = 0.0f;                // fraction of speed lost per second
    float emissionRate = 10.0f;       // particles per second while playing
    std::vector<float> burstTimes;    // seconds into the cycle
    std::vector<int> burstCounts;     // particles per burst (same length as burstTimes)
    int maxParticles = 1000;
    std::string shape = "Cone";       // "Cone" (along +Z), "Sphere", "Hemisphere" (+Y), "Point"
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;         // cone half-angle in degrees
    std::string simulationSpace = "World";  // "World" or "Local"
    std::string texture = "generated:particle";
    std::string blend = "Alpha";      // "Alpha" or "Additive"
    int seed = 0;                     // 0: drawn from the world's random source at Awake

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void Update() override;

    void Play();
    // Stops emitting; particles already out live on unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now (even when stopped), capped by maxParticles.
    void Emit(int count);
    // Restarts and advances the system by `seconds` in steps of `step` (frozen effects, tests); with
    // a non-zero seed the same call always gives the same particles.
    void Simulate(float seconds, float step = 1.0f / 60.0f);
    // Advances by one step of `dt` seconds.
    void Step(float dt);

    bool isPlaying() const { return playing_; }
    // Playing, or still has living particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float cycleTime() const { return cycleTime_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Camera-facing quads of the living particles, oldest first.
    // At most `limit` particles (the oldest first) when a frame's particle budget runs short.
    void BuildGeometry(const Vector3& cameraRight, const Vector3& cameraUp, DynamicBatch& out,
                       size_t limit = static_cast<size_t>(-1)) const;
    Color ColorAt(float lifeFraction) const { return Color::Lerp(startColor, endColor, lifeFraction); }
    bool localSpace() const { return simulationSpace == "Local"; }

private:
    void EmitOne();
    float RandomBetween(float lo, float hi);
    Random random_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool seeded_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    size_t nextBurst_ = 0;
};

}  // namespace rv
