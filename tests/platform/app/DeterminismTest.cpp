/*
 * Runs a random crowd of objects for 300 frames and turns the result into text, so that two whole
 * runs can be compared with one string check. Motion, spawning and destruction all draw from the
 * world's random source, so one extra or reordered draw changes what follows.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/scene/World.h"
#include "support/FrameRunner.h"

namespace rv {
namespace {

// Wanders, spawns and destroys by the random source, so any hidden nondeterminism shows.
struct Wanderer : Component {
    Vector3 velocity;
    void Start() override { velocity = random().OnUnitSphere() * random().Range(1.0f, 3.0f); }
    void Update() override {
        transform().Translate(velocity * time().deltaTime(), Space::World);
        if (random().Value() < 0.02f) velocity = random().OnUnitSphere() * random().Range(1.0f, 3.0f);
        if (random().Range(0, 200) == 0) world().Destroy(gameObject());
        if (random().Range(0, 150) == 0)
            world().CreateObject("W")->AddComponent<Wanderer>()->transform().SetPosition(transform().position());
    }
};

std::string RunAndDescribe(uint64_t seed) {
    World world(seed);
    for (int i = 0; i < 20; ++i) world.CreateObject("W")->AddComponent<Wanderer>();
    test::RunFrames(world, 300);
    std::ostringstream out;
    out << world.objectCount();
    // Objects are written in root order, so a change of order shows as well as a change of
    // position.
    for (SceneObject* o : world.RootObjects()) {
        Vector3 p = o->transform().position();
        out << ";" << p.x << "," << p.y << "," << p.z;
    }
    return out.str();
}

TEST(Determinism, SameSeedSameWorld) {
    std::string a = RunAndDescribe(42), b = RunAndDescribe(42), c = RunAndDescribe(43);
    EXPECT_EQ(a, b);
    // Guards against a description that would come out equal whatever the seed.
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace rv
