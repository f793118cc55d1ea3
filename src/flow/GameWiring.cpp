#include "flow/GameWiring.h"

#include "characters/CharacterLinks.h"
#include "characters/CharacterScreens.h"
#include "characters/Ravozi.h"
#include "core/AudioManager.h"
#include "core/CursorManager.h"
#include "flow/InterfaceScript.h"
#include "core/Scripts.h"
#include "missions/MissionInterface.h"
#include "missions/MissionLinks.h"
#include "missions/MissionProgress.h"
#include "missions/MissionVehicles.h"
#include "soldiers/SoldierWiring.h"
#include "missions/MissionManager.h"
#include "ui/MenuFlow.h"
#include "ui/MenuLinks.h"
#include "ui/MenuServices.h"
#include "ui/ResultsPanel.h"
#include "missions/PickUpManager.h"
#include "missions/PickUpNotices.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "core/ArchiveData.h"
#include "progress/AchievementDisplay.h"
#include "progress/Economy.h"
#include "progress/ShopItemManager.h"
#include "progress/UserData.h"
#include "progress/GamePlayData.h"
#include "progress/MissionProgressListener.h"
#include "progress/TipDisplay.h"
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
#include "ui/ButtonCommands.h"
#include "ui/GamePanel1.h"
#include "flow/LevelScript.h"
#include "characters/CharacterManager.h"
#include "combat/DestructibleManager.h"
#include "progress/MedalsBaseManager.h"
#include "ui/Map.h"
#include "missions/SpawnerManager.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleHud.h"
#include "vehicles/VehicleLinks.h"
#include "vehicles/VehicleMission.h"
#include "vehicles/VehicleManager.h"
#include "vehicles/VehicleWiring.h"
#include "core/AdvertServices.h"
#include "core/AnalyticsEvents.h"
#include "core/InterfaceLinks.h"
#include "core/MapIcons.h"
#include "core/SoundSettingKeeper.h"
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

// The hero's HUD (the story one, or the battle one in a battle), his revival offer and flashes.
class HeroScreens final : public CharacterScreens {
public:
    bool StoryHudPresent() override { return StoryHud() != nullptr; }
    // The revival offer needs a video ready now (GamePanel's link reaches the advertising manager).
    bool RewardedVideoReady() override { return GamePanel::RewardedVideoReady(); }
    void ShowRevivalOffer(bool aBattleHud, std::function<void()> anAccept) override {
        GamePanel* hud = aBattleHud ? BattleHud() : StoryHudFor("the revival offer");
        if (hud) {
            hud->ShowRevivalPlane(std::move(anAccept));
            return;
        }
        // Nobody can answer the offer: the hero must not lie waiting for ever.
        Log::Error("GameWiring", "The revival offer has no screen to show on; the hero dies.");
        if (auto* hero = Ravozi::Current()) hero->Kill();
    }
    void UpdateCrosshair(bool aBattleHud) override {
        if (GamePanel* hud = aBattleHud ? BattleHud() : StoryHud()) {
            hud->UpdateAim();
            hud->UpdateWeapon();
        }
    }
    void FadeWhiteFlash(bool aBattleHud) override {
        if (aBattleHud) {
            if (auto* screen = BattleMainUI::Current()) screen->Fade("FadeWhiteFlash");
            return;
        }
        if (InterfaceScript* ui = Interface()) ui->Fade("FadeWhiteFlash");
    }
};

// A story mission's notices go to the story HUD, its pointer and ending to the interface.
class MissionScreens final : public MissionInterface {
public:
    void ScoreNotice(int32_t aScore) override {
        if (GamePanel* hud = StoryHudFor("a score notice")) hud->PickUp("Score", aScore);
    }
    void KillStreakKill() override {
        if (GamePanel* hud = StoryHudFor("a kill-streak kill")) hud->AddKillStreakKill();
    }
    void ShowPointer(bool aShown) override {
        if (InterfaceScript* ui = Interface()) CursorManager::SetCursor(ui->world(), aShown);
    }
    void HideBanner() override {
        if (AdServicesManager* ads = AdServicesManager::instance.get()) ads->HideBanner();
    }
    void Results() override {
        // Stored at once: leaving during the results reveal must not lose the completion.
        ResultsPanel::SaveCompletion();
        if (InterfaceScript* ui = Interface()) ui->Results();
        else Log::Warning("GameWiring", "No interface to show the results on");
    }
    void GameOver() override {
        if (InterfaceScript* ui = Interface()) ui->GameOver();
        else Log::Warning("GameWiring", "No interface to show the game over on");
    }
    void OpenRateUs() override { MenuLinks::OpenRateUs(); }
};

// The shop items, the saved progress and the medals a mission hands on.
class MissionProgressKeeper final : public MissionProgress {
public:
    void ApplyShopItems() override { ShopItemManager::InitializeShopItems(); }
    void PersistProgress() override {
        if (!ArchiveData::HasInstance()) {
            Log::Error("GameWiring", "No preference store: the mission's progress is not saved");
            return;
        }
        UserData::Save(false);
    }
    // A medal already obtained takes no more progress, so both kinds of mission report are one step.
    void MedalProgress(int32_t aMedal, bool) override { MedalsBaseManager::Report(aMedal, 1); }
};

// Every advert of the game goes through the one advertising manager; without it nothing is ready
// and every video request is answered "not watched".
class AdvertsOfTheManager final : public AdvertServices {
public:
    bool BannerLoaded() override {
        AdServicesManager* ads = AdServicesManager::instance.get();
        return ads && ads->IsBannerLoaded();
    }
    void ShowBanner() override {
        if (AdServicesManager* ads = AdServicesManager::instance.get()) ads->ShowBanner();
    }
    void HideBanner() override {
        if (AdServicesManager* ads = AdServicesManager::instance.get()) ads->HideBanner();
    }
    bool RewardedVideoLoaded() override {
        AdServicesManager* ads = AdServicesManager::instance.get();
        return ads && ads->IsRewardVideoReady();
    }
    void ShowRewardedVideo(std::function<void(bool)> anAnswer) override {
        if (AdServicesManager* ads = AdServicesManager::instance.get()) ads->ShowRewardVedio(std::move(anAnswer));
        else if (anAnswer) anAnswer(false);
    }
};

class AnalyticsOfRemoteConfig final : public AnalyticsEvents {
public:
    void LogEvent(const std::string& aName, const std::string& aValue, const std::string& aMode) override {
        RemoteConfigManager::LogEvent(aName, aValue, aMode);
    }
};

// The menus' moves between screens go through the interface; leaving goes through the level.
class MenuMoves final : public MenuFlow {
public:
    void EndMenu() override {
        if (InterfaceScript* ui = Interface()) ui->EndMenu();
    }
    void ContinueGame() override {
        if (InterfaceScript* ui = Interface()) ui->ContinueGame();
    }
    void ContinueBattle() override {
        if (InterfaceScript* ui = Interface()) ui->ContinueBattle();
    }
    void BackToShop() override {
        if (InterfaceScript* ui = Interface()) ui->BackToShop();
    }
    void QuitGame() override {
        if (auto* level = LevelScript::Current()) level->QuitGame();
        else Log::Error("GameWiring", "No level to quit");
    }
};

// The game service account, the menu-visit adverts, and the rate-us dialog.
class MenuServicesOfTheGame final : public MenuServices {
public:
    bool SignedIn() override {
        PlayGamesServicesManager* services = PlayGamesServicesManager::Instance();
        return services && services->IsSignedIn();
    }
    void SignInSilently() override {
        if (PlayGamesServicesManager* services = PlayGamesServicesManager::Instance())
            services->Authenticate([] {
                if (PlayGamesServicesManager* signedIn = PlayGamesServicesManager::Instance()) signedIn->LoadFromCloud();
            });
        else Log::Info("GameWiring", "This build runs without a game service; no sign-in");
    }
    void MenuVisitAdverts() override { AdHighlyRecommented::MenuVisit(); }
    // This build has no rate-us dialog; the request is said, not answered.
    void OpenRateUs() override { MenuLinks::ReportMissing("openRateUs"); }
};

// A pick-up's notice goes to the story HUD (the battle HUD in a battle).
class StoryPickUpNotices final : public PickUpNotices {
public:
    void PickUpNotice(const std::string& aName, int32_t aValue) override {
        if (GamePanel* hud = StoryHudFor("a pick-up notice")) hud->PickUp(aName, aValue);
    }
};

// Icons are asked for while a mission is set up; a scene without a map says so once.
class MapIconsOfTheMap final : public MapIcons {
public:
    void CreateMapIcon(SceneObject& anObject, const std::string& aType) override {
        if (Map* map = Map::Current()) map->CreateMapIcon(anObject, aType);
        else MissionLinks::ReportMissing("the map (for map icons)");
    }
};

// Tips, award pop-ups and panels' button commands go to the interface controller.
class InterfaceTips final : public TipDisplay {
public:
    void ShowTips(const std::string& aTip) override {
        if (InterfaceScript* ui = Interface()) ui->ShowTips(aTip);
        else Log::Info("GameWiring", "No interface for the tip " + aTip);
    }
};

class InterfaceAchievements final : public AchievementDisplay {
public:
    void DisplayAchievement(int32_t aMedal) override {
        if (InterfaceScript* ui = Interface()) ui->DisplayAchievement(aMedal);
    }
};

class InterfaceButtons final : public ButtonCommands {
public:
    void RunButton(const std::string& aButton) override {
        if (InterfaceScript* ui = Interface()) ui->OnButton(aButton);
        else Log::Warning("GameWiring", "No interface for the button " + aButton);
    }
};

// The sound key's toggle shows on an open settings screen and is kept in the user data.
class SoundSettingOfTheGame final : public SoundSettingKeeper {
public:
    void RefreshSettingsPanel() override {
        InterfaceScript* ui = Interface();
        SceneObject* screen = ui ? ui->Panel(ui->settingsPanel, "SettingsPanel") : nullptr;
        if (screen && screen->activeInHierarchy())
            if (auto* settings = screen->GetComponent<SettingsPanel>()) settings->ResetPanel();
    }
    void SaveSoundSetting() override {
        if (!ArchiveData::HasInstance()) {
            Log::Error("GameWiring", "No preference store: the sound setting is not saved");
            return;
        }
        UserData::Save(false);
    }
};

// A cloud copy's mission progress reaches the mission records.
class MissionProgressReload final : public MissionProgressListener {
public:
    void MissionProgressChanged() override { MissionManager::LoadMissionProgress(GameData::missionProgress); }
};

// A vehicle's touch controls on the HUD on screen.
class VehicleHudSets final : public VehicleHud {
public:
    void UpdateJoystickSet(JoystickSet aSet) override {
        if (GamePanel* hud = StoryHudFor("a joystick set")) hud->UpdateJoystickSet(static_cast<GamePanel::JoystickSets>(aSet));
    }
    void UpdateBattleJoystickSet(JoystickSet aSet) override {
        if (GamePanel* hud = BattleHud()) hud->UpdateJoystickSet(static_cast<GamePanel::JoystickSets>(aSet));
        else Log::Warning("GameWiring", "No battle HUD for a joystick set");
    }
};

// The troops a vehicle carries are the mission's spawners.
class VehicleMissionPart final : public VehicleMission {
public:
    void DestroySpawners(SceneObject& anObject, bool aReportKills) override {
        SpawnerManager::DestroySpawners(&anObject, aReportKills);
    }
    int MissionNumber() override { return static_cast<int>(MissionManager::missionData.mission); }
};

// The level's vehicles, kept by the vehicle manager.
class MissionVehicleFleet final : public MissionVehicles {
public:
    void Initialize(World& aWorld) override { VehicleManager::Initialize(aWorld); }
    void Reset() override { VehicleManager::Reset(); }
    void Register(SceneObject& aParent, bool anAI, bool aMapIcons) override {
        VehicleManager::AddVehiclesFromChildren(aParent, anAI ? VehicleManager::CONTROLLER::AI : VehicleManager::CONTROLLER::Empty,
                                                aMapIcons);
    }
    void SetActive(bool aState) override { VehicleManager::SetVehiclesActive(aState); }
};
}  // namespace

void GameWiring::Connect() {
    // --- the interface flow ----------------------------------------------------------------------
    static MissionScreens missionScreens;
    static MissionProgressKeeper missionProgress;
    MissionLinks::screens = &missionScreens;
    MissionLinks::progress = &missionProgress;
    // The menus move between screens through the interface.
    static MenuMoves menuMoves;
    MenuLinks::flow = &menuMoves;

    // --- the story HUD ---------------------------------------------------------------------------
    static HeroScreens heroScreens;
    CharacterLinks::screens = &heroScreens;
    static StoryPickUpNotices pickUpNotices;
    PickUpManager::notices = &pickUpNotices;
    GamePanel::reportMedal = [](int32_t aMedal, int32_t aValue) { MedalsBaseManager::Report(aMedal, aValue); };

    // --- the shop and the economy ----------------------------------------------------------------
    static InterfaceTips tips;
    static InterfaceButtons buttons;
    Economy::tips = &tips;
    ShopPanel::tips = &tips;
    ShopPanel::buttons = &buttons;

    // --- the settings ----------------------------------------------------------------------------
    SettingsPanel::buttons = &buttons;
    ShopPanel::changeMenuHero = [](const std::string& aSkin) {
        if (MenuChangePlayer* hero = MenuChangePlayer::Instance.get()) hero->ChangePlayer(aSkin);
        else Log::Warning("GameWiring", "No menu hero to wear " + aSkin);
    };

    // --- the map, the minimap and the medals -----------------------------------------------------
    // Icons are asked for while a mission is set up; a scene without a map says so once.
    static MapIconsOfTheMap mapIcons;
    PickUpManager::mapIcons = &mapIcons;
    CharacterManager::mapIcons = &mapIcons;
    DestructibleManager::mapIcons = &mapIcons;
    static InterfaceAchievements achievements;
    MedalsBaseManager::achievements = &achievements;
    VehicleManager::mapIcons = &mapIcons;

    // --- vehicles --------------------------------------------------------------------------------
    VehicleWiring::Connect();
    static MissionVehicleFleet missionVehicles;
    MissionLinks::vehicles = &missionVehicles;
    SpawnerManager::addVehicle = [](const std::string& aType, const SpawnData& aSpawn) {
        Vehicle* v = VehicleManager::AddVehicle(aType, VehicleManager::CONTROLLER::AI, aSpawn);
        if (v) v->SetVehicleActive(true);
        return v != nullptr;
    };
    static VehicleHudSets vehicleHud;
    static VehicleMissionPart vehicleMission;
    VehicleLinks::hud = &vehicleHud;
    VehicleLinks::mission = &vehicleMission;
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
    static MenuServicesOfTheGame menuServices;
    MenuLinks::services = &menuServices;
    static MissionProgressReload missionProgressReload;
    GamePlayData::missionListener = &missionProgressReload;
    PlayGamesServicesManager::tips = &tips;

    // --- battle soldiers -------------------------------------------------------------------------
    SoldierWiring::Connect();

    // --- battle mode -------------------------------------------------------------------------------

    // --- the audio manager's sound key (M) -------------------------------------------------------
    static SoundSettingOfTheGame soundSetting;
    if (auto* audio = Scripts::audioManager.get()) audio->settingKeeper = &soundSetting;
}

void GameWiring::ConnectAdverts() {
    // Every advert of the game goes through the one advertising manager.
    static AdvertsOfTheManager adverts;
    static AnalyticsOfRemoteConfig analytics;
    InterfaceLinks::adverts = &adverts;
    InterfaceLinks::analytics = &analytics;
    GamePanel::adverts = &adverts;
    // The pause key shows the banner (loading one first when none is loaded) and resuming hides it.
    if (InputManager* input = Scripts::inputManager.get()) {
        input->showBanner = [] { adverts.ShowBanner(); };
        input->hideBanner = [] { adverts.HideBanner(); };
    }
}

}  // namespace rv
