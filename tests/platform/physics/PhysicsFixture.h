/*
 * Gives a test its own world with a physics system and a fixed step of 1/60 s, plus helpers that
 * return objects already placed in it. Fields may still be changed on what the helpers return,
 * before the next frame is run.
 */
#pragma once
// A world with physics and helpers to build simple scenes of boxes, spheres and bodies.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"
#include "support/FrameRunner.h"

namespace rv::test {

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        world.time().SetFixedDeltaTime(1.0f / 60.0f);
        physics = world.AddSystem<PhysicsWorld>();
    }

    SceneObject* Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0, bool trigger = false) {
        SceneObject* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        // Fields set after OnEnable take effect at the next sync.
        physics->SyncTransforms();
        return o;
    }
    // Centre at y = -0.5 and height 1 put the top surface at y = 0, so a unit box rests at y =
    // 0.5.
    SceneObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }
    Rigidbody* DynamicBox(const std::string& name, const Vector3& position, float mass = 1.0f) {
        SceneObject* o = Box(name, position, Vector3::one());
        auto* rb = o->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    // The frame length equals the fixed step, so n frames stand for n physics steps.
    void Frames(int n) { RunFrames(world, n, 1.0f / 60.0f); }

    World world;
    PhysicsWorld* physics = nullptr;
};

}  // namespace rv::test
