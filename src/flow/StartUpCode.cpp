#include "flow/StartUpCode.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "core/Data.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "flow/GameWiring.h"
#include "flow/LaunchOptions.h"
#include "missions/GameControllerCopy.h"
#include "missions/MissionManager.h"
#include "platform/input/InputSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"
#include "core/ArchiveData.h"
#include "progress/UserData.h"
#include "ui/Languages.h"
#include "ui/Options.h"
#include "ui/ResourceManager.h"
#include "ui/XLocalization.h"

namespace rv {

RV_COMPONENT_KIND(StartUpCode);

void StartUpCode::DescribeFields(FieldTable& f) {
    f.Add("alreadyPlayTimes", &StartUpCode::alreadyPlayTimes)
        .Add("showVideoGunPlaneTimes", &StartUpCode::showVideoGunPlaneTimes)
        .Add("isFirstAppShowHighRecommented", &StartUpCode::isFirstAppShowHighRecommented)
        .Add("isShowAdsFromSettlement", &StartUpCode::isShowAdsFromSettlement)
        .Add("alreadyCalledAuthenticate", &StartUpCode::alreadyCalledAuthenticate)
        .Add("globalsText", &StartUpCode::globalsText)
        .Add("sharedText", &StartUpCode::sharedText)
        .Add("isLoad", &StartUpCode::isLoad)
        .Add("isLogEnabled", &StartUpCode::isLogEnabled)
        .Add("pInitialized", &StartUpCode::pInitialized);
}

void StartUpCode::Fail(const std::string& what) {
    failed_ = true;
    failure_ = what;
    Log::Error("StartUpCode", "Start-up stopped: " + what);
    world().runReport().outcome = "boot failed";
    world().runReport().Fail("start-up failed: " + what);
}

void StartUpCode::Awake() {
    Scripts::startManager = this;
    Log::SetEnabled(isLogEnabled);
    world().MarkPersistent(gameObject());

    Resources* resources = world().resources();
    if (!resources) {
        Fail("no content folder is set, so the data texts cannot be read");
        return;
    }
    std::optional<std::string> globals = resources->ReadText(globalsText);
    std::optional<std::string> shared = resources->ReadText(sharedText);
    if (!globals || !shared) {
        Fail(Str("the data text ", globals ? sharedText : globalsText, " is missing from the content"));
        return;
    }
    try {
        Data::Initialize(*globals, *shared, globalsText, sharedText);
    } catch (const std::exception& e) {
        Fail(e.what());
        return;
    }
    // -1 leaves the pace to the display (vsync where the driver offers it).
    world().time().SetTargetFrameRate(Data::targetFrameRate);
}

bool StartUpCode::ScenesLoadable() {
    // Content comes from local folders: a scene file that is not there now never will be.
    Resources* resources = world().resources();
    for (const char* file : {"Scenes/StartUp.json", "Scenes/Game.json"}) {
        if (resources && resources->Resolve(file)) continue;
        Fail(Str("the scene file ", file, " is missing from the content folders"));
        return false;
    }
    return true;
}

void StartUpCode::Update() {
    if (pInitialized || failed_ || initializeRan_) return;
    if (!ScenesLoadable()) return;
    Initialize();
    pInitialized = true;
}

void StartUpCode::LoadSavedProgress() {
    if (!Data::loadUserData || isLoad) return;
    isLoad = true;
    if (!ArchiveData::HasInstance()) {
        // A world assembled without storage (some tools and tests) has nowhere to read from.
        Log::Warning("StartUpCode", "LoadUserData is set but no preference store is open; using the settings text.");
        return;
    }
    try {
        UserData::Load();
    } catch (const std::exception& e) {
        // UserData keeps its own backups of texts it cannot take; anything else that goes wrong
        // (a store that refuses to read or write) must not cost the run: start from the shipped
        // settings again, with the stored text copied aside before a later save replaces it.
        Log::Error("StartUpCode", Str("Loading the saved progress failed (", e.what(), "); continuing with the settings text."));
        KeepSaveAside();
        RestoreShippedSettings();
        return;
    }
    MissionManager::LoadMissionProgress(GameData::missionProgress);
}

void StartUpCode::KeepSaveAside() {
    PreferenceStore& prefs = ArchiveData::GetInstance().store();
    std::string text = prefs.GetString(UserData::kSaveKey, "");
    if (text.empty()) return;
    prefs.SetString(UserData::kBackupKey, text);
    Log::Warning("StartUpCode", Str("The saved progress is kept under \"", UserData::kBackupKey, "\"."));
}

void StartUpCode::RestoreShippedSettings() {
    Resources* resources = world().resources();
    std::optional<std::string> globals = resources ? resources->ReadText(globalsText) : std::nullopt;
    std::optional<std::string> shared = resources ? resources->ReadText(sharedText) : std::nullopt;
    if (!globals || !shared) throw std::runtime_error("the data texts can no longer be read");
    Data::Initialize(*globals, *shared, globalsText, sharedText);
}

void StartUpCode::Initialize() {
    Log::Info("StartUpCode", "Initialize() called.");
    if (pInitialized || initializeRan_) return;
    // Whatever happens below, it never runs again: a retry would create the managers twice.
    initializeRan_ = true;
    if (failed_) return;
    try {
        LoadSavedProgress();
        Scripts::Initialize(*gameObject());
        GameData::Start();
        // On a touch build a desktop mouse stands in for a finger, so the on-screen controls work.
        if (InputSystem* input = world().GetSystem<InputSystem>()) input->SetTouchBuild(GameData::mobile);
        GameWiring::Connect();
        CreateServices();
        ApplyLaunchOptions();
        if (ComponentRegistry::Global().Find("MedalsManager"))
            Scripts::medalsManager = Scripts::CreateManager(*gameObject(), "MedalsManager");
        else
            Log::Warning("StartUpCode", "No medals manager in this build; medal progress is kept but not announced.");
        ApplyVisuals();
        // The process-wide look-ups read the run's content from here on.
        XLocalization::SetResources(world().resources());
        ResourceManager::GetInstance().SetResources(world().resources());
        Languages::Init(Data::branding);
    } catch (const std::exception& e) {
        Fail(e.what());
        return;
    }
    SceneManager* scenes = world().GetSystem<SceneManager>();
    if (!scenes) {
        Fail("there is no scene manager to load Game");
        return;
    }
    scenes->LoadSceneAsync(FirstScene());
}

std::string StartUpCode::FirstScene() const {
    // A battle map named on the command line is played at the mode's stored level.
    const LaunchOptions launch = LaunchOptions::Of(world());
    bool zombie = false;
    if (!GameControllerCopy::IsBattleScene(launch.scene, zombie)) return "Game";
    const char* mode = GameControllerCopy::ModeName(zombie);
    GameData::currentMapLevel = ArchiveData::HasInstance() ? ArchiveData::GetInstance().GetMapLevel(mode) : 1;
    GameData::currentMapName = launch.scene;
    Log::Info("StartUpCode", Str("Launching straight into ", launch.scene, " at ", mode, " level ", GameData::currentMapLevel, "."));
    return launch.scene;
}

void StartUpCode::ApplyVisuals() {
    Options::ApplySavedScreen(world());
    try {
        Options::SetVisuals(world());
    } catch (const std::runtime_error& e) {
        // A saved name from another build must not stop the game: it plays at the renderer's
        // default look and says which name it did not know.
        Log::Error("StartUpCode", Str(e.what(), " (\"", Data::quality, "\"); the default look stays."));
    }
}

void StartUpCode::CreateServices() {
    // The promotion list first: the remote configuration hands its value to it.
    for (const char* kind : {"CrashReportInit", "PromotionGameManager", "RemoteConfigManager", "MoreGamesControllerFull", "AdServicesManager"})
        Scripts::CreateManager(*gameObject(), kind);
    // The adverts are drawn above every screen of every scene, so their canvas stays with the boot object.
    Resources* resources = world().resources();
    if (resources && resources->Resolve("Prefabs/UI/AdvertScreen.json"))
        resources->LoadTemplate("UI/AdvertScreen")->Instantiate(world(), gameObject());
    else
        Log::Error("StartUpCode", "The advert screen UI/AdvertScreen is missing from the content; adverts cannot be shown.");
}

void StartUpCode::ApplyLaunchOptions() {
    const LaunchOptions launch = LaunchOptions::Of(world());
    if (launch.mission <= 0) return;
    // A launch option for testing and demos: it plays the mission whether or not it is unlocked.
    GameData::mission = launch.mission;
    Data::scene = "Level";
    Log::Info("StartUpCode", Str("Launching straight into mission ", launch.mission, "."));
}

void StartUpCode::OnApplicationPause(bool paused) {
    if (!paused) StartSequence(RepairOrientation());
}

Sequence StartUpCode::RepairOrientation() {
    // Only a phone can come back from another app in portrait; a desktop window keeps its shape,
    // so there is nothing to repair here.
    if (!GameData::mobile) co_return;
    co_await Seconds(0.5f);
    Log::Info("StartUpCode", "Resumed: this platform reports no portrait orientation to repair.");
}

void StartUpCode::OnDestroy() {
    if (Scripts::startManager == this) Scripts::startManager.reset();
    // Only the boot object that ran start-up bound the look-ups; the content folder they read
    // belongs to the world going away with it.
    if (!initializeRan_) return;
    XLocalization::SetResources(nullptr);
    if (ResourceManager::GetInstance().resources() == world().resources()) ResourceManager::GetInstance().SetResources(nullptr);
}

}  // namespace rv
