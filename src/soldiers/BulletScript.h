#pragma once
// A soldier's bullet in flight: it casts ahead each frame, hurts the hero (scaled down by the battle
// level) or a soldier's hit box, pushes what it hit and then goes away.
#include <cstdint>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class BulletScript : public Component {
public:
    float speed = 120.0f;
    int layerMask = 0;
    float maxLifeTime = 3.0f;
    float damage = 10.0f;
    float bulletForce = 5.0f;
    float timeToDestroyAfterHitting = 0.05f;
    Ref<SceneObject> target;  // homing target
    float homingTrackingSpeed = 3.0f;
    float minDistToDetonate = 0.5f;
    std::string friendlyTag;
    int killType = 0;
    int bulletId = 0;
    int level = 1;
    bool canHurtHero = true;  // false for the hero's own side
    std::string poolKey;      // the template it came from when the registry reuses it

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void SetBulletId(int id) { bulletId = id; }
    void SetAsHoming(SceneObject* aTarget) { target = Ref<SceneObject>(aTarget); }
    void SetDistToDetonate(float d) { minDistToDetonate = d; }
    // A soldier bullet's damage to the hero at a battle level: /5 below 3, /3 for 3-5, /2 for 6-9.
    static float HeroDamageAtLevel(float damage, int level);
    // One step of flight; true once it struck something.
    bool Fly(float dt);
    bool struck() const { return struck_; }

private:
    void ApplyHit(const RaycastHit& hit);
    // Gone after `delay`: back to the registry's pool, or destroyed.
    void Finish(float delay);
    float life_ = 0.0f;
    bool struck_ = false;
    bool pushPending_ = false;
    RaycastHit hit_;
};

}  // namespace rv
