/*
 * Runs the battle HUD on top of the base panel. Awake hides the children, then the start sequence
 * brings them back in steps and gets the mission started. Until the mission is in progress, Update
 * only advances the revival offer and lets go of auto-fire; after that it refreshes the indicators
 * each frame, pulling enemy counts and the clock from the battle controller.
 */
#include "ui/GamePanel1.h"

#include "characters/Ravozi.h"
#include "core/AdvertServices.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "missions/GameControllerCopy.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace rv {

RV_COMPONENT_KIND(GamePanel1);

namespace {
constexpr const char* kLog = "GamePanel1";
constexpr const char* kVideoCheck = "CheckRewardVideoState";

AudioManager* Audio() { return Scripts::audioManager.get(); }
}  // namespace

void GamePanel1::DescribeFields(FieldTable& f) { GamePanel::DescribeFields(f); }

// A negative remainder is shown as zero, so (-2, 16) gives "0/16"; the total is printed as it
// comes.
std::string GamePanel1::EnemiesLeftText(int32_t aRemaining, int32_t aTotal) {
    return std::to_string(aRemaining < 0 ? 0 : aRemaining) + "/" + std::to_string(aTotal);
}

void GamePanel1::Awake() {
    SetUpIndicators();
    // Hidden on its own, so showing the "hit" group later does not bring the image up with it.
    Show("hit/HitImage", false);
    for (Transform* child : transform().children())
        if (child->gameObject()->name() != "Minimap") child->gameObject()->SetActive(false);
}

void GamePanel1::OnEnable() {
    GamePanel::OnEnable();
    // Kept for the advertising service's own schedule; it has nothing to refresh on this panel.
    InvokeRepeating(kVideoCheck, 0.1f, kRewardVideoCheckSeconds, [] {});
}

void GamePanel1::OnDisable() {
    // Cancelled by the same name it was started under; otherwise each re-enabling would add
    // another repeating call.
    CancelInvoke(kVideoCheck);
    GamePanel::OnDisable();
}

void GamePanel1::GamePanelObjectsSetActive(bool aState) {
    GamePanel::GamePanelObjectsSetActive(aState);
    Show("targetPanel", aState);
    Show("topContainer", aState);
}

// With the introduction, the go signal comes after 0.1 + 1 + 3.5 + 0.5 + 2 = 7.1 seconds and the
// music 3 seconds later; with skipGetReady both the music and the mission start follow the first
// 0.1 seconds.
Sequence GamePanel1::GamePanelSequence() {
    co_await Seconds(0.1f);
    if (adverts) adverts->ShowBanner();
    else ReportMissing("showBanner");
    Log::Info(kLog, "GamePanelSequence started.");
    gamePanelSequenceInProgress = true;
    Data::pausingAllowed = false;
    if (AudioManager* audio = Audio()) audio->StopAllMusic();
    if (!GameData::skipGetReady) {
        if (Text* banner = TextAt("getReady/Text")) banner->text = "GET READY !";
        PlaySound("Interface/GetReadyJingle");
        co_await Seconds(1.0f);
        if (Text* header = TextAt("mission/Header")) header->text = CardHeader(GameData::currentMapLevel);
        if (Text* description = TextAt("mission/Description")) description->text = kCardDescription;
        Show("mission", true);
        co_await Seconds(3.5f);
        Show("mission", false);
        co_await Seconds(0.5f);
        ShowGetReady();
        co_await Seconds(2.0f);
        GiveGoSignal();
        co_await Seconds(3.0f);
        Show("go", false);
    }
    const GameControllerCopy* battle = GameControllerCopy::instance.get();
    if (AudioManager* audio = Audio()) audio->PlayMusic(MusicName(battle && battle->isZombieMode), 1.0f, -1);
    GamePanelObjectsSetActive(true);
    // On the long path GiveGoSignal has already started the mission, so only the skipped path has
    // to do it here.
    if (GameData::skipGetReady) StartMissionOnce();
    Log::Info(kLog, "GamePanelSequence ended.");
    gamePanelSequenceInProgress = false;
}

void GamePanel1::Update() {
    // Comes before the mission check so that an open offer keeps counting down while no mission is
    // in progress.
    UpdateRevival(time().deltaTime());
    if (!MissionManager::missionInProgress) {
        // Without this, a "Fire1" held by the panel for a target would stay pressed once the
        // mission stops.
        ReleaseAutoFire();
        return;
    }
    UpdateWeapon();
    UpdateExplosive();
    UpdateMedical();
    UpdateKillStreak(time().deltaTime());
    if (Ravozi* hero = Ravozi::Current())
        UpdateHealth(hero->characterData.health, hero->characterData.playerDead);
    ShowIndicators();
    UpdateVehicle();
    if (const GameControllerCopy* battle = GameControllerCopy::instance.get()) {
        targetsLeft = battle->GetRemainEnemy();
        if (Text* left = TextAt("targetPanel/Value")) left->text = EnemiesLeftText(targetsLeft, battle->GetTotalEnemy());
        if (Text* clock = TextAt("time/Value"))
            clock->text = std::to_string(battle->GetTimeLeft());
    }
}

}  // namespace rv
