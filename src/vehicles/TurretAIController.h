#pragma once
// An enemy gun emplacement: turns on the hero within range and fires its two guns by turns, a
// burst of pairs, then rests with its turret turned home.
#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "vehicles/GunnerAIController.h"

namespace rv {

class SceneObject;
class Turret;

enum class TurretAIState { INACTIVE = 0, IDLE = 1, AIM = 2, FIRE = 3, COOLDOWN = 4 };

class TurretAIController : public GunnerAIController<TurretAIState> {
public:
    Ref<Turret> turret;
    int32_t currentBarrel = -1;
    int32_t cooldown = 0;
    float cooldownTimer = 0.0f;

    TurretAIController() : TurretAIController(3, 1.0f) {}

    void Initialize() override;

protected:
    // An emplacement's guns bear at any distance.
    TurretAIController(int32_t aBurstPairs, float aRestSeconds)
        : GunnerAIController(0.0f), cooldown(aBurstPairs), cooldownTimer(aRestSeconds), burstPairs_(aBurstPairs), restSeconds_(aRestSeconds) {}
    // Where the guns point: a man's chest, a little above where he stands.
    virtual Vector3 GunTarget() const { return targetData.position + Vector3(0.0f, 1.0f, 0.0f); }
    virtual void Shoot(SceneObject* aFlash);

    GunData* LiveGun() override;
    void Aim() override;
    void Act() override;

private:
    int32_t burstPairs_;
    float restSeconds_;
};

}  // namespace rv
