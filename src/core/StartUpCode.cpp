/*
 * Boots the game in two stages. Awake registers the component, makes its object persistent and
 * loads the data texts; Update then waits until the scenes can be found and calls Initialize,
 * which creates the managers, starts GameData and asks for the Game scene. Failures in either
 * stage go through Fail, and failed_ keeps the second stage from running on data that was not
 * loaded.
 */
#include "core/StartUpCode.h"

#include <exception>

#include "core/Data.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_REGISTER_COMPONENT(StartUpCode);

// The first four members come from StartManager; listing them here makes them reachable by name on
// this component too.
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

// Records the failure and asks for the run to end, but does not throw: the calling method goes on
// unless it returns right after.
void StartUpCode::Fail(const std::string& what) {
    failed_ = true;
    failure_ = what;
    Log::Error("StartUpCode", "Start-up stopped: " + what);
    world().runReport().outcome = "boot failed";
    world().runReport().quitRequested = true;
}

void StartUpCode::Awake() {
    Scripts::startManager = this;
    Log::SetEnabled(isLogEnabled);
    // The managers become children of this object, so it has to outlive the change to the Game
    // scene or they would go with it.
    world().MarkPersistent(gameObject());

    Resources* resources = world().resources();
    if (!resources) {
        Fail("no content folder is set, so the data texts cannot be read");
        return;
    }
    std::optional<std::string> globals = resources->ReadText(globalsText);
    std::optional<std::string> shared = resources->ReadText(sharedText);
    if (!globals || !shared) {
        // Names one text even when both are missing: globals is tested first, so globalsText is
        // then the one reported.
        Fail(Str("the data text ", globals ? sharedText : globalsText, " is missing from the content"));
        return;
    }
    try {
        Data::Initialize(*globals, *shared, globalsText, sharedText);
    } catch (const std::exception& e) {
        Fail(e.what());
        return;
    }
    // The platform keeps its own frame pacing; -1 means exactly that.
    if (Data::targetFrameRate != -1)
        Log::Warning("StartUpCode", Str("TargetFrameRate ", Data::targetFrameRate, " is not applied: this platform paces frames itself."));
}

// Update asks again on later frames until this is true, so the flag keeps the warning to a single
// line. A missing content folder counts as not loadable.
bool StartUpCode::ScenesLoadable() {
    Resources* resources = world().resources();
    bool loadable = resources && resources->Resolve("Scenes/StartUp.json") && resources->Resolve("Scenes/Game.json");
    if (!loadable && !warnedScenesMissing_) {
        warnedScenesMissing_ = true;
        Log::Warning("StartUpCode", "Waiting for the scenes StartUp and Game to be loadable.");
    }
    return loadable;
}

void StartUpCode::Update() {
    // The three flags cover different cases: pInitialized a finished boot step, failed_ an error
    // in Awake, and initializeRan_ a direct call to Initialize, which does not set pInitialized
    // itself.
    if (pInitialized || failed_ || initializeRan_) return;
    if (!ScenesLoadable()) return;
    Initialize();
    // Also set when Initialize ended in Fail, so it tells that the step is over, not that it
    // succeeded.
    pInitialized = true;
}

void StartUpCode::LoadSavedProgress() {
    if (!Data::loadUserData || isLoad) return;
    isLoad = true;
    // Saved progress arrives with its own store; until then a run keeps the settings text's values.
    Log::Warning("StartUpCode", "LoadUserData is set but this build has no saved-progress store yet; using the settings text.");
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
        if (ComponentRegistry::Global().Find("MedalsManager"))
            Scripts::medalsManager = Scripts::CreateManager(*gameObject(), "MedalsManager");
        else
            Log::Warning("StartUpCode", "No medals manager in this build; medal progress is kept but not announced.");
    } catch (const std::exception& e) {
        Fail(e.what());
        return;
    }
    SceneManager* scenes = world().GetSystem<SceneManager>();
    if (!scenes) {
        Fail("there is no scene manager to load Game");
        return;
    }
    // Asked for last, so that the managers already exist when components of the Game scene look
    // for them through Scripts.
    scenes->LoadSceneAsync("Game");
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
    // A second boot component may have put itself in the registry since. Without the comparison,
    // destroying the older one would clear the newer one's entry.
    if (Scripts::startManager == this) Scripts::startManager.reset();
}

bool StartUpCode::SwitchToStartUpIfMissing(Component& component, const char* className) {
    if (component.world().Find(kBootObjectName)) return false;
    Log::Warning(className, "Switching to StartUp scene!");
    if (SceneManager* scenes = component.world().GetSystem<SceneManager>())
        scenes->LoadScene("StartUp");
    else
        Log::Error(className, "There is no scene manager to load StartUp.");
    return true;
}

}  // namespace rv
