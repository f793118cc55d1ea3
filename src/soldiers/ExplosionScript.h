#pragma once
// The blast of a soldier's grenade: everything in its radius that a clear line reaches takes the
// same damage (the hero directly, soldiers through their hit boxes) and is thrown about.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class Rigidbody;

class ExplosionScript : public Component {
public:
    float explosionRadius = 5.0f;
    float explosionPower = 10.0f;
    float upwardsPower = 10.0f;
    float damage = 200.0f;
    int layerMask = 0;   // what blocks the blast
    float explosionTime = 5.0f;
    bool scaleDamageByDistance = true;
    bool shouldDoSingleHitboxDamage = false;
    int targetId = 0;

    static void DescribeFields(FieldTable& f);
    void Start() override;
    void Update() override;
    void Detonate();

private:
    bool detonated_ = false;
    bool pushed_ = false;
    std::vector<Ref<Rigidbody>> bodies_;
};

}  // namespace rv
