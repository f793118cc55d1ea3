/*
 * Simulates particles on the CPU and turns them into camera-facing quads. Awake puts the bursts in
 * order and seeds the random source; Update then calls Step, which first ages and moves living
 * particles and afterwards emits new ones from bursts and from the steady rate. Each birth goes
 * through EmitOne, which enforces the cap. BuildGeometry only reads the result. The particle list
 * stays in birth order throughout, and the random draws follow a fixed sequence, so reordering
 * them changes what a given seed produces.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(ParticleSystem);

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::DescribeFields(FieldTable& f) {
    f.Add("duration", &ParticleSystem::duration)
        .Add("looping", &ParticleSystem::looping)
        .Add("playOnAwake", &ParticleSystem::playOnAwake)
        .Add("startLifetime", &ParticleSystem::startLifetime)
        .Add("startLifetimeMax", &ParticleSystem::startLifetimeMax)
        .Add("startSpeed", &ParticleSystem::startSpeed)
        .Add("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Add("startSize", &ParticleSystem::startSize)
        .Add("startSizeMax", &ParticleSystem::startSizeMax)
        .Add("endSizeScale", &ParticleSystem::endSizeScale)
        .Add("startColor", &ParticleSystem::startColor)
        .Add("endColor", &ParticleSystem::endColor)
        .Add("gravityModifier", &ParticleSystem::gravityModifier)
        .Add("drag", &ParticleSystem::drag)
        .Add("emissionRate", &ParticleSystem::emissionRate)
        .Add("burstTimes", &ParticleSystem::burstTimes)
        .Add("burstCounts", &ParticleSystem::burstCounts)
        .Add("maxParticles", &ParticleSystem::maxParticles)
        .Add("shape", &ParticleSystem::shape)
        .Add("shapeRadius", &ParticleSystem::shapeRadius)
        .Add("shapeAngle", &ParticleSystem::shapeAngle)
        .Add("simulationSpace", &ParticleSystem::simulationSpace)
        .Add("texture", &ParticleSystem::texture)
        .Add("blend", &ParticleSystem::blend)
        .Add("seed", &ParticleSystem::seed);
}

void ParticleSystem::Awake() {
    const std::string& who = gameObject()->name();
    if (burstTimes.size() != burstCounts.size()) {
        Log::Error("ParticleSystem", Str(who, ": ", burstTimes.size(), " burst times but ", burstCounts.size(),
                                         " burst counts; the extra entries are ignored"));
        // Both lists are cut to the shorter length before sorting, because the sort below uses one
        // set of indices for both.
        size_t n = std::min(burstTimes.size(), burstCounts.size());
        burstTimes.resize(n);
        burstCounts.resize(n);
    }
    // Only reported, not corrected: EmitOne treats an unknown shape as a cone, and localSpace()
    // treats an unknown space as world.
    if (shape != "Cone" && shape != "Sphere" && shape != "Hemisphere" && shape != "Point")
        Log::Error("ParticleSystem", Str(who, ": unknown shape \"", shape, "\" (use Cone, Sphere, Hemisphere or Point)"));
    if (simulationSpace != "World" && simulationSpace != "Local")
        Log::Error("ParticleSystem", Str(who, ": unknown simulationSpace \"", simulationSpace, "\" (use World or Local)"));
    if (blend != "Alpha" && blend != "Additive")
        Log::Error("ParticleSystem", Str(who, ": unknown blend \"", blend, "\" (use Alpha or Additive)"));
    // Bursts fire in time order whatever order the content lists them in.
    std::vector<size_t> order(burstTimes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts indices so that times and counts stay paired: times {2, 0.5} with counts {10, 30}
    // become {0.5, 2} and {30, 10}. Step walks the list with a single cursor and would hold back
    // an early burst listed after a late one. Equal times keep their listed order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return burstTimes[a] < burstTimes[b]; });
    std::vector<float> times;
    std::vector<int> counts;
    for (size_t i : order) {
        times.push_back(burstTimes[i]);
        counts.push_back(burstCounts[i]);
    }
    burstTimes = std::move(times);
    burstCounts = std::move(counts);
    // If Simulate ran earlier the source is already seeded and keeps its sequence. The world's
    // random source is drawn from only when `seed` is 0.
    if (!seeded_) {
        random_.Seed(seed != 0 ? static_cast<uint64_t>(seed) : static_cast<uint64_t>(world().random().Range(1, 1 << 30)));
        seeded_ = true;
    }
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!IsAlive()) return;
    Step(time().deltaTime());
}

// Does nothing while already playing. Otherwise the cycle restarts, but particles still out are
// kept and the random source is not reseeded.
void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

// With seed 0 and a source already seeded, the random sequence carries on, so repeated calls
// differ.
void ParticleSystem::Simulate(float seconds, float step) {
    if (!seeded_) {
        random_.Seed(seed != 0 ? static_cast<uint64_t>(seed) : 1u);
        seeded_ = true;
    } else if (seed != 0) {
        random_.Seed(static_cast<uint64_t>(seed));
    }
    particles_.clear();
    // Play ignores a system that is already playing, so the flag is dropped first to force a
    // restart.
    playing_ = false;
    Play();
    if (step <= 0.0f) step = 1.0f / 60.0f;
    float done = 0.0f;
    // The small tolerance prevents an extra sliver of a step when rounding leaves `done` just
    // short of `seconds`.
    while (done + 1e-6f < seconds) {
        // The last step is shortened to land on the requested time: 0.25 s in steps of 0.1 runs
        // 0.1, 0.1 and 0.05.
        float dt = std::min(step, seconds - done);
        Step(dt);
        done += dt;
    }
}

float ParticleSystem::RandomBetween(float lo, float hi) {
    // A maximum left at its default of 0 therefore means a fixed value. No random number is drawn
    // in that case, so setting a maximum also shifts the later draws for the same seed.
    if (hi <= lo) return lo;
    return random_.Range(lo, hi);
}

void ParticleSystem::EmitOne() {
    // A full system drops the new particle before any random number is used.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    Vector3 dir, offset;
    if (shape == "Sphere" || shape == "Hemisphere") {
        dir = random_.OnUnitSphere();
        // Folds the lower half of the sphere onto the upper one.
        if (shape == "Hemisphere") dir.y = std::fabs(dir.y);
        offset = dir * (shapeRadius * random_.Value());
    } else if (shape == "Point") {
        dir = random_.OnUnitSphere();
    } else {
        float x = 0, y = 0;
        random_.InsideUnitCircle(x, y);
        // The clamp keeps the tangent finite, as it grows without bound towards 90 degrees.
        float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        // The same disc point sets both direction and start position, so the cone widens evenly:
        // the centre flies straight along +Z, while a rim point (1, 0) at 25 degrees heads along
        // (0.466, 0, 1).
        dir = Vector3{x * spread, y * spread, 1.0f}.normalized();
        offset = Vector3{x, y, 0.0f} * shapeRadius;
    }
    float speed = RandomBetween(startSpeed, startSpeedMax);
    if (localSpace()) {
        p.position = offset;
        p.velocity = dir * speed;
    } else {
        const Transform& t = transform();
        // World-space particles are placed once at birth and do not follow the object when it
        // moves later.
        p.position = t.TransformPoint(offset);
        p.velocity = t.TransformDirection(dir) * speed;
    }
    // The lower limit keeps BuildGeometry's division by lifetime valid.
    p.lifetime = std::max(1e-3f, RandomBetween(startLifetime, startLifetimeMax));
    p.size = RandomBetween(startSize, startSizeMax);
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;
    // Age and move what is out first, so particles born this step start at age 0.
    Vector3 gravity = Vector3::down() * (kGravity * gravityModifier * dt);
    // Local particles are stored in the object's axes, so world down has to be turned into them.
    if (localSpace()) gravity = transform().InverseTransformDirection(gravity);
    // Drag of 2 over 0.1 s keeps 0.8 of the speed. Without the floor at zero, strong drag or a
    // long step would reverse the motion.
    float keep = std::max(0.0f, 1.0f - drag * dt);
    size_t alive = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + gravity) * keep;
        p.position += p.velocity * dt;
        // Survivors are moved forward in place. `alive` never passes the particle being read, so
        // nothing unread is overwritten, and birth order is preserved.
        particles_[alive++] = p;
    }
    particles_.resize(alive);

    // A stopped system still ages and moves its particles above; it just emits nothing more.
    if (!playing_) return;
    cycleTime_ += dt;
    // Each pass handles one cycle. With duration 1, a step from 0.9 to 1.2 fires the rest of the
    // old cycle, wraps to 0.2 and then fires the new cycle's bursts up to 0.2.
    for (;;) {
        while (nextBurst_ < burstTimes.size() && nextBurst_ < burstCounts.size() && burstTimes[nextBurst_] <= cycleTime_) {
            Emit(burstCounts[nextBurst_]);
            ++nextBurst_;
        }
        // A duration of zero or less means a cycle without end; wrapping by it would never leave
        // this loop.
        if (cycleTime_ < duration || duration <= 0.0f) break;
        if (!looping) {
            // Bursts due in the final step have already fired, but the steady rate below is
            // skipped for it.
            playing_ = false;
            break;
        }
        cycleTime_ -= duration;
        nextBurst_ = 0;
    }
    if (playing_) {
        // Fractions of a particle carry over between steps: a rate of 10 at 60 steps per second
        // adds about 0.167 each time, so one particle appears roughly every sixth step.
        emitDebt_ += std::max(0.0f, emissionRate) * dt;
        while (emitDebt_ >= 1.0f) {
            EmitOne();
            // Paid off even when the cap refused the particle, so no backlog bursts out once there
            // is room.
            emitDebt_ -= 1.0f;
        }
    }
}

void ParticleSystem::BuildGeometry(const Vector3& cameraRight, const Vector3& cameraUp, DynamicBatch& out,
                                   size_t limit) const {
    const bool local = localSpace();
    const Matrix4x4& toWorld = transform().localToWorldMatrix();
    const size_t count = std::min(limit, particles_.size());
    out.vertices.reserve(out.vertices.size() + count * 4);
    out.indices.reserve(out.indices.size() + count * 6);
    for (size_t i = 0; i < count; ++i) {
        const Particle& p = particles_[i];
        // Stays below 1, since Step removes a particle once its age reaches its lifetime.
        float life = p.age / p.lifetime;
        // Half the side length: size 1 with endSizeScale 3 at mid-life gives 0.5 * 2 = 1.
        float half = 0.5f * p.size * Mathf::LerpUnclamped(1.0f, endSizeScale, life);
        Color c = ColorAt(life);
        // Only the centre is transformed, so the object's scale moves local particles apart
        // without enlarging their quads.
        Vector3 centre = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        Vector3 r = cameraRight * half, u = cameraUp * half;
        // Indices start from what the batch already holds, so geometry can be appended to a batch
        // in use.
        uint32_t base = static_cast<uint32_t>(out.vertices.size());
        out.vertices.push_back({centre - r + u, {0, 1}, c});
        out.vertices.push_back({centre + r + u, {1, 1}, c});
        out.vertices.push_back({centre + r - u, {1, 0}, c});
        out.vertices.push_back({centre - r - u, {0, 0}, c});
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace rv
