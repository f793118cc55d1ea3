/*
 * Runs one battle from the hero's placement to the payout. Start derives the level's numbers,
 * places hero and assistants and schedules the first wave; each enemy death reported through the
 * soldier link calls for replacements until the level's total has been sent. Update judges the
 * counters once a frame, and the first verdict other than INGAME goes to OnFinish, which starts
 * the delayed end sequence. That sequence shows the result, stores progress and pays the reward,
 * which a watched video can double once afterwards. A controller marked dormant in Awake takes no
 * part in Start or Update.
 */
#include "missions/GameControllerCopy.h"

#include <algorithm>

#include "characters/CharacterLinks.h"
#include "characters/CharacterBattle.h"
#include "core/ArchiveData.h"
#include "core/AudioManager.h"
#include "core/BattleMode.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/InterfaceLinks.h"
#include "core/Scripts.h"
#include "core/StartManager.h"
#include "missions/BattleScreen.h"
#include "missions/MissionInterface.h"
#include "missions/MissionLinks.h"
#include "missions/MissionVehicles.h"
#include "missions/MissionManager.h"
#include "missions/PickUpManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/nav/NavAgent.h"
#include "progress/UserData.h"
#include "soldiers/HealthScript.h"

namespace rv {

RV_COMPONENT_KIND(GameControllerCopy);

namespace {
constexpr const char* kLog = "GameControllerCopy";
constexpr const char* kFirstWave = "FirstWave";
constexpr const char* kRateUs = "RateUs";

AudioManager* Audio() { return Scripts::audioManager.get(); }

SceneObject* HeroObject() { return Scripts::hammer ? Scripts::hammer->gameObject() : nullptr; }

// The hero's death reaches the battle that is running, if one still is.
class HeroInBattle final : public CharacterBattle {
public:
    void HeroDied() override {
        if (GameControllerCopy* battle = GameControllerCopy::instance.get()) battle->OnHeroLost();
    }
};
}  // namespace

void GameControllerCopy::DescribeFields(FieldTable& f) {
    f.Add("isZombieMode", &GameControllerCopy::isZombieMode)
        .Add("playerAssitObject", &GameControllerCopy::playerAssitObject)
        .Add("playerAssitObject2", &GameControllerCopy::playerAssitObject2)
        .Add("enemiesObjects", &GameControllerCopy::enemiesObjects)
        .Add("enemiesSpwanPosition", &GameControllerCopy::enemiesSpwanPosition)
        .Add("playerSpawnPosition", &GameControllerCopy::playerSpawnPosition)
        .Add("totalGameTime", &GameControllerCopy::totalGameTime)
        .Add("rt_Finish", &GameControllerCopy::rt_Finish)
        .Add("ac_Success", &GameControllerCopy::ac_Success)
        .Add("ac_Failed", &GameControllerCopy::ac_Failed);
}

// --- rules ---------------------------------------------------------------------------------------

int32_t GameControllerCopy::EnemiesCount(int32_t aLevel, int32_t aStartCount, int32_t aMaxCount) {
    // Two levels add one enemy: a start count of 10 gives 12 at level 5, unless the maximum is
    // lower. A negative level counts as 0.
    return std::max(0, std::min(aMaxCount, aStartCount + std::max(0, aLevel) / 2));
}

int32_t GameControllerCopy::EachPerEnemy(int32_t aLevel) {
    // Levels 0, 1 and 2 give 4, 5 and 6 at once; levels 3 to 9 stay at 6, and from level 10 the
    // cap of 7 holds.
    return std::min(7, 4 + (aLevel < 3 ? std::max(0, aLevel) : 2 + aLevel / 10));
}

float GameControllerCopy::EnemyHealth(int32_t aLevel) {
    // Level 0 (a battle started before any level was stored) would give -1: no health is taken.
    return static_cast<float>(std::clamp(aLevel - 1, 0, 20));
}

// Spreads the enemies so that the least used points fill up first. From a random start it walks on
// past points that have reached the limit, and raises the limit only after a full round of
// rejections. With counts 1, 0, 0 and three enemies, random starts of 0, 0 and 1 choose point 1,
// then 2, then, once the limit is 2, point 1 again.
std::vector<int> GameControllerCopy::ChooseSpawnPoints(std::vector<int32_t>& aCounts, int anAmount, Random& aRandom) {
    std::vector<int> chosen;
    const int points = static_cast<int>(aCounts.size());
    if (points == 0 || anAmount <= 0) return chosen;
    int32_t limit = 1;
    for (int k = 0; k < anAmount; ++k) {
        int i = aRandom.Range(0, points);
        int rejected = 0;
        while (aCounts[static_cast<size_t>(i)] >= limit) {
            i = (i + 1) % points;
            if (++rejected == points) {
                ++limit;
                rejected = 0;
            }
        }
        ++aCounts[static_cast<size_t>(i)];
        chosen.push_back(i);
    }
    return chosen;
}

GameControllerCopy::GameStatu GameControllerCopy::Judge(int32_t aDeaths, int32_t aGenerated, int32_t aTotal, bool aFail,
                                                        int32_t aTimeLeft) {
    // Success is tested first, so a last kill in the same frame as the hero's death or the final
    // second still wins. Requiring the total to be generated keeps a cleared wave from ending the
    // battle early: with time left, 6 deaths of 6 generated out of 12 is still INGAME.
    if (aDeaths >= aGenerated && aGenerated >= aTotal) return GameStatu::SUCCESS;
    if (aFail) return GameStatu::FAILD;
    if (aTimeLeft <= 0) return GameStatu::FAILD;
    return GameStatu::INGAME;
}

std::string GameControllerCopy::MapSceneName(bool aZombieMode, int32_t aLevel) {
    // Adding 3 keeps the remainder from going negative: levels 1 to 3 give 1 to 3, level 4 gives 1
    // again, and level 0 gives 3.
    int k = ((aLevel % 3) + 3) % 3;
    if (k == 0) k = 3;
    return std::string(aZombieMode ? "MapZombie" : "Map") + std::to_string(k);
}

bool GameControllerCopy::IsBattleScene(const std::string& aScene, bool& aZombieMode) {
    for (bool zombie : {false, true})
        for (int k = 1; k <= 3; ++k)
            if (aScene == MapSceneName(zombie, k)) {
                aZombieMode = zombie;
                return true;
            }
    return false;
}

// --- life ----------------------------------------------------------------------------------------

void GameControllerCopy::Awake() {
    // Opened without the boot object, the level goes to start-up first and comes back: this visit
    // is no battle.
    if (!world().Find(StartManager::kBootObjectName)) {
        dormant_ = true;
        return;
    }
    instance = Ref<GameControllerCopy>(this);
    SoldierBattleLink::SetCurrent(this);
    // Asks the reference at each call, so the mode reads as inactive once the controller is
    // destroyed, with no reset needed.
    BattleMode::active = [] { return GameControllerCopy::instance.alive(); };
    // Static because CharacterLinks keeps its bare address after this controller is gone; the
    // handler looks the battle up at the moment of death.
    static HeroInBattle heroInBattle;
    CharacterLinks::battle = &heroInBattle;
}

// Each link is cleared only if it still points here, so a controller that has since taken over
// keeps its place. A dormant one was never registered and clears nothing.
void GameControllerCopy::OnDestroy() {
    if (instance.get() == this) instance.reset();
    if (SoldierBattleLink::Current() == this) SoldierBattleLink::SetCurrent(nullptr);
}

std::vector<SceneObject*> GameControllerCopy::Points(const Ref<SceneObject>& aGroup) const {
    std::vector<SceneObject*> points;
    if (SceneObject* group = aGroup.get())
        for (Transform* child : group->transform().children()) points.push_back(child->gameObject());
    return points;
}

void GameControllerCopy::Start() {
    if (dormant_) return;
    if (enemiesObjects.empty()) Log::Error(kLog, "Dont have Emeny object to spwan!");
    const std::vector<SceneObject*> heroPoints = Points(playerSpawnPosition);
    SceneObject* heroSpawn = heroPoints.empty()
                                 ? gameObject()
                                 : heroPoints[static_cast<size_t>(world().random().Range(0, static_cast<int>(heroPoints.size())))];
    if (heroPoints.empty()) Log::Error(kLog, "No hero spawn points; the hero starts at the controller");
    MissionManager::InitBattleMode(world(), *heroSpawn);

    unusedT.assign(Points(enemiesSpwanPosition).size(), 0);
    if (unusedT.empty()) Log::Error(kLog, "No enemy spawn points; no enemy can appear");
    curStatu_ = GameStatu::INIT;
    enemyDeathCounter = enemyGenerated = 0;

    level = GameData::currentMapLevel;
    enemiesCount = EnemiesCount(level, GameData::enemyStartCount, GameData::enemyMaxCount);
    enemyHealth = EnemyHealth(level);
    timeLeft = totalGameTime;
    curStatu_ = GameStatu::INGAME;
    eachPerEnemy = EachPerEnemy(level);
    Log::Info(kLog, Str("Battle level ", level, ": ", enemiesCount, " enemies, ", eachPerEnemy, " at once, +", enemyHealth,
                        " health"));

    Invoke(kFirstWave, kFirstWaveDelay, [this] { SpawnEnemy(); });

    const Vector3 spawn = heroSpawn->transform().position();
    PlaceAssistant(playerAssitObject, spawn + Vector3(2, 0, 3));
    PlaceAssistant(playerAssitObject2, spawn + Vector3(-2, 0, -3));

    if (SceneObject* units = world().Find("PlayerUnits")) {
        if (MissionVehicles* vehicles = MissionLinks::vehicles) vehicles->Register(*units, false, false);
        else MissionLinks::ReportMissing("registerVehicles");
    }
}

void GameControllerCopy::PlaceAssistant(const Ref<SceneObject>& anAssistant, const Vector3& aPosition) {
    SceneObject* assistant = anAssistant.get();
    if (!assistant) return;  // a map may have no assistants
    assistant->transform().SetPosition(aPosition);
    assistant->SetActive(true);
    if (NavAgent* agent = assistant->GetComponent<NavAgent>()) {
        agent->Warp(aPosition);
        agent->SetEnabled(true);
    }
    AddHealth(*assistant, enemyHealth);
}

void GameControllerCopy::AddHealth(SceneObject& aSoldier, float anAmount) {
    // At levels 0 and 1 the extra is 0, so soldiers stay as built and a missing HealthScript
    // raises no warning.
    if (anAmount <= 0.0f) return;
    // Its maximum stays as built: the health bar reads health against maximum + this level's extra.
    if (HealthScript* health = aSoldier.GetComponent<HealthScript>()) health->health += anAmount;
    else Log::Warning(kLog, Str(aSoldier.name(), " has no health to add ", anAmount, " to"));
}

// Judges before it counts time, so the second that brings timeLeft to 0 ends the battle on the
// next frame, after any kill made in between has counted.
void GameControllerCopy::Update() {
    if (dormant_) return;
    if (curStatu_ != GameStatu::INGAME) return;
    const GameStatu next = Judge(enemyDeathCounter, enemyGenerated, enemiesCount, isFail, timeLeft);
    if (next == GameStatu::SUCCESS) {
        Log::Info(kLog, "Success!");
        // The status changes before OnFinish, so that later frames return early and further deaths
        // send no new enemies.
        curStatu_ = GameStatu::SUCCESS;
        OnFinish(true);
        return;
    }
    if (next == GameStatu::FAILD) {
        if (!isFail) Log::Info(kLog, "Time OUT!");
        curStatu_ = GameStatu::FAILD;
        OnFinish(false);
        return;
    }
    gameTimeTicket += world().time().deltaTime();
    if (gameTimeTicket >= 1.0f) {
        timeLeft -= 1;
        // Takes off one second instead of clearing the ticket, so the remainder counts on: 1.02
        // leaves 0.02. After a long frame of 2.5 the following frames take off the rest, one
        // second each.
        gameTimeTicket -= 1.0f;
    }
}

// --- waves ---------------------------------------------------------------------------------------

void GameControllerCopy::SpawnEnemy() {
    // The smaller of what is left to send and the free places: with 12 in all, 10 sent, 6 at once
    // and 3 alive, that is min(2, 3) = 2. In the first wave it is min(12, 6) = 6.
    const int wanted = std::max(0, std::min(enemiesCount - alreadySpawnEnemyCount, eachPerEnemy - livePeople));
    if (wanted == 0) return;
    const std::vector<SceneObject*> points = Points(enemiesSpwanPosition);
    if (points.empty() || enemiesObjects.empty()) {
        Log::Error(kLog, Str("Cannot send ", wanted, " enemies: ", points.empty() ? "no spawn points" : "no enemy templates"));
        return;
    }
    if (unusedT.size() != points.size()) unusedT.resize(points.size(), 0);
    // The counts move only for enemies that were made, so a broken template is not counted.
    std::vector<int32_t> counts = unusedT;
    int made = 0;
    for (int index : ChooseSpawnPoints(counts, wanted, world().random())) {
        const std::string& kind =
            enemiesObjects[static_cast<size_t>(world().random().Range(0, static_cast<int>(enemiesObjects.size())))];
        SceneObject* enemy = CreateEnemy(kind, *points[static_cast<size_t>(index)]);
        if (!enemy) continue;
        AddHealth(*enemy, enemyHealth);
        ++unusedT[static_cast<size_t>(index)];
        ++enemyGenerated;
        ++made;
    }
    // Both rise by what was really made, so a failed build leaves its place open and the next
    // enemy death asks for it again.
    alreadySpawnEnemyCount += made;
    livePeople += made;
}

SceneObject* GameControllerCopy::CreateEnemy(const std::string& aTemplate, SceneObject& aPoint) {
    Resources* resources = world().resources();
    if (!resources) {
        Log::Error(kLog, "No content to build " + aTemplate + " from");
        return nullptr;
    }
    try {
        std::shared_ptr<const Template> made = resources->LoadTemplate(aTemplate);
        return made->Instantiate(world(), aPoint.transform().position(), aPoint.transform().rotation());
    } catch (const std::exception& e) {
        Log::Error(kLog, Str("Enemy ", aTemplate, " cannot be built: ", e.what()));
        return nullptr;
    }
}

void GameControllerCopy::OnEnemyDeath() {
    enemyDeathCounter += 1;
    // Lowered before SpawnEnemy reads it: with 6 alive and 6 allowed, the drop to 5 makes room for
    // one replacement. The floor of 0 keeps a surplus report from allowing more than eachPerEnemy.
    livePeople = std::max(0, livePeople - 1);
    if (curStatu_ == GameStatu::INGAME && livePeople < eachPerEnemy && alreadySpawnEnemyCount < enemiesCount) SpawnEnemy();
}

void GameControllerCopy::OnSoldierKilled(int shooterId, bool headShot) {
    if (shooterId != 0) return;  // kills by other soldiers thin the wave but are not the hero's
    // A head shot counts only here and not in killEnemyNum too, so the hero's kills in all are the
    // sum of both.
    if (headShot) headShotNum += 1;
    else killEnemyNum += 1;
    if (BattleScreen* screen = MissionLinks::Battle()) screen->BattleKillStreakKill();
    else MissionLinks::ReportMissing("battleKillStreakKill");
}

void GameControllerCopy::OnSoldierFirstDeath(int teamId, const Vector3& position, const std::string& pickUp) {
    if (teamId == 1) OnEnemyDeath();
    if (pickUp.empty()) return;
    std::vector<std::string> drop{pickUp};
    PickUpManager::AddPickUps(position, drop, 1.0f);
}

// --- the end -------------------------------------------------------------------------------------

void GameControllerCopy::OnFinish(bool aSuccess) {
    if (finishing_) return;
    finishing_ = true;
    // The pause key would put the pause panel over the end panel.
    Data::pausingAllowed = false;
    // A battle can end before the first wave's delay has passed; the pending call would still send
    // enemies, as SpawnEnemy does not look at the status.
    CancelInvoke(kFirstWave);
    if (AudioManager* audio = Audio()) {
        audio->StopAllSFX();
        audio->StopAllMusic();
    }
    StartSequence(FinishSequence(aSuccess));
}

// After the delay the order counts: the result is shown before GameData changes, the level is
// raised before it is stored, and the cash is added before UserData::Save.
Sequence GameControllerCopy::FinishSequence(bool aSuccess) {
    co_await Seconds(kFinishDelay);
    for (const Ref<SceneObject>* assistant : {&playerAssitObject, &playerAssitObject2})
        if (SceneObject* a = assistant->get()) a->SetActive(false);
    if (SceneObject* hero = HeroObject()) hero->SetActive(false);
    Time& time = world().time();
    time.SetFixedDeltaTime(std::max(time.fixedDeltaTime(), kPlayFixedStep));
    // Ends any slow motion: a scale of 0.3 becomes 1, while a faster one is kept. The fixed step
    // above is likewise only ever raised.
    time.SetTimeScale(std::max(time.timeScale(), 1.0f));

    // Without a panel of its own the battle screen shows its end panel (through the link below).
    if (SceneObject* panel = rt_Finish.get()) panel->SetActive(true);
    if (BattleScreen* screen = MissionLinks::Battle()) screen->ShowFinish(aSuccess, GetTimeLeft(), killEnemyNum, headShotNum);
    else MissionLinks::ReportMissing("battleEndValue");

    if (aSuccess) {
        GameData::currentMapLevel += 1;
        const char* mode = ModeName(isZombieMode);
        if (ArchiveData::HasInstance()) {
            ArchiveData& archive = ArchiveData::GetInstance();
            // Written only when higher, so replaying an earlier level keeps the stored progress:
            // winning level 3 gives 4, and a stored 8 stays.
            if (archive.GetMapLevel(mode) < GameData::currentMapLevel) archive.SetMapLevel(mode, GameData::currentMapLevel);
        } else {
            Log::Error(kLog, Str("No preference store: the ", mode, " level ", GameData::currentMapLevel, " is not kept"));
        }
    }

    if (AudioManager* audio = Audio()) {
        const std::string& end = aSuccess ? ac_Success : ac_Failed;
        if (!ac_Success.empty() && !ac_Failed.empty()) audio->PlaySFX(end);
        audio->PlaySFX("Interface/Results");
        float volume = 1.0f;
        try {
            if (Data::Shared) volume = Data::Shared->Get("Misc").d()->Get("MusicVolume").f();
        } catch (const std::exception& e) {
            Log::Error(kLog, e.what());
        }
        audio->PlayMusic("Results", volume, -1);
    }

    // Paid for each enemy death, whoever caused it, and after a defeat too. The amount stays in
    // reward for a later doubling.
    reward = enemyDeathCounter * kRewardPerEnemy;
    GameData::cash += reward;
    UserData::Save(true);
    if (BattleScreen* screen = MissionLinks::Battle()) screen->ShowReward(reward, false);
    else MissionLinks::ReportMissing("battleReward");

    RunReport& report = world().runReport();
    report.Set("mission", std::to_string(level));
    report.outcome = aSuccess ? "completed" : "failed";

    if (StartManager* boot = Scripts::startManager.get()) {
        boot->alreadyPlayTimes += 1;
        // Asks on every kRateUsEvery-th finished battle while the stored flag is 0; the flag is
        // set before the screen opens, so the question is not repeated.
        if (boot->alreadyPlayTimes % kRateUsEvery == 0 && ArchiveData::HasInstance() &&
            ArchiveData::GetInstance().GetIsRateUsFiveStars() == 0) {
            ArchiveData::GetInstance().SetIsRateUsFiveStars(1);
            Invoke(kRateUs, 0.1f, [] {
                if (MissionInterface* screens = MissionLinks::screens) screens->OpenRateUs();
                else MissionLinks::ReportMissing("openRateUs");
            });
        }
    }
}

void GameControllerCopy::OnDoubleClick() {
    PlaySound("Interface/Select");
    if (videoAsked_ || rewardDoubled_ || !InterfaceLinks::RewardedVideoLoaded()) return;
    // One answer per offer: a second click while the video runs asks nothing more.
    videoAsked_ = true;
    // The answer can arrive after the battle is gone; the reference then yields null and the
    // answer is dropped.
    Ref<GameControllerCopy> self(this);
    InterfaceLinks::ShowRewardedVideo([self](bool complete) {
        if (GameControllerCopy* battle = self.get()) battle->OnVedioComplete(complete);
    });
}

void GameControllerCopy::OnVedioComplete(bool aComplete) {
    // Cleared on an incomplete video too, so that the offer can be taken up again.
    videoAsked_ = false;
    if (!aComplete || rewardDoubled_) return;
    rewardDoubled_ = true;
    // The end sequence has already paid reward once, so adding it again makes the double; only
    // then is the shown figure raised. With 100 earned, cash gains another 100 and the screen
    // shows 200.
    GameData::cash += reward;
    UserData::Save(true);
    reward *= 2;
    if (BattleScreen* screen = MissionLinks::Battle()) screen->ShowReward(reward, true);
    else MissionLinks::ReportMissing("battleReward");
}

void GameControllerCopy::PlaySound(const std::string& aName) {
    if (AudioManager* audio = Audio()) audio->PlaySFX(aName);
}

}  // namespace rv
