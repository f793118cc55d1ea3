#pragma once
// An enemy soldier's AI: walks from the spawner to its post, waits, closes in on the hero within
// its home radius and shoots within its attack radius. At a ledge it shoots from three times as
// far instead of walking off.
#include "characters/CharacterEnemyData.h"
#include "characters/CharacterInputController.h"
#include "characters/HeroTargetData.h"

namespace rv {

class Enemy;

class CharacterEnemyInput : public CharacterInputController {
public:
    enum class States { SPAWN = 0, IDLE = 1, SPAWNHOME = 2, HOME = 3, ATTACK = 4 };

    Ref<Enemy> enemy;
    States state = States::SPAWN;
    CharacterEnemyData AIData;
    HeroTargetData targetData;
    Vector3 sourceLocation = Vector3::zero();
    Vector3 targetLocation = Vector3::zero();
    float speed = 0.0f;
    float targetLocationTimer = 0.0f;

    // A type missing from "CharactersAIData" throws EntryError (the enemy is not set up).
    void InitializeSpecific() override;
    void Update() override;
    Vector3 GetBulletDirection(const Vector3& aPosition) override;
    void Reset() override;

    // Whether there is ground one unit ahead of `from`; without it the attack radius triples.
    bool CheckFutureVerticalOffset(const Vector3& from);
    // The walk-to point cut short before an obstacle `aHitDistance` along `aDirection`.
    static Vector3 ShortenedTarget(const Vector3& aFrom, const Vector3& aDirection, float aHitDistance);

private:
    void Face(const Vector3& aPoint);
};

}  // namespace rv
