#pragma once
// A boss's AI: walks the fight script laid out in the level, marker by marker within a stage
// (move or jump there, attack, call reinforcements, taunt, wait for a clear shot), and moves on
// to the next stage's markers as its health falls below each stage's threshold.
#include <optional>
#include <string>
#include <vector>

#include "characters/CharacterBossData.h"
#include "characters/CharacterInputController.h"
#include "core/GameLayers.h"
#include "characters/HeroTargetData.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace rv {

class Boss;
class CharacterMotor;
class World;

class CharacterBossInput : public CharacterInputController {
public:
    enum class States { IDLE = 0, MOVE = 1, DODGE = 2, ATTACK = 3, SPAWNENEMIES = 4, STAGESWITCH = 5, TAUNT = 6, WAIT = 7 };

    static constexpr float kAttackSeconds = 5.0f;
    static constexpr float kTauntSeconds = 5.0f;

    Ref<Boss> boss;
    HeroTargetData targetData;
    Ref<CharacterMotor> characterMotor;
    States state = States::IDLE;
    States previousState = States::IDLE;
    Ray ray;
    RaycastHit rayCastHit;
    uint32_t layerMask = GameLayers::kGroundMask;
    float deltaTime = 0.0f;
    // The action word of the marker being walked to or acted on.
    std::string action;

    // Throws ContentError for a stage without markers, without its "StageSwitchHealth" node, or
    // with a marker whose action word is unknown.
    void InitializeSpecific() override;
    void Update() override;
    Vector3 GetBulletDirection(const Vector3& aPosition) override;
    void Reset() override;

    void SetState(const std::string& aState);
    void CheckDummy();
    void StageSwitch();
    // The path of stage `n` (1-based) of a boss mission: "BossMission3/BossDummies/Stage2".
    static std::string StagePath(int aMission, int n);
    // The action of a marker named `aName` holding "Dummy" + `k`: the word after the number;
    // any word containing "Attack" is "Attack". "" when the name holds no such marker.
    static std::string ActionWord(const std::string& aName, int k);
    // The threshold a "StageSwitchHealth<number>" node names; nothing for other names.
    static std::optional<float> ThresholdOf(const std::string& aName);
    static bool IsKnownAction(const std::string& anAction);

private:
    CharacterBossData& data();
    void ReadStage(int aStage, bool aCheckContent);
    void Advance();
    void Face(const Vector3& aPoint);
    Vector3 GroundPoint(SceneObject* aMarker);
    bool LineOfSight();
    void Jump();
    void SwitchTaunt(bool anOn);
    float TauntLength() const;
    bool OnLastStage();
};

}  // namespace rv
