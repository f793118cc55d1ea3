#pragma once
// The controller of one battle scene: builds the hero at a spawn point, sends the enemy waves
// (their number, size and extra health grow with the stored level of the mode), counts kills,
// runs the clock, and at the end shows the end panel, pays 200 cash per dead enemy and raises the
// mode's level after a win. It exists exactly while a battle runs.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Sequence.h"
#include "soldiers/SoldierBattleLink.h"

namespace rv {

class FieldTable;
class Random;
class SceneObject;

class GameControllerCopy : public Component, public SoldierBattleLink {
public:
    enum class GameStatu { NONE = 0, PENDING = 1, INGAME = 2, FAILD = 3, SUCCESS = 4, PAUSED = 5, INIT = 6 };

    static constexpr int32_t kRewardPerEnemy = 200;
    static constexpr float kFirstWaveDelay = 10.0f;
    static constexpr float kFinishDelay = 1.0f;
    static constexpr float kPlayFixedStep = 0.02f;
    static constexpr int kRateUsEvery = 3;

    static inline Ref<GameControllerCopy> instance;

    // --- set up in the scene ------------------------------------------------------------------
    bool isZombieMode = false;
    Ref<SceneObject> playerAssitObject;   // optional
    Ref<SceneObject> playerAssitObject2;  // optional
    std::vector<std::string> enemiesObjects;  // enemy soldier templates
    Ref<SceneObject> enemiesSpwanPosition;    // its children are the enemy spawn points
    Ref<SceneObject> playerSpawnPosition;     // its children are the hero's spawn points
    int32_t totalGameTime = 90;
    Ref<SceneObject> rt_Finish;
    std::string ac_Success;
    std::string ac_Failed;

    // --- the running battle -------------------------------------------------------------------
    int32_t killEnemyNum = 0;
    int32_t headShotNum = 0;
    bool isFail = false;
    int32_t timeLeft = 0;
    int32_t level = 0;
    int32_t enemiesCount = 0;
    int32_t enemyDeathCounter = 0;
    int32_t enemyGenerated = 0;
    int32_t alreadySpawnEnemyCount = 0;
    int32_t livePeople = 0;
    int32_t eachPerEnemy = 3;
    float enemyHealth = 10.0f;
    std::vector<int32_t> unusedT;  // per enemy spawn point, in list order: enemies it produced
    int32_t reward = 0;
    float gameTimeTicket = 0.0f;

    static void DescribeFields(FieldTable& f);

    // --- the level's rules ------------------------------------------------------------------------
    static int32_t EnemiesCount(int32_t aLevel, int32_t aStartCount, int32_t aMaxCount);
    static int32_t EachPerEnemy(int32_t aLevel);
    // 0 at level 1 and below, one more per level, at most 20.
    static float EnemyHealth(int32_t aLevel);
    // Picks a point for each of `anAmount` enemies: the least used points first, starting from a
    // random one; raises the counts. Empty when there are no points.
    static std::vector<int> ChooseSpawnPoints(std::vector<int32_t>& aCounts, int anAmount, Random& aRandom);
    // The state a running battle moves to this frame (INGAME when it goes on).
    static GameStatu Judge(int32_t aDeaths, int32_t aGenerated, int32_t aTotal, bool aFail, int32_t aTimeLeft);
    // The scene of a mode's level: "Map" or "MapZombie" + 1 to 3, the three maps in turn.
    static std::string MapSceneName(bool aZombieMode, int32_t aLevel);
    // Whether a scene is a battle map, and of which mode.
    static bool IsBattleScene(const std::string& aScene, bool& aZombieMode);
    // The name the mode's level is stored under.
    static const char* ModeName(bool aZombieMode) { return aZombieMode ? "ZombieMode" : "JianMieMode"; }

    // --- queries and entry points -----------------------------------------------------------------
    GameStatu CurState() const { return curStatu_; }
    void SetGameStatu(GameStatu aState) {
        if (curStatu_ != aState) curStatu_ = aState;
    }
    int32_t GetCurrentLevel() const { return level; }
    int32_t GetTimeLeft() const { return timeLeft < 0 ? 0 : timeLeft; }
    int32_t GetRemainEnemy() const { return enemiesCount - enemyDeathCounter; }
    int32_t GetTotalEnemy() const { return enemiesCount; }
    int32_t LivePeople() const { return livePeople; }
    int32_t EnemyKills() const { return killEnemyNum + headShotNum; }

    void SpawnEnemy();
    void OnEnemyDeath();
    void OnFinish(bool aSuccess);
    // The end panel's double-reward button: a rewarded video, then the reward once more.
    void OnDoubleClick();
    void OnVedioComplete(bool aComplete);
    // The hero is lost (dead without a revival).
    void OnHeroLost() { isFail = true; }
    bool finished() const { return finishing_; }

    // --- what the soldiers ask and tell -----------------------------------------------------------
    bool IsInGame() const override { return curStatu_ == GameStatu::INGAME; }
    float EnemyHealthAdd() const override { return enemyHealth; }
    int Level() const override { return level; }
    void OnSoldierKilled(int shooterId, bool headShot) override;
    void OnSoldierFirstDeath(int teamId, const Vector3& position, const std::string& pickUp) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Sequence FinishSequence(bool aSuccess);
    SceneObject* CreateEnemy(const std::string& aTemplate, SceneObject& aPoint);
    void PlaceAssistant(const Ref<SceneObject>& anAssistant, const Vector3& aPosition);
    void AddHealth(SceneObject& aSoldier, float anAmount);
    void PlaySound(const std::string& aName);
    std::vector<SceneObject*> Points(const Ref<SceneObject>& aGroup) const;

    GameStatu curStatu_ = GameStatu::NONE;
    bool finishing_ = false;
    bool dormant_ = false;  // a visit without the boot object, on its way to start-up
    bool videoAsked_ = false;
    bool rewardDoubled_ = false;  // the reward is doubled once at most
};

}  // namespace rv
