/*
 * Runs the canvas that carries the menus, the HUD, pausing, fades, cinematic shots, tips and the
 * end screens. Awake registers the component and switches on the base layers, then Start opens the
 * menu or the mission according to Data::scene. Moves between screens pair an immediate part
 * (fade, camera set, panels off) with a coroutine that finishes the move later. Flags such as
 * missionEnded_ and leaving_, and counters such as fadeRequest_ and cinematicShot_, let a late
 * coroutine see that it has been overtaken. Pausing and cinematics save the play camera in the
 * same two fields, so the two must not overlap.
 */
#include "flow/InterfaceScript.h"

#include "core/InterfaceLinks.h"

#include "camera/AmbientManager.h"
#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/Character.h"
#include "characters/Ravozi.h"
#include "core/AudioManager.h"
#include "core/CursorManager.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "flow/LevelScript.h"
#include "core/Scripts.h"
#include "flow/StartUpCode.h"
#include "missions/MissionManager.h"
#include "missions/TargetManager.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Sequence.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AtlasManager.h"
#include "ui/GamePanel.h"
#include "vehicles/Vehicle.h"
#include "ui/XLocalization.h"
#include "ui/XTweenAlpha.h"
#include "ui/XTweenHeight.h"
#include "ui/XTweenPosition.h"

namespace rv {

RV_COMPONENT_KIND(InterfaceScript);

// Awake fills this registry slot, so callers must expect null before that and for a canvas that
// switched itself off for want of the boot object.
InterfaceScript* InterfaceScript::Current() { return Scripts::interfaceScript.As<InterfaceScript>().get(); }

namespace {
constexpr float kCinematicTimeScale = 0.1f;
// Scaled together with the time scale: 0.1 / 0.002 gives 50 physics steps per real second, the
// same as 1 / 0.02 in normal play. Change one and the other must follow.
constexpr float kCinematicFixedStep = 0.002f;
constexpr float kPlayFixedStep = 0.02f;
// The save warning line of the canvas (ui/SaveNotice).
constexpr const char* kSaveNotice = "SaveNotice";
constexpr float kCinematicSeconds = 0.3f;  // game time: 3 s of real time at the shot's speed
// A factor on the player's music volume, not a volume: a setting of 0.8 plays at 0.08 during a
// shot.
constexpr float kCinematicMusic = 0.1f;
// Game time between the end of a mission, when the HUD goes, and the results or game over screen.
constexpr float kEndPanelSeconds = 2.0f;
constexpr float kTipsSeconds = 2.0f;
constexpr float kAchievementSeconds = 4.0f;
constexpr const char* kMarkerSuffix = "Camera_Dummy";

// By name anywhere in the scene, inactive objects included ("MenuObjects" is hidden during play).
SceneObject* FindInScene(World& world, const std::string& name) {
    // Roots are tried in order and the first match wins, so a name used twice gives the earlier
    // root's object. A root waiting to be destroyed is skipped together with everything under it.
    for (SceneObject* root : world.RootObjects()) {
        if (root->isDestroyPending()) continue;
        if (root->name() == name) return root;
        if (Transform* t = root->transform().FindDeep(name)) return t->gameObject();
    }
    return nullptr;
}

// May be null; callers test it, so the flow goes on without sound.
AudioManager* Audio() { return Scripts::audioManager.get(); }

// No hero counts as on foot, so the end screens then use the hero's camera set.
bool HeroInVehicle() {
    auto* hero = Ravozi::Current();
    return hero && hero->vehicleData.isInVehicle;
}

// Switching a tween off and on starts it again from its beginning.
template <typename T>
void RestartTweens(SceneObject& object) {
    for (T* tween : object.GetComponents<T>()) {
        tween->SetEnabled(false);
        tween->SetEnabled(true);
    }
}
}  // namespace

// Binds the scene's field names to the members. A panel left unset here is not lost, because Panel
// and ShowPanel look it up by child name at first use.
void InterfaceScript::DescribeFields(FieldTable& f) {
    f.Add("gamePanel", &InterfaceScript::gamePanel);
    f.Add("pausePanel", &InterfaceScript::pausePanel);
    f.Add("optionsPanel", &InterfaceScript::optionsPanel);
    f.Add("fadePanel", &InterfaceScript::fadePanel);
    f.Add("resultsPanel", &InterfaceScript::resultsPanel);
    f.Add("gameOverPanel", &InterfaceScript::gameOverPanel);
    f.Add("eventSystem", &InterfaceScript::eventSystem);
    f.Add("splashPanel", &InterfaceScript::splashPanel);
    f.Add("menuPanel", &InterfaceScript::menuPanel);
    f.Add("missionChoicePanel", &InterfaceScript::missionChoicePanel);
    f.Add("missionSelectPanel", &InterfaceScript::missionSelectPanel);
    f.Add("shopPanel", &InterfaceScript::shopPanel);
    f.Add("settingsPanel", &InterfaceScript::settingsPanel);
    f.Add("achievementsOverviewPanel", &InterfaceScript::achievementsOverviewPanel);
    f.Add("selfProfilePanel", &InterfaceScript::selfProfilePanel);
    f.Add("dailyRewardPanel", &InterfaceScript::dailyRewardPanel);
    f.Add("luckDrawPanel", &InterfaceScript::luckDrawPanel);
    f.Add("endGamePanel", &InterfaceScript::endGamePanel);
    f.Add("confirmationPanel", &InterfaceScript::confirmationPanel);
    f.Add("overlayPanel", &InterfaceScript::overlayPanel);
    f.Add("achievementPanel", &InterfaceScript::achievementPanel);
    f.Add("adHighRecommendMenu", &InterfaceScript::adHighRecommendMenu);
    f.Add("leaderboardPanel", &InterfaceScript::leaderboardPanel);
    f.Add("loadingPanel", &InterfaceScript::loadingPanel);
    f.Add("uiCamera", &InterfaceScript::uiCamera);
    f.Add("tipsPanel", &InterfaceScript::tipsPanel);
    f.Add("tipsText", &InterfaceScript::tipsText);
    f.Add("mapDataTexture", &InterfaceScript::mapDataTexture);
}

// Returns the member if it is set, otherwise searches the whole canvas below this object and keeps
// the find for next time. The name is not checked against a member that is already set. Null means
// the canvas has no such child.
SceneObject* InterfaceScript::Panel(Ref<SceneObject>& member, const char* childName) {
    if (!member)
        if (Transform* found = transform().FindDeep(childName)) member = Ref<SceneObject>(found->gameObject());
    return member.get();
}

// Without the boot object the whole canvas goes off before it registers itself or touches the
// clock. The flag is needed as well, since Start tests it to do nothing.
void InterfaceScript::Awake() {
    if (!world().Find(StartUpCode::kBootObjectName)) {
        Log::Warning("InterfaceScript", "Deactivating InterfaceScript.");
        deactivated_ = true;
        gameObject()->SetActive(false);
        return;
    }
    // Slow motion of the last visit (bullet time, a cinematic) ends with it, physics step too.
    world().time().SetTimeScale(1.0f);
    world().time().SetFixedDeltaTime(kPlayFixedStep);
    // Set only after the boot check, so a canvas that has switched itself off never takes the
    // place of a working one in the registry.
    Scripts::interfaceScript = Ref<Component>(this);
    if (Resources* resources = world().resources())
        AtlasManager::Load(*resources);
    else
        Log::Warning("InterfaceScript", "No content to load the sprite atlases from.");
    // Must run before any panel opens, because SetSelectedObject reads the flag it sets to decide
    // whether a button is shown as selected.
    LogControllers();
    // Everything directly on the canvas goes off first, whatever state the scene was stored in;
    // the few layers listed next come back on, and the remaining screens wait until something
    // opens them.
    for (Transform* child : transform().children()) child->gameObject()->SetActive(false);
    // The event system stays on as well: without it no button of the canvas could be pressed.
    for (auto [member, name] : {std::pair{&uiCamera, "UICamera"}, {&overlayPanel, "OverlayPanel"},
                                {&fadePanel, "FadePanel"}, {&achievementPanel, "AchievementPanel"},
                                {&adHighRecommendMenu, "AdHighRecommendMenu"}, {&eventSystem, "EventSystem"}})
        if (SceneObject* shown = Panel(*member, name)) shown->SetActive(true);
    // The player must always be able to see that progress is not being saved.
    if (Transform* notice = transform().Find(kSaveNotice)) notice->gameObject()->SetActive(true);
}

void InterfaceScript::LogControllers() {
    Log::Info("InterfaceScript", "Detecting joystick names...!");
    int found = 0;
    if (InputSystem* input = world().GetSystem<InputSystem>())
        for (const GamepadState& pad : input->raw().pads()) {
            // Slots without a pad are part of the list too and must not count as a find.
            if (!pad.connected) continue;
            Log::Info("InterfaceScript", "Joystick name: " + pad.name);
            ++found;
        }
    if (found > 0) {
        Log::Info("InterfaceScript", "At least one joystick found!");
        // Only ever set here, not cleared: a run that finds no pad leaves an earlier detection
        // standing.
        Data::controllerUseDetected = true;
    } else {
        Log::Info("InterfaceScript", "No joystick names found!");
    }
}

// Each layer is moved to the end in turn, so a later one in the list draws over an earlier one:
// options lowest, then tips, achievements, overlays and the fade. A layer that is not a direct
// child of the canvas is left where it is, as its sibling order would mean nothing here.
void InterfaceScript::Start() {
    if (deactivated_) return;
    // Panels are appended to the canvas by their owners; these layers must draw over all of them.
    for (auto [member, name] : {std::pair{&optionsPanel, "OptionsPanel"}, {&tipsPanel, "TipsPanel"},
                                {&achievementPanel, "AchievementPanel"}, {&overlayPanel, "OverlayPanel"},
                                {&fadePanel, "FadePanel"}})
        if (SceneObject* layer = Panel(*member, name); layer && layer->transform().parent() == &transform())
            layer->transform().SetAsLastSibling();
    // Moved after the fade layer, which keeps the warning readable even while the screen is faded
    // out.
    if (Transform* notice = transform().Find(kSaveNotice)) notice->SetAsLastSibling();
    Log::Info("InterfaceScript", "Scene is : " + Data::scene);
    // LeaveForScene writes this name before the scene is reloaded, and that is how a retry lands
    // in the mission and a quit in the menu. Any name other than "Menu" starts the mission.
    if (Data::scene == "Menu")
        StartMenu();
    else
        StartGame();
}

// Reached straight from Start after a reload, or from EndMenu one second after the menu closes. In
// the second case the scene and this component are the same ones that showed the menu, so state of
// an earlier mission has to be reset here.
void InterfaceScript::StartGame() {
    Log::Info("InterfaceScript", Str("StartGame called. Mission: ", GameData::mission));
    Data::scene = "Level";
    if (SceneObject* menuObjects = world().Find("MenuObjects")) menuObjects->SetActive(false);
    auto* level = LevelScript::Current();
    if (!level) {
        Log::Error("InterfaceScript", "There is no level to start the mission in.");
        return;
    }
    // The fade EndMenu started takes about 2.5 s but this runs after 1 s, so it is still going.
    // Left alone it would keep turning down the music of the mission.
    StopMusicFadeOut();
    // While this stays true Trigger refuses shots and the HUD does not return after one, so it
    // must be cleared for each new mission.
    missionEnded_ = false;
    endCameraShown_ = false;
    // One analytics event per level start, from the menu, the mission list, a retry or the next mission.
    InterfaceLinks::LogEvent("LevelStartStory", std::to_string(GameData::mission), "StroyMode");
    level->StartLevel();
    // The HUD's start sequence opens the input (MissionManager::StartMission) once its get-ready
    // banner is over; starting it here too would count the mission's time from behind the banner.
    SetLightingStyle(MissionManager::missionData.ambientStyle);
    Fade("FadeInGame");
    ShowPanel(gamePanel, "GamePanel", true);
}

// Looks a missing member up as Panel does, then switches it. A panel the canvas does not have is
// passed over without a word; callers that need it report that themselves.
void InterfaceScript::ShowPanel(Ref<SceneObject>& panel, const char* name, bool shown) {
    if (!panel) {
        Transform* found = transform().FindDeep(name);
        if (found) panel = Ref<SceneObject>(found->gameObject());
    }
    if (panel) panel->SetActive(shown);
}

void InterfaceScript::PlayInterfaceSound(const std::string& aName) {
    if (auto* audio = Scripts::audioManager.get()) audio->PlaySFX(aName);
}

// Swaps the HUD for the pause screen and puts the camera in its "Pause" set on the same target.
// The set and target of play are saved first for UnPauseGame. The time scale is not touched here.
void InterfaceScript::PauseGame() {
    ShowPanel(gamePanel, "GamePanel", false);
    PlayInterfaceSound("Interface/Pause");
    ShowPanel(optionsPanel, "OptionsPanel", true);
    ShowPanel(pausePanel, "PausePanel", true);
    SetSelectedObject(world().Find("PauseResumeButton"));
    // Both are emptied before reading, so a camera that gives no set or target leaves nothing
    // stale behind. An empty set name later tells UnPauseGame to leave the camera alone.
    previousCameraTarget.reset();
    previousCameraSetting.clear();
    if (CameraData* data = CameraManager::activeCameraData()) previousCameraSetting = data->settings;
    if (CameraManager::activeCamera) {
        std::optional<CameraSettingValue> target = CameraManager::GetSetting("target");
        // A camera setting can hold several kinds of value; a target that is not a scene object
        // leaves the saved one null.
        if (target)
            if (auto* object = std::get_if<Ref<SceneObject>>(&*target)) previousCameraTarget = *object;
        CameraManager::UpdateSettings("Pause", previousCameraTarget.get());
    }
}

// Undoes PauseGame in two parts: the pause screens always close, while the sound, HUD and camera
// come back only if the scene is not being left.
void InterfaceScript::UnPauseGame() {
    ShowPanel(pausePanel, "PausePanel", false);
    ShowPanel(optionsPanel, "OptionsPanel", false);
    // Leaving resumes first; the HUD and the play camera must not come back over the fade-out.
    if (leaving_) return;
    PlayInterfaceSound("Interface/UnPause");
    ShowPanel(gamePanel, "GamePanel", true);
    if (CameraManager::activeCamera && !previousCameraSetting.empty())
        CameraManager::UpdateSettings(previousCameraSetting, previousCameraTarget.get());
}

// Switches off the single fades but not the panel that holds them, so the next Fade only has to
// switch on one child.
void InterfaceScript::HideFades() {
    if (!fadePanel)
        if (Transform* found = transform().FindDeep("FadePanel")) fadePanel = Ref<SceneObject>(found->gameObject());
    if (!fadePanel) return;
    for (Transform* child : fadePanel->transform().children()) child->gameObject()->SetActive(false);
}

// One fade shows at a time: the others go off, the named child goes on, and a timer as long as its
// tween clears it again. An unknown name still clears the running fade.
void InterfaceScript::Fade(const std::string& fadeName) {
    Log::Info("InterfaceScript", "Fade received: " + fadeName);
    HideFades();
    // Raised even if the name turns out to be unknown, so that the timer of any earlier fade is
    // out of date from here on.
    ++fadeRequest_;
    Transform* found = fadePanel ? fadePanel->transform().Find(fadeName) : nullptr;
    if (!found) {
        Log::Warning("InterfaceScript", "Fade FadeObject not found!");
        return;
    }
    SceneObject* fade = found->gameObject();
    fade->SetActive(true);
    float seconds = 0.0f;
    if (auto* tween = fade->GetComponent<XTweenAlpha>()) {
        // Switching it off and on starts the tween from its beginning.
        tween->SetEnabled(false);
        tween->SetEnabled(true);
        seconds = tween->duration;
    } else {
        Log::Warning("InterfaceScript", "Fade " + fadeName + " has no alpha tween; it ends at once.");
    }
    StartSequence(FadeDoneAfter(seconds, fadeRequest_));
}

// Suppose fade 4 is waiting when fade 5 starts. Timer 4 wakes, finds the counter at 5 and does
// nothing; without the check it would cut fade 5 off early.
Sequence InterfaceScript::FadeDoneAfter(float seconds, int request) {
    co_await Seconds(seconds);
    if (request == fadeRequest_) FadeDone();
}

void InterfaceScript::FadeDone() { HideFades(); }

// The part EndGame and RetryGame share: block pausing, clear the screens, start both fades, name
// the next scene and reset the clock. It does not leave by itself; the caller must start
// LeaveAfter.
void InterfaceScript::LeaveForScene(const char* scene) {
    // The pause key would resume into the fade-out or pause the frozen scene; the reload comes anyway.
    leaving_ = true;
    Data::pausingAllowed = false;
    ShowPanel(resultsPanel, "ResultsPanel", false);
    ShowPanel(gameOverPanel, "GameOverPanel", false);
    ShowPanel(gamePanel, "GamePanel", false);
    StartMusicFadeOut();
    Fade("FadeOutGame");
    // Read by Start once the scene is loaded again, which is where the choice between menu and
    // mission is made.
    Data::scene = scene;
    // LeaveAfter waits in game time. From a pause at scale 0 its 0.9 s would never pass, and from
    // a cinematic at 0.1 they would take 9 s.
    world().time().SetTimeScale(1.0f);
    world().time().SetFixedDeltaTime(kPlayFixedStep);
    if (CameraManager::activeCamera)
        CameraManager::UpdateSettings("HammerSky", TargetManager::GetTargetData(*gameObject()).gameObject.get());
}

// The flag is kept in Data rather than in this component so that it can outlast the scene. It is
// set before the wait, well ahead of the quit.
void InterfaceScript::EndGame(bool isContinue) {
    LeaveForScene("Menu");
    Data::autoToMission = isContinue;
    StartSequence(LeaveAfter(false));
}

void InterfaceScript::RetryGame() {
    ShowPanel(pausePanel, "PausePanel", false);
    LeaveForScene("Level");
    StartSequence(LeaveAfter(true));
}

// The wait gives the fade-out time to show. The level is looked up after it, not before, because
// it may have gone in the meantime.
Sequence InterfaceScript::LeaveAfter(bool retry) {
    co_await Seconds(0.9f);
    auto* level = LevelScript::Current();
    if (!level) {
        Log::Error("InterfaceScript", "There is no level to leave.");
        co_return;
    }
    if (retry)
        level->RetryGame();
    else
        level->QuitGame();
}

// A running fade is stopped first; two at once would both multiply the same volumes and silence
// the music much too soon.
void InterfaceScript::StartMusicFadeOut() {
    StopMusicFadeOut();
    musicFadeRunning_ = true;
    musicFade_ = StartSequence(MusicFadeOutSequence());
}

void InterfaceScript::StopMusicFadeOut() {
    // The flag guards the handle: it is true only between the start of a fade and its end, so a
    // finished sequence is not stopped again.
    if (!musicFadeRunning_) return;
    StopSequence(musicFade_);
    musicFadeRunning_ = false;
}

// The factors multiply up, so the fall is steeper than a straight line: a volume of 1 goes to
// 0.99, then 0.970, then 0.941. The 99 steps of 0.025 s take about 2.5 s of game time. The
// original volume is not kept, so whoever wants music again must set it.
Sequence InterfaceScript::MusicFadeOutSequence() {
    Log::Info("InterfaceScript", "MusicFadeOutSequence started!");
    for (int i = 99; i >= 1; --i) {
        // Fetched anew at each step, since the audio manager may disappear while the sequence
        // sleeps.
        if (auto* audio = Scripts::audioManager.get())
            for (Ref<AudioSource>& music : audio->musicAudioSources)
                if (music) music->volume *= static_cast<float>(i) * 0.01f;
        co_await Seconds(0.025f);
    }
    Log::Info("InterfaceScript", "MusicFadeOutSequenceout ended!");
    musicFadeRunning_ = false;
}

// Opens a panel after 1.5 s, or at once when time stands still. There is one slot for the panel
// and one for the action, so a second call before the first has opened replaces both.
void InterfaceScript::GoToMenuPanel(SceneObject* panel, std::function<void()> action) {
    goToPanel = Ref<SceneObject>(panel);
    actionEvent = std::move(action);
    if (world().time().timeScale() == 0.0f) {
        OpenMenuPanel();
        return;
    }
    StartSequence(OpenMenuPanelAfterWait());
}

Sequence InterfaceScript::OpenMenuPanelAfterWait() {
    // Real time, unlike most waits here, so slow motion does not hold the menu back.
    co_await RealSeconds(1.5f);
    OpenMenuPanel();
}

// Shows the stored panel, selects its back button, plays the sound and then runs the action, which
// can therefore count on the panel being active.
void InterfaceScript::OpenMenuPanel() {
    SceneObject* panel = goToPanel.get();
    if (!panel) {
        Log::Error("InterfaceScript", "OpenMenuPanel: the panel to open is gone.");
        return;
    }
    panel->SetActive(true);
    const std::string& name = panel->name();
    // The button's name comes from the panel's: "ShopPanel" is cut at 4 to "Shop", giving
    // "ShopBackButton". A new menu screen has to follow this pattern for its back button to be
    // preselected.
    size_t cut = name.find("Panel");
    if (cut == std::string::npos)
        Log::Warning("InterfaceScript", "Panel " + name + " has no \"Panel\" in its name; no back button to select.");
    else
        SetSelectedObject(world().Find(name.substr(0, cut) + "BackButton"));
    PlayInterfaceSound("Interface/Respawn");
    // MenuTransition passes null, which makes an empty function; calling that would throw.
    if (actionEvent) actionEvent();
}

// Callers pass on what a search by name returned, so the object may be null. A missing event
// system is reported only when a pad is in use, as that is when the selection is visible.
void InterfaceScript::SetSelectedObject(SceneObject* object) {
    SceneObject* holder = world().Find("EventSystem");
    EventSystem* events = holder ? holder->GetComponent<EventSystem>() : nullptr;
    if (!events) {
        if (Data::controllerUseDetected) Log::Warning("InterfaceScript", "There is no event system to select with.");
        return;
    }
    // Without a pad nothing is shown selected, but the first arrow key starts from here.
    events->firstSelected = Ref<SceneObject>(object);
    if (Data::controllerUseDetected) events->SetSelectedGameObject(object);
}


// --- menu screens -------------------------------------------------------------------------------

void InterfaceScript::ShowOnly(std::initializer_list<SceneObject*> shown) {
    // Only switches on. Other panels are left as they are, and null entries are skipped so that
    // callers can pass Panel results unchecked.
    for (SceneObject* object : shown)
        if (object) object->SetActive(true);
}

void InterfaceScript::SetLightingStyle(const std::string& style) {
    // Covers exceptions derived from std::exception; anything else thrown still leaves this method
    // and stops the caller.
    try {
        AmbientManager::SetAmbientStyle(world(), style, mapDataTexture);
    } catch (const std::exception& e) {
        // A missing style must not leave the screen half switched: the rest of the move goes on.
        Log::Error("InterfaceScript", "Lighting style " + style + " failed: " + e.what());
    }
}

void InterfaceScript::StartMenu() {
    Log::Info("InterfaceScript", "StartMenu called.");
    Data::scene = "Menu";
    SetLightingStyle("Level1");
    ShowPanel(splashPanel, "SplashPanel", false);
    CursorManager::SetCursor(world(), true);
    // StartGame hides this object, so it has to be found even when inactive.
    if (SceneObject* menuObjects = FindInScene(world(), "MenuObjects"))
        menuObjects->SetActive(true);
    else
        Log::Warning("InterfaceScript", "The scene has no MenuObjects to show behind the menu.");
    // With the flag set the end-of-game screen opens in place of the main menu; lighting, camera
    // and fade are the same for both.
    const bool endGame = GameData::skipToEndGame;
    SceneObject* screen = endGame ? Panel(endGamePanel, "EndGamePanel") : Panel(menuPanel, "MenuPanel");
    if (screen)
        screen->SetActive(true);
    else  // said plainly: the camera and fade still run, but there is no screen to show
        Log::Error("InterfaceScript", Str("The interface has no ", endGame ? "EndGamePanel" : "MenuPanel", " to show."));
    if (CameraManager::activeCamera) CameraManager::UpdateSettings("Instant", FindInScene(world(), "StartMenuCamera_Dummy"));
    Fade("FadeInMenu");
}

// Closes the menu and starts the mission in the same scene, without a reload. It hides the mission
// list as well as the main menu because it can be reached from either.
void InterfaceScript::EndMenu() {
    Log::Info("InterfaceScript", "EndMenu called.");
    StartMusicFadeOut();
    Fade("FadeOutMenu");
    ShowPanel(missionSelectPanel, "MissionSelectPanel", false);
    ShowPanel(menuPanel, "MenuPanel", false);
    ShowPanel(optionsPanel, "OptionsPanel", false);
    if (CameraManager::activeCamera) CameraManager::UpdateSettings("MenuNoShake", FindInScene(world(), "EndMenuCamera_Dummy"));
    // One second of game time for the fade-out and camera move before StartGame takes over; the
    // music fade is cut short there.
    StartSequence(StartGameAfter(1.0f));
}

Sequence InterfaceScript::StartGameAfter(float seconds) {
    co_await Seconds(seconds);
    StartGame();
}

// The flash, lighting and camera move begin now, while the panel follows through GoToMenuPanel
// after its wait, when the camera has had time to travel. If the panel is missing the rest still
// runs, and the same goes for a missing marker, which gives the camera no target.
void InterfaceScript::MenuTransition(SceneObject* panel, const std::string& style, const std::string& marker) {
    if (panel)
        GoToMenuPanel(panel, nullptr);
    else
        Log::Error("InterfaceScript", "Menu transition to a screen this interface does not have.");
    Fade("FadeWhiteFlash");
    SetLightingStyle(style);
    if (CameraManager::activeCamera) CameraManager::UpdateSettings("MenuNoShake", FindInScene(world(), marker));
}

// Unlike MenuTransition this shows the menu at once, without a wait. The screen being left is not
// hidden here, so that has to be done elsewhere.
void InterfaceScript::BackToMenu() {
    ShowOnly({Panel(menuPanel, "MenuPanel"), Panel(optionsPanel, "OptionsPanel")});
    Fade("FadeInBack");
    SetLightingStyle("Level1");
    if (CameraManager::activeCamera) CameraManager::UpdateSettings("Instant", FindInScene(world(), "MenuCamera_Dummy"));
    if (AudioManager* audio = Audio()) audio->PlaySFX("Interface/Back", 1.0f);
}

void InterfaceScript::BackToShop() {
    MenuTransition(Panel(shopPanel, "ShopPanel"), "Level1", "HelpCamera_Dummy");
    PlayInterfaceSound("Interface/GadgetBulletTime");
    PlayInterfaceSound("Interface/Select");
}

void InterfaceScript::ContinueGame() {
    ShowPanel(menuPanel, "MenuPanel", false);
    ShowPanel(optionsPanel, "OptionsPanel", false);
    // With one mission unlocked there is nothing to choose, so the list is skipped and the mission
    // starts; with 3 unlocked the list opens. The flag is worked out anew on each call, so an old
    // value does not linger.
    GameData::skipMissionSelect = GameData::unlockedMissions == 1;
    if (GameData::skipMissionSelect)
        EndMenu();
    else
        MenuTransition(Panel(missionSelectPanel, "MissionSelectPanel"), "Level1", "MissionSelectCamera_Dummy");
}

void InterfaceScript::ContinueBattle() {
    ShowPanel(menuPanel, "MenuPanel", false);
    ShowPanel(optionsPanel, "OptionsPanel", false);
    MenuTransition(Panel(missionChoicePanel, "MissionChoicePanel"), "Level1", "MissionSelectCamera_Dummy");
}

// --- end of a mission ---------------------------------------------------------------------------

SceneObject* InterfaceScript::CurrentCameraTarget() const {
    // Null has three causes: no active camera, no target setting, or a target that is not a scene
    // object. Callers treat them alike.
    if (!CameraManager::activeCamera) return nullptr;
    std::optional<CameraSettingValue> target = CameraManager::GetSetting("target");
    if (!target) return nullptr;
    auto* object = std::get_if<Ref<SceneObject>>(&*target);
    return object ? object->get() : nullptr;
}

SceneObject* InterfaceScript::PlayCameraTarget() const {
    // During a shot the camera looks at its marker; the end screens frame the hero instead.
    if (cinematicInProgress) return previousCameraTarget.get();
    return CurrentCameraTarget();
}

// Ends play at once but shows the screen two seconds later. The flag goes up before the wait so
// that no cinematic can start, or bring the HUD and input back, in between.
void InterfaceScript::GameOver() {
    missionEnded_ = true;
    ShowPanel(gamePanel, "GamePanel", false);
    if (AudioManager* audio = Audio()) audio->StopAllMusic();
    PlayInterfaceSound("Interface/DeathJingle");
    // Counted in game time. If a shot has just begun, its 0.3 s take 3 s and the other 1.7 s run
    // at normal speed, so the screen comes after about 4.7 s.
    StartSequence(GameOverAfter(kEndPanelSeconds));
}

Sequence InterfaceScript::GameOverAfter(float seconds) {
    co_await Seconds(seconds);
    GameOverInvoke();
}

void InterfaceScript::GameOverInvoke() {
    Log::Info("InterfaceScript", "GameOver called.");
    ShowEndScreen("HammerGameOver", "VehicleGameOver", gameOverPanel, "GameOverPanel");
}

// Used by both endings. Whether the hero sits in a vehicle is read now, after the wait, so the
// camera set fits where he is when the screen opens.
void InterfaceScript::ShowEndScreen(const char* aHeroSet, const char* aVehicleSet, Ref<SceneObject>& aPanel,
                                    const char* aPanelName) {
    if (CameraManager::activeCamera) {
        CameraManager::UpdateSettings(HeroInVehicle() ? aVehicleSet : aHeroSet, PlayCameraTarget());
        // Tells a cinematic that ends later to leave the camera alone; otherwise it would pull the
        // view from the end screen back to play.
        endCameraShown_ = true;
    }
    // A HUD brought back by anything in the meantime must not cover the end screen.
    ShowPanel(gamePanel, "GamePanel", false);
    // Panel has stored the find by the time ShowPanel runs, so this line adds the error report
    // that ShowPanel does not give.
    if (!Panel(aPanel, aPanelName)) Log::Error("InterfaceScript", Str("The interface has no ", aPanelName, " to show."));
    ShowPanel(aPanel, aPanelName, true);
}

// Follows the same course as GameOver. Nothing is saved here: MissionScreens in GameWiring stores
// the completion before it calls this.
void InterfaceScript::Results() {
    missionEnded_ = true;
    // Nothing a finger held on the HUD may stay pressed into the results or the next level.
    if (GameData::mobile) ResetDynamicallySetButtons();
    ShowPanel(gamePanel, "GamePanel", false);
    if (AudioManager* audio = Audio()) audio->StopAllMusic();
    PlayInterfaceSound("Interface/VictoryJingle");
    StartSequence(ResultsAfter(kEndPanelSeconds));
}

Sequence InterfaceScript::ResultsAfter(float seconds) {
    co_await Seconds(seconds);
    ResultsInvoke();
}

void InterfaceScript::ResultsInvoke() {
    Log::Info("InterfaceScript", "Results called.");
    ShowEndScreen("HammerResults", "VehicleResults", resultsPanel, "ResultsPanel");
}

// --- cinematic shots ----------------------------------------------------------------------------

void InterfaceScript::Trigger(const std::string& triggerName, const std::string& bossName) {
    if (missionEnded_ || leaving_) {
        // The shot would reopen input and bring the HUD back over the end of the mission.
        Log::Warning("InterfaceScript", "Cinematic " + triggerName + " ignored: the mission is over.");
        return;
    }
    // The shot runs whether or not a boss is named. If the boss turns out to be missing, the
    // camera move still plays and only the HUD's boss display is lost.
    ActivateCinematicShot(triggerName);
    if (bossName.empty()) return;
    SceneObject* boss = FindInScene(world(), bossName);
    if (!boss) {
        Log::Error("InterfaceScript", "Trigger: no boss named " + bossName + " in the scene.");
        return;
    }
    GamePanel* hud = Hud();
    if (!hud) Log::Warning("InterfaceScript", "Trigger: no HUD to show the boss " + bossName + " on.");
    // This boss is a vehicle and goes its own way: it is made hurtable here, with or without a
    // HUD, and handed over as a scene object. Other bosses must have a Character component.
    if (bossName == "MammothTank_Prefab") {
        if (auto* tank = boss->GetComponent<Vehicle>()) tank->vehicleData.canBeHurt = true;
        else Log::Error("InterfaceScript", "Trigger: " + bossName + " is not a vehicle; it cannot be made hurtable.");
        if (hud) hud->SetTankData(boss);
        return;
    }
    auto* character = boss->GetComponent<Character>();
    if (!character) {
        Log::Error("InterfaceScript", "Trigger: " + bossName + " is not a character.");
        return;
    }
    if (hud) hud->SetBossData(character);
}

// Finds the HUD's script once and keeps it in the same member that StoryHud in GameWiring uses. It
// stays null, and is looked for again next time, while the panel or its script is missing.
GamePanel* InterfaceScript::Hud() {
    if (!gamePanelScript)
        if (SceneObject* panel = Panel(gamePanel, "GamePanel")) gamePanelScript = Ref<GamePanel>(panel->GetComponent<GamePanel>());
    return gamePanelScript.get();
}

void InterfaceScript::Overlay(const std::string& overlayName) {
    SceneObject* holder = Panel(overlayPanel, "OverlayPanel");
    if (!holder) {
        Log::Warning("InterfaceScript", "There is no OverlayPanel for " + overlayName + ".");
        return;
    }
    SceneObject* shown = nullptr;
    // The loop does not stop at the match, because the remaining overlays must go off too. That is
    // how "BarsOut" replaces "BarsIn"; an unknown name leaves them all off.
    for (Transform* child : holder->transform().children()) {
        SceneObject* overlay = child->gameObject();
        overlay->SetActive(false);
        if (overlay->name() == overlayName) shown = overlay;
    }
    if (!shown) {
        Log::Warning("InterfaceScript", "Overlay " + overlayName + " not found!");
        return;
    }
    shown->SetActive(true);
}

// Puts play on hold for a slow-motion look at a marker: HUD off, bars in, camera moved, music
// down, input and pausing blocked. DeactivatCinematicShot undoes it after the timer, so any state
// added here needs its counterpart there.
void InterfaceScript::ActivateCinematicShot(const std::string& name) {
    const bool secondShot = cinematicInProgress;
    cinematicInProgress = true;
    // Numbers the shots so that timers can tell whose they are: if shot 2 starts while shot 1
    // runs, timer 1 finds the counter at 2 and leaves the ending to timer 2.
    const int shot = ++cinematicShot_;
    Log::Info("InterfaceScript", "ActivateCinematicShot received: " + name);
    // A plain trigger name gets the suffix, so "Bridge" looks for "BridgeCamera_Dummy"; a name
    // that already contains it is used as it is.
    std::string marker = name.find(kMarkerSuffix) == std::string::npos ? name + kMarkerSuffix : name;
    ShowPanel(gamePanel, "GamePanel", false);
    Overlay("BarsIn");
    // A second shot keeps what the first saved: the camera set and target of play, not "Cinematic".
    if (!secondShot) {
        previousCameraSetting.clear();
        if (CameraData* data = CameraManager::activeCameraData()) previousCameraSetting = data->settings;
        previousCameraTarget = Ref<SceneObject>(CurrentCameraTarget());
    }
    SceneObject* markerObject = FindInScene(world(), marker);
    if (!markerObject) Log::Warning("InterfaceScript", "No camera marker " + marker + "; the shot has no target.");
    if (CameraManager::activeCamera) CameraManager::UpdateSettings("Cinematic", markerObject);
    PlayInterfaceSound("Interface/GadgetBulletTime");
    // Worked out from the player's setting, not the present volume, so a second shot during the
    // first does not lower the music twice.
    if (AudioManager* audio = Audio()) audio->SetAllMusicVolume(Data::musicVolume * kCinematicMusic);
    MissionManager::MissionInput(false);
    // PauseGame saves into the same two camera fields. A pause during the shot would overwrite the
    // camera of play with the "Cinematic" set and its marker.
    Data::pausingAllowed = false;
    world().time().SetTimeScale(kCinematicTimeScale);
    world().time().SetFixedDeltaTime(kCinematicFixedStep);
    // Switching a stick off lets go of its finger and centres it.
    for (VirtualJoystick* stick : gameObject()->GetComponentsInChildren<VirtualJoystick>(true)) {
        if (!stick->enabled()) continue;
        stick->SetEnabled(false);
        stick->SetEnabled(true);
    }
    StartSequence(DeactivateCinematicAfter(kCinematicSeconds, shot));
}

Sequence InterfaceScript::DeactivateCinematicAfter(float seconds, int shot) {
    co_await Seconds(seconds);
    // A later shot has taken over; its own timer ends the cinematic.
    if (shot == cinematicShot_) DeactivatCinematicShot();
}

// Ends the shot in two stages: bars, camera and clock are put back in any case, while music,
// pausing, input and the HUD return only if the mission is still on.
void InterfaceScript::DeactivatCinematicShot() {
    if (!cinematicInProgress) return;
    Overlay("BarsOut");
    const bool playOver = missionEnded_ || leaving_;
    // The end screens' camera wins over the one of play.
    if (CameraManager::activeCamera && !endCameraShown_ && !previousCameraSetting.empty())
        CameraManager::UpdateSettings(previousCameraSetting, previousCameraTarget.get());
    PlayInterfaceSound("Interface/Unlocked");
    // Needed even when the mission is over, because the waits for the end screens and for leaving
    // run in game time and would crawl at a tenth of the speed.
    world().time().SetTimeScale(1.0f);
    world().time().SetFixedDeltaTime(kPlayFixedStep);
    cinematicInProgress = false;
    if (playOver) return;  // no music, input or HUD back for a mission that has ended meanwhile
    if (AudioManager* audio = Audio()) audio->SetAllMusicVolume(Data::musicVolume);
    Data::pausingAllowed = true;
    MissionManager::MissionInput(true);
    // The HUD follows a second after the input. The shot's number goes along so that a new shot
    // within that second cancels it.
    StartSequence(GamePanelSetActiveAfter(1.0f, cinematicShot_));
}

Sequence InterfaceScript::GamePanelSetActiveAfter(float seconds, int shot) {
    co_await Seconds(seconds);
    // All of this can change during the second's wait: a new shot, the mission's end or leaving
    // the scene each mean the HUD must stay hidden.
    if (shot != cinematicShot_ || cinematicInProgress || missionEnded_ || leaving_) co_return;
    GamePanelSetActive();
}

void InterfaceScript::GamePanelSetActive() {
    if (CameraManager::activeCamera) CameraManager::UpdateSetting("lerp", false);
    ShowPanel(gamePanel, "GamePanel", true);
    if (GamePanel* hud = Hud()) hud->GamePanelObjectsSetActive(true);
}

// --- tips and achievements ----------------------------------------------------------------------

void InterfaceScript::ShowTips(const std::string& key) {
    // The hide timer of the previous tip is stopped first. Otherwise a tip shown 1.5 s after
    // another would vanish after 0.5 s instead of its full 2 s.
    if (tipsHidePending_) {
        StopSequence(tipsHide_);
        tipsHidePending_ = false;
    }
    SceneObject* panel = Panel(tipsPanel, "TipsPanel");
    SceneObject* textObject = Panel(tipsText, "TipsText");
    Text* text = textObject ? textObject->GetComponent<Text>() : nullptr;
    if (!panel || !text) {
        Log::Error("InterfaceScript", "ShowTips: the interface has no TipsPanel with a TipsText; tip " + key + " not shown.");
        return;
    }
    text->text = XLocalization::Get(key);
    panel->SetActive(true);
    tipsHidePending_ = true;
    tipsHide_ = StartSequence(CancelTipsAfter(kTipsSeconds));
}

Sequence InterfaceScript::CancelTipsAfter(float seconds) {
    co_await Seconds(seconds);
    // Cleared before hiding, since this sequence is about to end and ShowTips must not try to stop
    // it afterwards.
    tipsHidePending_ = false;
    CancelTips();
}

void InterfaceScript::CancelTips() {
    SceneObject* panel = Panel(tipsPanel, "TipsPanel");
    if (!panel) return;
    // Back at their start, so the next tip grows and fades in again.
    for (XTweenHeight* tween : panel->GetComponents<XTweenHeight>()) tween->ResetToBegin();
    if (SceneObject* text = Panel(tipsText, "TipsText"))
        for (XTweenAlpha* tween : text->GetComponents<XTweenAlpha>()) tween->ResetToBegin();
    panel->SetActive(false);
}

// Fills and shows the one pop-up. A second achievement while it is up replaces the first and
// starts the animation and the four seconds again.
void InterfaceScript::DisplayAchievement(int number) {
    SceneObject* holder = Panel(achievementPanel, "AchievementPanel");
    Transform* found = holder ? holder->transform().Find("Achievement") : nullptr;
    if (!found) {
        Log::Error("InterfaceScript", Str("DisplayAchievement: no AchievementPanel/Achievement; achievement ", number, " not shown."));
        return;
    }
    SceneObject* popUp = found->gameObject();
    popUp->SetActive(true);
    RestartTweens<XTweenPosition>(*popUp);
    RestartTweens<XTweenAlpha>(*popUp);
    // One name serves the texts and the icon: number 7 gives the keys "Achievement7HeaderText" and
    // "Achievement7DescriptionText" and the sprite "Achievement7". A new achievement needs all
    // three.
    const std::string name = Str("Achievement", number);
    // A missing child costs only its own line of text; the rest of the pop-up still shows.
    auto setText = [&](const char* child, const std::string& key) {
        Transform* t = popUp->transform().Find(child);
        Text* text = t ? t->gameObject()->GetComponent<Text>() : nullptr;
        if (text)
            text->text = XLocalization::Get(key);
        else
            Log::Warning("InterfaceScript", Str("The achievement pop-up has no text ", child, "."));
    };
    setText("Header", name + "HeaderText");
    setText("Description", name + "DescriptionText");
    setText("Progress", "AchievementUnlockedText");
    Transform* iconObject = popUp->transform().Find("Icon");
    Image* icon = iconObject ? iconObject->gameObject()->GetComponent<Image>() : nullptr;
    const Atlas& atlas = AtlasManager::vederi2AchievementsAtlas;
    // If the atlas has no sprite of that name the image is left unchanged, so it keeps the icon it
    // had.
    if (icon && atlas.Get(name)) icon->SetSprite(atlas.sheetPath(), name);
    PlayInterfaceSound("Interface/Achievement");
    StartSequence(HideAchievementAfter(kAchievementSeconds, ++achievementRequest_));
}

Sequence InterfaceScript::HideAchievementAfter(float seconds, int request) {
    co_await Seconds(seconds);
    // An earlier pop-up's time must not cut a newer one short.
    if (request == achievementRequest_) HideAchievement();
}

// Hides the pop-up but not its holder, which Awake switched on and which has to stay active for
// the next one to be visible.
void InterfaceScript::HideAchievement() {
    SceneObject* holder = Panel(achievementPanel, "AchievementPanel");
    if (Transform* found = holder ? holder->transform().Find("Achievement") : nullptr) found->gameObject()->SetActive(false);
}

}  // namespace rv
