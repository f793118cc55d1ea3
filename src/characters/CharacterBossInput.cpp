/*
 * Plays a boss fight from markers placed in the level. Setup gathers the stage objects and checks
 * their names; each stage then supplies an ordered marker list and a health threshold. Update runs
 * a state machine: CheckDummy picks the current marker and walks to it or starts its action, and a
 * finished action calls Advance and then CheckDummy again. Falling to the threshold interrupts any
 * action and loads the next stage. Results leave as axes, jump and primaryFire, which Boss and the
 * motor consume, while progress lives in the boss's bossData.
 */
#include "characters/CharacterBossInput.h"

#include <cmath>

#include "characters/Boss.h"
#include "characters/CharacterLinks.h"
#include "characters/CharacterSpawners.h"
#include "characters/CharacterMotor.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(CharacterBossInput);

namespace {

// As the audio manager files its effects: Audio/SFX/<name>_SFX.wav.
constexpr const char* kTauntSound = "SFX/Characters/Enemies/EnemyTaunt_SFX";
constexpr float kFallbackTauntLength = 1.2f;

// Lists descendants depth first, each parent before its children, without the starting node.
// ReadStage depends on this order when it numbers markers.
void CollectDeep(Transform& node, std::vector<Transform*>& out) {
    for (Transform* c : node.children()) {
        out.push_back(c);
        CollectDeep(*c, out);
    }
}

}  // namespace

// Stages count from 1 here, while currentStage counts from 0. Mission 3, stage 1 gives
// "BossMission3/BossDummies/Stage1".
std::string CharacterBossInput::StagePath(int aMission, int n) {
    return Str("BossMission", aMission, "/BossDummies/Stage", n);
}

// Gives the action in a marker's name if it is marker k, otherwise an empty string. "Dummy2Jump"
// gives "Jump" for k = 2 and nothing for k = 1; "Dummy3AttackLeft" is shortened to "Attack". A
// bare "Dummy2" also gives an empty string, so it does not count as a marker.
std::string CharacterBossInput::ActionWord(const std::string& aName, int k) {
    std::string key = "Dummy" + std::to_string(k);
    size_t at = aName.find(key);
    if (at == std::string::npos) return "";
    size_t end = at + key.size();
    // "Dummy1" must not match inside "Dummy12".
    if (end < aName.size() && std::isdigit(static_cast<unsigned char>(aName[end]))) return "";
    std::string word = aName.substr(end);
    if (word.find("Attack") != std::string::npos) return "Attack";
    return word;
}

// Reads the health percentage behind the key: "StageSwitchHealth50" gives 50. The whole rest of
// the name must be a finite number, so "StageSwitchHealth50b" gives nothing.
std::optional<float> CharacterBossInput::ThresholdOf(const std::string& aName) {
    static const std::string key = "StageSwitchHealth";
    size_t at = aName.find(key);
    if (at == std::string::npos) return std::nullopt;
    std::string number = aName.substr(at + key.size());
    try {
        size_t used = 0;
        float v = std::stof(number, &used);
        if (used != number.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        // std::stof throws when there is no number or it is out of range; both count as no
        // threshold.
        return std::nullopt;
    }
}

// Must list the same words as SetState, which leaves the state unchanged for a word it does not
// know.
bool CharacterBossInput::IsKnownAction(const std::string& a) {
    return a == "Move" || a == "Jump" || a == "Attack" || a == "SpawnEnemies" || a == "Taunt" || a == "Wait" || a == "StageSwitch";
}

// Needs a live boss, since the reference is used unchecked; Update returns early without one.
CharacterBossData& CharacterBossInput::data() { return boss.get()->bossData; }

void CharacterBossInput::InitializeSpecific() {
    Boss* b = gameObject()->GetComponent<Boss>();
    boss = b;
    characterMotor = gameObject()->GetComponent<CharacterMotor>();
    targetData = HeroTargetData::From(transform().position());
    if (!b) return;
    CharacterBossData& d = b->bossData;

    d.stageList.clear();
    // Counting stops at the first gap, so Stage1, Stage2 and Stage4 give two stages. Each stage's
    // spawners are switched off until a marker asks for them.
    for (int n = 1;; ++n) {
        SceneObject* stage = world().Find(StagePath(GameData::mission, n));
        if (!stage) break;
        d.stageList.push_back(stage);
        if (CharacterSpawners* s = CharacterLinks::spawners) s->SwitchSpawners(*stage, false, 0.0f);
    }
    d.amountOfStages = static_cast<int32_t>(d.stageList.size());
    if (d.amountOfStages == 0) {
        Log::Error("CharacterBossInput", Str("No stages under ", StagePath(GameData::mission, 1), ": the boss stands still."));
        return;
    }
    for (int s = d.amountOfStages - 1; s >= 0; --s) ReadStage(s, true);  // checks every stage, ends on 0
    d.currentStage = 0;

    // A source already recorded as the taunt is kept, so no second one is added.
    if (AudioSource* old = gameObject()->GetComponent<AudioSource>(); old && d.tauntSound.get() == old) return;
    auto* taunt = gameObject()->AddComponent<AudioSource>();
    // Looping lets the timers in the TAUNT state decide when the sound stops.
    taunt->loop = true;
    if (auto clip = Loader::LoadAudio(world(), kTauntSound)) taunt->SetClip(clip);
    else Log::Warning("CharacterBossInput", Str("No taunt sound ", kTauntSound, ": the boss taunts silently."));
    d.tauntSound = taunt;
}

// Refills the marker list and threshold for a zero-based stage. The checks throw, so they run
// during setup and are skipped when a stage is loaded mid-fight. A stage object that is gone
// leaves the list empty, and Update then does nothing.
void CharacterBossInput::ReadStage(int aStage, bool aCheckContent) {
    CharacterBossData& d = data();
    d.dummyList.clear();
    d.switchStageHealth = 0.0f;
    SceneObject* stage = aStage < static_cast<int>(d.stageList.size()) ? d.stageList[aStage].get() : nullptr;
    if (!stage) return;
    std::vector<Transform*> nodes;
    CollectDeep(stage->transform(), nodes);
    bool threshold = false;
    int k = 1;
    for (Transform* t : nodes) {
        const std::string& name = t->gameObject()->name();
        if (auto v = ThresholdOf(name)) {
            d.switchStageHealth = *v;
            threshold = true;
            continue;
        }
        // One forward pass looks for marker k, so markers must appear in numeric order. With
        // Dummy1, Dummy3, Dummy2 in the tree, Dummy1 and Dummy2 are taken and Dummy3 is passed
        // over. Entry i of the list is therefore marker i + 1, which CheckDummy relies on.
        std::string word = ActionWord(name, k);
        if (word.empty()) continue;
        if (aCheckContent && !IsKnownAction(word))
            throw ContentError(StagePath(GameData::mission, aStage + 1), name, Str("unknown boss action \"", word, "\""));
        d.dummyList.push_back(t->gameObject());
        ++k;
    }
    d.amountOfDummys = static_cast<int32_t>(d.dummyList.size());
    if (!aCheckContent) return;
    std::string where = StagePath(GameData::mission, aStage + 1);
    if (d.dummyList.empty()) throw ContentError(where, "", "the stage has no marker named Dummy1...");
    if (!threshold) throw ContentError(where, "", "the stage has no StageSwitchHealth node");
}

bool CharacterBossInput::OnLastStage() {
    CharacterBossData& d = data();
    return d.currentStage + 1 >= d.amountOfStages;
}

void CharacterBossInput::Update() {
    Boss* b = boss.get();
    if (Data::pause || !b || !b->bossData.active) return;
    CharacterBossData& d = b->bossData;
    if (d.dummyList.empty()) return;
    targetData = HeroTargetData::From(transform().position());
    deltaTime = time().deltaTime();

    // On a scale of 100, like the markers' thresholds: 120 of 400 health gives 30.
    float percent = b->characterData.health / b->characterData.maxHealth * 100.0f;
    // The last stage has nowhere to go: checking it would restart its markers every frame.
    if (!OnLastStage() && percent <= d.switchStageHealth) {
        d.tauntTimer = 0.0f;
        d.dodged = false;
        primaryFire = false;
        d.attackTimer = 0.0f;
        // Set before the call, because CheckDummy inside StageSwitch chooses the next state and a
        // later assignment would overwrite it.
        state = States::STAGESWITCH;
        StageSwitch();
        return;
    }

    Vector3 p = transform().position();
    switch (state) {
        case States::IDLE:
            CheckDummy();
            break;
        case States::MOVE: {
            // Looked up again every frame, so a marker that moves is followed. If the marker is
            // gone this is the boss's own position, which counts as arrival.
            d.targetPosition = GroundPoint(d.targetDummy.get());
            if ((d.targetPosition - p).magnitude() <= 0.5f) {
                // Must come before the jump below is requested, since Reset clears it.
                Reset();
                if (action == "Move") {
                    Advance();
                } else if (action == "Jump") {
                    Advance();
                    jump = true;
                }
                // After an Advance this starts the next marker. For other actions the same marker
                // is now within reach, so an "Attack" marker that was walked to begins its attack
                // here.
                CheckDummy();
            } else {
                Face(d.targetPosition);
                Vector3 flat = d.targetPosition - p;
                flat.y = 0.0f;
                // Directly above or below the target the flat distance is small while the full one
                // is not; walking stops there instead of circling.
                verAxis = flat.magnitude() <= 0.5f ? 0.0f : (jump ? 0.01f : 1.0f);
                Jump();
            }
            break;
        }
        // Heads for dodgePosition and then resumes the previous state. The dodged flag stays set
        // so that CheckDummy can correct the marker index.
        case States::DODGE:
            d.dodged = true;
            Face(d.dodgePosition);
            verAxis = 1.0f;
            if ((d.dodgePosition - p).magnitude() <= 0.5f) {
                verAxis = 0.0f;
                state = previousState;
            } else {
                if (jump) verAxis = 0.01f;
                Jump();
            }
            break;
        case States::ATTACK:
            Face(targetData.position);
            d.attackTimer += deltaTime;
            if (d.attackTimer < kAttackSeconds) {
                // Boss::Update reads this and fires along GetBulletDirection.
                primaryFire = true;
                if (Animator* a = b->animator.get()) a->SetBool("Fire1", true);
            } else {
                primaryFire = false;
                d.attackTimer = 0.0f;
                Advance();
                CheckDummy();
            }
            break;
        // Lasts a single update: the script moves on without waiting for the spawned enemies.
        case States::SPAWNENEMIES:
            if (SceneObject* marker = d.targetDummy.get()) {
                if (CharacterSpawners* s = CharacterLinks::spawners) s->SwitchSpawners(*marker, true, 1000.0f);
                else CharacterLinks::ReportMissing("switchSpawners");
            }
            Advance();
            CheckDummy();
            break;
        // Reached when a marker itself asks for a switch.
        case States::STAGESWITCH:
            StageSwitch();
            break;
        case States::TAUNT: {
            float length = TauntLength();
            d.tauntSoundTimer += deltaTime;
            if (d.tauntSoundTimer > length) SwitchTaunt(false);
            // The pause shrinks as the clip grows: a 1.2 s clip stops after 1.2 s and starts again
            // after 1.2 + 3 / 1.2 = 3.7 s.
            if (d.tauntSoundTimer > length + 3.0f / length) {
                d.tauntSoundTimer = 0.0f;
                SwitchTaunt(true);
            }
            d.tauntTimer += deltaTime;
            if (d.tauntTimer > kTauntSeconds) {
                d.tauntTimer = 0.0f;
                SwitchTaunt(false);
                Advance();
                CheckDummy();
            }
            break;
        }
        case States::WAIT:
            Face(targetData.position);
            if (LineOfSight()) {
                Advance();
                CheckDummy();
            }
            break;
    }
}

// Moves the index without acting on it; CheckDummy must follow to start the new marker.
void CharacterBossInput::Advance() {
    CharacterBossData& d = data();
    d.currentDummy += 1;
    // Past the last marker the stage's script starts again from its first.
    if (d.currentDummy >= static_cast<int32_t>(d.dummyList.size())) d.currentDummy = 0;
}

void CharacterBossInput::StageSwitch() {
    Boss* b = boss.get();
    CharacterBossData& d = b->bossData;
    float percent = b->characterData.health / b->characterData.maxHealth * 100.0f;
    // Health is compared again because a "StageSwitch" marker can lead here early. In that case,
    // or on the last stage, the same stage restarts from its first marker.
    if (d.currentStage + 1 < d.amountOfStages && percent <= d.switchStageHealth) d.currentStage += 1;
    d.currentDummy = 0;
    ReadStage(d.currentStage, false);
    Log::Debug("BossAIInput", Str("Stage ", d.currentStage + 1, " of ", d.amountOfStages));
    CheckDummy();
}

void CharacterBossInput::CheckDummy() {
    CharacterBossData& d = data();
    if (d.dummyList.empty()) return;
    // After a dodge the script steps back one marker, unless the boss is still walking to the
    // current one.
    if (d.dodged && state != States::MOVE) d.currentDummy -= 1;
    int32_t n = static_cast<int32_t>(d.dummyList.size());
    // The remainder of a negative number is negative in C++, hence the added n: with four markers,
    // -1 becomes 3 and 4 becomes 0.
    d.currentDummy = ((d.currentDummy % n) + n) % n;
    SceneObject* marker = d.dummyList[d.currentDummy].get();
    if (!marker) return;
    d.targetDummy = marker;
    d.targetPosition = GroundPoint(marker);
    action = ActionWord(marker->name(), d.currentDummy + 1);
    // Beyond 1.5 m the boss walks first and keeps action for its arrival; MOVE then brings it to
    // within 0.5 m, so the next check passes.
    if ((d.targetPosition - transform().position()).magnitude() > 1.5f) {
        SetState("Move");
    } else if (d.dodged) {
        // Cleared before the recursive call, which therefore cannot come back to this branch.
        d.dodged = false;
        d.currentDummy += 1;
        CheckDummy();
    } else {
        SetState(action);
    }
}

// Turns an action word into a state and does its entry work. CheckDummy must have set targetDummy
// and targetPosition first, as spawning and the jump height use them.
void CharacterBossInput::SetState(const std::string& aState) {
    Log::Debug("BossAIInput", "SetState: " + aState);
    CharacterBossData& d = data();
    previousState = state;
    if (aState == "Attack") {
        d.amountOfHitsTaken = 0;
        state = States::ATTACK;
    } else if (aState == "SpawnEnemies") {
        if (SceneObject* marker = d.targetDummy.get()) {
            if (CharacterSpawners* s = CharacterLinks::spawners) s->SwitchSpawners(*marker, true, 1000.0f);
            else CharacterLinks::ReportMissing("switchSpawners");
        }
        state = States::SPAWNENEMIES;
    } else if (aState == "Taunt") {
        SwitchTaunt(true);
        state = States::TAUNT;
    } else if (aState == "Wait") {
        state = States::WAIT;
    } else if (aState == "Move" || aState == "Jump") {
        // A "Jump" marker within reach is walked onto like a "Move" one; the jump follows arrival.
        state = States::MOVE;
        // A target 2 m higher gives a height of 3; one 0.5 m higher gives 0.75, which is stored as
        // 0. Jump can still choose a height if something blocks the way.
        float h = (d.targetPosition.y - transform().position().y) * 1.5f;
        // Only an upward target asks for a jump; a lower one would give a negative height.
        if (CharacterMotor* m = characterMotor.get()) m->jumping.baseHeight = h > 1.0f ? h : 0.0f;
    } else if (aState == "StageSwitch") {
        state = States::STAGESWITCH;
    }
}

// Turns about the vertical axis alone. A point straight above or below has no flat direction, so
// the rotation is kept.
void CharacterBossInput::Face(const Vector3& aPoint) {
    Vector3 d = aPoint - transform().position();
    d.y = 0.0f;
    if (d.sqrMagnitude() < 1e-8f) return;
    transform().SetRotation(Quaternion::LookRotation(d.normalized(), Vector3::up()));
}

Vector3 CharacterBossInput::GroundPoint(SceneObject* aMarker) {
    if (!aMarker) return transform().position();
    Vector3 m = aMarker->transform().position();
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    // Starting 1 m above the marker still finds the floor when the marker is sunk slightly into
    // it.
    if (physics && physics->Raycast(m + Vector3(0, 1, 0), Vector3::down(), rayCastHit, 100.0f, layerMask)) return rayCastHit.point;
    Log::Debug("BossAIInput", "No hit");
    return m;
}

bool CharacterBossInput::LineOfSight() {
    SceneObject* hero = targetData.gameObject.get();
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!hero || !physics) return false;
    Vector3 p = transform().position();
    // The ray starts 1.7 m up but runs parallel to the line between the two positions, so it
    // passes 1.7 m above the hero's position.
    Vector3 dir = (targetData.position - p).normalized();
    RaycastHit hit;
    if (!physics->Raycast(p + Vector3(0, 1.7f, 0), dir, hit, 50.0f, GameLayers::kBossSightMask)) return false;
    SceneObject* o = hit.gameObject();
    // The first thing hit must be the hero or a child object such as a limb; anything else in the
    // mask blocks the view.
    return o && (o == hero || o->transform().IsChildOf(hero->transform()));
}

// Decides whether the jump wish stays, using rays for the ground, for an obstacle ahead and for
// one overhead. Callers set verAxis first, so a change made here affects it from the next frame.
void CharacterBossInput::Jump() {
    CharacterMotor* motor = characterMotor.get();
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!motor || !physics) return;
    CharacterBossData& d = data();
    Transform& t = transform();
    Vector3 p = t.position();
    // From 1 m up, a length of 1.05 allows a gap of 5 cm under the feet.
    bool grounded = physics->Raycast(p + t.up(), Vector3::down(), 1.05f, layerMask);
    motor->grounded = grounded;
    // Slow on the ground, below about 3.2 m/s, the pending jump is dropped for this frame.
    if (grounded && jump && motor->movement.velocity.sqrMagnitude() < 10.0f) {
        jump = false;
        return;
    }
    RaycastHit hit;
    bool blocked = physics->Raycast(p + t.forward() * 0.2f + Vector3(0, 1, 0), t.forward(), hit, 1.0f, layerMask);
    if (!blocked) blocked = physics->Raycast(p + t.forward() * 0.7f + t.up() * 0.5f, t.up(), hit, 1.5f, layerMask);
    if (!blocked) {
        // With a clear way the jump is kept just for a target at least 1 m higher.
        if (d.targetPosition.y < p.y + 1.0f) jump = false;
    } else {
        jump = true;
        if (!(motor->jumping.baseHeight > 1.0f)) {
            float h = (d.targetPosition.y - p.y) * 1.5f;
            // For a target at about the same level the obstacle sets the height: a box 1.2 m tall
            // gives 1.2 + 2 = 3.2, and one without a box collider gives 4. The negated comparison
            // also catches NaN.
            if (!(h > 1.0f)) {
                float visual = 2.0f;
                if (SceneObject* o = hit.gameObject())
                    if (auto* box = o->GetComponent<BoxCollider>()) visual = box->size.y * o->transform().lossyScale().y;
                h = visual + 2.0f;
            }
            motor->jumping.baseHeight = h;
        }
    }
    // No jump without a height worth jumping (a zero or negative one would make no sense).
    if (jump && !(motor->jumping.baseHeight > 1.0f)) jump = false;
}

// Play is skipped while the sound runs, so repeated calls do not restart it. Without a source the
// animation flag is left alone too.
void CharacterBossInput::SwitchTaunt(bool anOn) {
    AudioSource* s = data().tauntSound.get();
    if (!s) return;
    if (anOn && !s->isPlaying()) s->Play();
    if (!anOn) s->Stop();
    if (Boss* b = boss.get())
        if (Animator* a = b->animator.get()) a->SetBool("Taunt", anOn);
}

float CharacterBossInput::TauntLength() const {
    AudioSource* s = boss.get() ? boss.get()->bossData.tauntSound.get() : nullptr;
    float length = s && s->clip() ? s->clip()->length() : 0.0f;
    // Must be positive, because the taunt's pause divides by it.
    return length > 0.0f ? length : kFallbackTauntLength;
}

// Aims 1 m above the target's position, or straight ahead without a target.
Vector3 CharacterBossInput::GetBulletDirection(const Vector3& aPosition) {
    if (targetData.target) return ((targetData.position + Vector3(0, 1, 0)) - aPosition).normalized();
    return transform().forward();
}

// Clears the wishes but not state, action or timers, so MOVE can still test action afterwards.
void CharacterBossInput::Reset() {
    horAxis = verAxis = 0.0f;
    primaryFire = secondaryFire = use = jump = dive = false;
}

}  // namespace rv
