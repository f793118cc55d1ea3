#pragma once
// A world with physics and a character built as the game builds its walkers: capsule centre
// (0, 1.01, 0), radius 0.25, height 1.85, instant acceleration, speed 10, gravity 80, fall speed
// 40, jump height 8, no extra height, no sliding, motor run per frame.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterMotor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "support/FrameRunner.h"

namespace rv::test {

// Moves its object by a constant velocity every physics step.
class ConstantMover : public Component {
public:
    Vector3 velocity;
    void FixedUpdate() override { transform().SetPosition(transform().position() + velocity * time().deltaTime()); }
};

class MotorFixture : public ::testing::Test {
protected:
    MotorFixture() {
        world.time().SetFixedDeltaTime(kStep);
        physics = world.AddSystem<PhysicsWorld>();
    }
    static constexpr float kStep = 0.01f;

    SceneObject* Box(const std::string& name, const Vector3& position, const Vector3& size) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>()->size = size;
        physics->SyncTransforms();
        return o;
    }
    CharacterMotor* Walker(const Vector3& feet) {
        SceneObject* o = world.CreateObject("Walker");
        o->transform().SetPosition(feet);
        auto* cc = o->AddComponent<CharacterController>();
        cc->center = {0, 1.01f, 0};
        cc->slopeLimit = 90.0f;
        cc->radius = 0.25f;
        cc->height = 1.85f;
        physics->SyncTransforms();
        auto* m = o->AddComponent<CharacterMotor>();
        m->movement.maxGroundAcceleration = m->movement.maxAirAcceleration = 1000000.0f;
        m->movement.maxForwardSpeed = m->movement.maxSidewaysSpeed = m->movement.maxBackwardsSpeed = 10.0f;
        m->movement.gravity = 80.0f;
        m->movement.maxFallSpeed = 40.0f;
        m->jumping.baseHeight = 8.0f;
        m->jumping.extraHeight = 0.0f;
        m->sliding.enabled = false;
        m->useFixedUpdate = false;
        return m;
    }
    void Frames(int n) { RunFrames(world, n, kStep); }
    // Runs until the motor is grounded; returns the frames it took (-1 if never).
    int FramesUntilGrounded(CharacterMotor* m, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (m->IsGrounded()) return i;
        }
        return -1;
    }

    World world;
    PhysicsWorld* physics = nullptr;
};

}  // namespace rv::test
