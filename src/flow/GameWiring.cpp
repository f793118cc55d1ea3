#include "flow/GameWiring.h"

#include "characters/CharacterLinks.h"
#include "characters/Ravozi.h"
#include "core/AudioManager.h"
#include "core/CursorManager.h"
#include "flow/InterfaceScript.h"
#include "core/Scripts.h"
#include "missions/MissionLinks.h"
#include "soldiers/SoldierWiring.h"
#include "missions/MissionManager.h"
#include "ui/MenuLinks.h"
#include "ui/ResultsPanel.h"
#include "missions/PickUpManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "core/ArchiveData.h"
#include "progress/Economy.h"
#include "progress/ShopItemManager.h"
#include "progress/UserData.h"
#include "progress/GamePlayData.h"
#include "progress/PlayGamesServicesManager.h"
#include "core/GameData.h"
#include "missions/MissionManager.h"
#include "ui/MenuChangePlayer.h"
#include "ui/ShopPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/XLocalization.h"
#include "core/AudioManager.h"
#include "ui/GamePanel.h"
#include "ui/BattleMainUI.h"
#include "ui/GamePanel1.h"
#include "flow/LevelScript.h"
#include "characters/CharacterManager.h"
#include "combat/DestructibleManager.h"
#include "progress/MedalsBaseManager.h"
#include "ui/Map.h"
#include "missions/SpawnerManager.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleLinks.h"
#include "vehicles/VehicleManager.h"
#include "vehicles/VehicleWiring.h"
#include "core/InterfaceLinks.h"
#include "core/InputManager.h"
#include "services/AdServicesManager.h"
#include "services/RemoteConfigManager.h"
#include "ui/AdHighlyRecommented.h"

namespace rv {

namespace {
InterfaceScript* Interface() { return InterfaceScript::Current(); }

// The battle screen's HUD, or null outside a battle.
GamePanel* BattleHud() {
    auto* screen = BattleMainUI::Current();
    return screen && screen->gamePanel ? screen->gamePanel->GetComponent<GamePanel1>() : nullptr;
}

// The story HUD on the interface canvas; in a battle the battle HUD, which shares its parts.
// Null in the menu before a mission.
GamePanel* StoryHud() {
    InterfaceScript* ui = Interface();
    if (!ui) return BattleHud();
    if (GamePanel* panel = ui->gamePanelScript.get()) return panel;
    Transform* found = ui->transform().FindDeep("GamePanel");
    GamePanel* panel = found ? found->gameObject()->GetComponent<GamePanel>() : nullptr;
    if (panel) ui->gamePanelScript = Ref<GamePanel>(panel);
    return panel;
}

// A notice for a HUD that is not there is lost; it is said, never dropped silently.
GamePanel* StoryHudFor(const char* aWhat) {
    GamePanel* hud = StoryHud();
    if (!hud) Log::Warning("GameWiring", std::string("No story HUD for ") + aWhat);
    return hud;
}
}  // namespace

void GameWiring::Connect() {
    // --- the interface flow ----------------------------------------------------------------------
    CharacterLinks::fadeWhiteFlash = [](bool aBattleHud) {
        if (aBattleHud) {
            if (auto* screen = BattleMainUI::Current()) screen->Fade("FadeWhiteFlash");
            return;
        }
        if (InterfaceScript* ui = Interface()) ui->Fade("FadeWhiteFlash");
    };
    MissionLinks::resultsFlow = [] {
        // Stored at once: leaving during the results reveal must not lose the completion.
        ResultsPanel::SaveCompletion();
        if (InterfaceScript* ui = Interface()) ui->Results();
        else Log::Warning("GameWiring", "No interface to show the results on");
    };
    MissionLinks::persistProgress = [] {
        if (!ArchiveData::HasInstance()) {
            Log::Error("GameWiring", "No preference store: the mission's progress is not saved");
            return;
        }
        UserData::Save(false);
    };
    MissionLinks::gameOverFlow = [] {
        if (InterfaceScript* ui = Interface()) ui->GameOver();
        else Log::Warning("GameWiring", "No interface to show the game over on");
    };
    // The menus move between screens through the interface.
    MenuLinks::endMenu = [] {
        if (InterfaceScript* ui = Interface()) ui->EndMenu();
    };
    MenuLinks::continueGame = [] {
        if (InterfaceScript* ui = Interface()) ui->ContinueGame();
    };
    MenuLinks::continueBattle = [] {
        if (InterfaceScript* ui = Interface()) ui->ContinueBattle();
    };
    MenuLinks::backToShop = [] {
        if (InterfaceScript* ui = Interface()) ui->BackToShop();
    };
    MissionLinks::showPointer = [](bool aShown) {
        if (InterfaceScript* ui = Interface()) CursorManager::SetCursor(ui->world(), aShown);
    };

    // --- the story HUD ---------------------------------------------------------------------------
    CharacterLinks::storyHudPresent = [] { return StoryHud() != nullptr; };
    // The revival offer needs a video ready now (GamePanel's link reaches the advertising manager).
    CharacterLinks::rewardedVideoReady = [] { return GamePanel::RewardedVideoReady(); };
    CharacterLinks::showRevivalOffer = [](bool aBattleHud, std::function<void()> anAccept) {
        GamePanel* hud = aBattleHud ? BattleHud() : StoryHudFor("the revival offer");
        if (hud) {
            hud->ShowRevivalPlane(std::move(anAccept));
            return;
        }
        // Nobody can answer the offer: the hero must not lie waiting for ever.
        Log::Error("GameWiring", "The revival offer has no screen to show on; the hero dies.");
        if (auto* hero = Ravozi::Current()) hero->Kill();
    };
    CharacterLinks::updateCrosshair = [](bool aBattleHud) {
        if (GamePanel* hud = aBattleHud ? BattleHud() : StoryHud()) {
            hud->UpdateAim();
            hud->UpdateWeapon();
        }
    };
    MissionLinks::scoreNotice = [](int32_t aScore) {
        if (GamePanel* hud = StoryHudFor("a score notice")) hud->PickUp("Score", aScore);
    };
    MissionLinks::killStreakKill = [] {
        if (GamePanel* hud = StoryHudFor("a kill-streak kill")) hud->AddKillStreakKill();
    };
    PickUpManager::storyNotice = [](const std::string& aName, int32_t aValue) {
        if (GamePanel* hud = StoryHudFor("a pick-up notice")) hud->PickUp(aName, aValue);
    };
    GamePanel::reportMedal = [](int32_t aMedal, int32_t aValue) { MedalsBaseManager::Report(aMedal, aValue); };

    // --- the shop and the economy ----------------------------------------------------------------
    MissionLinks::applyShopItems = [] { ShopItemManager::InitializeShopItems(); };
    Economy::showTips = [](const std::string& aTip) {
        if (InterfaceScript* ui = Interface()) ui->ShowTips(aTip);
        else Log::Info("GameWiring", "No interface for the tip " + aTip);
    };
    ShopPanel::showTips = Economy::showTips;
    ShopPanel::interfaceButton = [](const std::string& aButton) {
        if (InterfaceScript* ui = Interface()) ui->OnButton(aButton);
        else Log::Warning("GameWiring", "No interface for the button " + aButton);
    };

    // --- the settings ----------------------------------------------------------------------------
    SettingsPanel::interfaceButton = ShopPanel::interfaceButton;
    if (auto* audio = Scripts::audioManager.get()) {
        audio->refreshSettingsPanel = [] {
            InterfaceScript* ui = Interface();
            SceneObject* screen = ui ? ui->Panel(ui->settingsPanel, "SettingsPanel") : nullptr;
            if (screen && screen->activeInHierarchy())
                if (auto* settings = screen->GetComponent<SettingsPanel>()) settings->ResetPanel();
        };
        audio->saveUserData = [] {
            if (ArchiveData::HasInstance()) UserData::Save();
            else Log::Error("GameWiring", "No preference store: the sound setting lasts for this run only");
        };
    }
    ShopPanel::changeMenuHero = [](const std::string& aSkin) {
        if (MenuChangePlayer* hero = MenuChangePlayer::Instance.get()) hero->ChangePlayer(aSkin);
        else Log::Warning("GameWiring", "No menu hero to wear " + aSkin);
    };

    // --- the map, the minimap and the medals -----------------------------------------------------
    // Icons are asked for while a mission is set up; a scene without a map says so once.
    const auto mapIcon = [](SceneObject& anObject, const std::string& aType) {
        if (Map* map = Map::Current()) map->CreateMapIcon(anObject, aType);
        else MissionLinks::ReportMissing("the map (for map icons)");
    };
    PickUpManager::registerMapIcon = mapIcon;
    CharacterManager::registerMinimapIcon = mapIcon;
    DestructibleManager::registerMinimapIcon = mapIcon;
    // A medal already obtained takes no more progress, so both kinds of mission report are one step.
    MissionLinks::medalProgress = [](int32_t aMedal, bool) { MedalsBaseManager::Report(aMedal, 1); };
    MedalsBaseManager::displayAchievement = [](int32_t aMedal) {
        if (InterfaceScript* ui = Interface()) ui->DisplayAchievement(aMedal);
    };
    VehicleManager::registerMapIcon = mapIcon;

    // --- vehicles --------------------------------------------------------------------------------
    VehicleWiring::Connect();
    MissionLinks::initializeVehicles = [](World& aWorld) { VehicleManager::Initialize(aWorld); };
    MissionLinks::resetVehicles = [] { VehicleManager::Reset(); };
    MissionLinks::registerVehicles = [](SceneObject& aParent, bool anAI, bool aMapIcons) {
        VehicleManager::AddVehiclesFromChildren(aParent, anAI ? VehicleManager::CONTROLLER::AI : VehicleManager::CONTROLLER::Empty, aMapIcons);
    };
    MissionLinks::vehiclesActive = [](bool aState) { VehicleManager::SetVehiclesActive(aState); };
    SpawnerManager::addVehicle = [](const std::string& aType, const SpawnData& aSpawn) {
        Vehicle* v = VehicleManager::AddVehicle(aType, VehicleManager::CONTROLLER::AI, aSpawn);
        if (v) v->SetVehicleActive(true);
        return v != nullptr;
    };
    VehicleLinks::destroySpawners = [](SceneObject& anObject, bool aReportKills) { SpawnerManager::DestroySpawners(&anObject, aReportKills); };
    VehicleLinks::updateJoystickSet = [](VehicleLinks::JoystickSet aSet) {
        if (GamePanel* hud = StoryHudFor("a joystick set")) hud->UpdateJoystickSet(static_cast<GamePanel::JoystickSets>(aSet));
    };
    VehicleLinks::updateBattleJoystickSet = [](VehicleLinks::JoystickSet aSet) {
        if (GamePanel* hud = BattleHud()) hud->UpdateJoystickSet(static_cast<GamePanel::JoystickSets>(aSet));
        else Log::Warning("GameWiring", "No battle HUD for a joystick set");
    };
    VehicleLinks::battleRunning = [] { return MissionLinks::battleRunning && MissionLinks::battleRunning(); };
    VehicleLinks::missionNumber = [] { return static_cast<int>(MissionManager::missionData.mission); };
    GamePanel::aiVehicleAt = [](SceneObject& anObject) {
        Vehicle* v = Vehicle::OwnerOfPart(anObject);
        return v && v->controller && v->controller->type == "AI";
    };
    ConnectAdverts();
    GamePanel::vehicleHealth = [](SceneObject& aVehicle, float& aHealth, float& aMaxHealth) {
        Vehicle* v = aVehicle.GetComponent<Vehicle>();
        if (!v || v->vehicleData.destroyed) return false;
        aHealth = v->vehicleData.health;
        aMaxHealth = v->vehicleData.maxHealth;
        return true;
    };

    // --- the game service: sign-in, the cloud copy, leaderboards -------------------------------
    UserData::SetCloudUpload([] {
        PlayGamesServicesManager* services = PlayGamesServicesManager::Instance();
        return services && services->SaveToCloud();
    });
    MenuLinks::signedIn = [] {
        PlayGamesServicesManager* services = PlayGamesServicesManager::Instance();
        return services && services->IsSignedIn();
    };
    MenuLinks::signInSilently = [] {
        if (PlayGamesServicesManager* services = PlayGamesServicesManager::Instance())
            services->Authenticate([] {
                if (PlayGamesServicesManager* signedIn = PlayGamesServicesManager::Instance()) signedIn->LoadFromCloud();
            });
        else Log::Info("GameWiring", "This build runs without a game service; no sign-in");
    };
    GamePlayData::missionProgressChanged = [] { MissionManager::LoadMissionProgress(GameData::missionProgress); };
    PlayGamesServicesManager::showTips = Economy::showTips;

    // --- battle soldiers -------------------------------------------------------------------------
    SoldierWiring::Connect();

    // --- battle mode -------------------------------------------------------------------------------
    MenuLinks::quitGame = [] {
        if (auto* level = LevelScript::Current()) level->QuitGame();
        else Log::Error("GameWiring", "No level to quit");
    };
    MissionLinks::openRateUs = [] { MenuLinks::Call(MenuLinks::openRateUs, "openRateUs"); };

    // --- the audio manager's sound key (M) -------------------------------------------------------
    if (auto* audio = Scripts::audioManager.get()) {
        audio->saveUserData = [] {
            if (!ArchiveData::HasInstance()) {
                Log::Error("GameWiring", "No preference store: the sound setting is not saved");
                return;
            }
            UserData::Save(false);
        };
    }
}

void GameWiring::ConnectAdverts() {
    // Every advert of the game goes through the one advertising manager; without it nothing is
    // ready and every video request is answered "not watched".
    const auto ads = [] { return AdServicesManager::instance.get(); };
    const auto videoReady = [ads] { return ads() && ads()->IsRewardVideoReady(); };
    const auto showVideo = [ads](std::function<void(bool)> anAnswer) {
        if (AdServicesManager* a = ads()) a->ShowRewardVedio(std::move(anAnswer));
        else if (anAnswer) anAnswer(false);
    };
    const auto showBanner = [ads] {
        if (AdServicesManager* a = ads()) a->ShowBanner();
    };
    const auto hideBanner = [ads] {
        if (AdServicesManager* a = ads()) a->HideBanner();
    };
    InterfaceLinks::bannerLoaded = [ads] { return ads() && ads()->IsBannerLoaded(); };
    InterfaceLinks::showBanner = showBanner;
    InterfaceLinks::hideBanner = hideBanner;
    InterfaceLinks::rewardedVideoLoaded = videoReady;
    InterfaceLinks::showRewardedVideo = showVideo;
    InterfaceLinks::logEvent = [](const std::string& aName, const std::string& aValue, const std::string& aMode) {
        RemoteConfigManager::LogEvent(aName, aValue, aMode);
    };
    GamePanel::requestRewardedVideo = showVideo;
    GamePanel::rewardedVideoLoaded = videoReady;
    GamePanel::showBanner = showBanner;
    MissionLinks::hideBanner = hideBanner;
    // The pause key shows the banner (loading one first when none is loaded) and resuming hides it.
    if (InputManager* input = Scripts::inputManager.get()) {
        input->showBanner = showBanner;
        input->hideBanner = hideBanner;
    }
    MenuLinks::menuVisitAdverts = [] { AdHighlyRecommented::MenuVisit(); };
}

}  // namespace rv
