/*
 * Ties the shared managers in Scripts and the global flags in Data and GameData to the lifetime of
 * one level component. Awake registers the level and hands the input manager its pause, resume and
 * back-key callbacks; Update steps audio and then input, through which those callbacks can come
 * back here. PauseGame and UnPauseGame are a pair: the first stores the running time scale in
 * pTimeScale, the second puts it back, and Data::pause tells which of them may act. The ways out
 * resume first and then go through LoadApplicationLevel, and OnDestroy resets the global time
 * settings and the registration.
 */
#include "flow/LevelScript.h"

#include <algorithm>

#include "camera/CameraManager.h"
#include "core/AudioManager.h"
#include "core/CursorManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/GameData.h"
#include "core/InputManager.h"
#include "flow/InterfaceScript.h"
#include "core/Scripts.h"
#include "flow/StartUpCode.h"
#include "missions/GameControllerCopy.h"
#include "missions/MissionManager.h"
#include "ui/Options.h"
#include "ui/SettingsPanel.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(LevelScript);

// Scripts holds the level as a plain Component, so it is cast back here. The result is null until
// Awake has registered a level and again once OnDestroy has cleared it.
LevelScript* LevelScript::Current() { return Scripts::levelScript.As<LevelScript>().get(); }

namespace {
constexpr int32_t kLastMission = 30;
// Seconds of game time per physics step, so 50 steps a second at time scale 1; OnDestroy puts this
// value back.
constexpr float kPlayFixedStep = 0.02f;

AudioManager* Audio() { return Scripts::audioManager.get(); }
InterfaceScript* Interface() { return InterfaceScript::Current(); }
}  // namespace

void LevelScript::DescribeFields(FieldTable& f) {
    f.Add("acceptUserInput", &LevelScript::acceptUserInput);
    f.Add("pTimeScale", &LevelScript::pTimeScale);
}

void LevelScript::Awake() {
    if (StartUpCode::SwitchToStartUpIfMissing(*this, "LevelScript")) {
        // From here on Update and OnDestroy do nothing for this object, because it never
        // registered itself or its callbacks and so has nothing to drive or undo.
        switching_ = true;
        return;
    }
    Scripts::levelScript = Ref<Component>(this);
    CameraManager::Initialize(world());
    CameraManager::AddCamera();
    if (InputManager* input = Scripts::inputManager.get()) {
        // The callbacks test this Ref before each use, so a call that arrives after the level is
        // gone does nothing.
        Ref<LevelScript> self(this);
        input->pauseGame = [self] {
            if (self) self->PauseGame();
        };
        input->unPauseGame = [self] {
            if (self) self->UnPauseGame();
        };
        input->backKeyTaken = [self] { return self && self->SettingsTakeBackKey(); };
    }
}

bool LevelScript::SettingsTakeBackKey() {
    InterfaceScript* ui = Interface();
    SceneObject* screen = ui ? ui->Panel(ui->settingsPanel, "SettingsPanel") : nullptr;
    SettingsPanel* settings = screen ? screen->GetComponent<SettingsPanel>() : nullptr;
    if (!settings) return false;
    // Once the back key has closed the screen it is no longer active, so the frame number is
    // compared too; otherwise the same key press would count as not taken later in that frame.
    return screen->activeInHierarchy() || settings->backKeyFrame() == world().time().frameCount();
}

void LevelScript::Update() {
    if (switching_) return;
    if (AudioManager* audio = Audio()) audio->Step();
    // A battle map is set up by its own controller rather than by StartLevel; the pause key works
    // there as soon as the battle runs (its pause panel follows the level's pause).
    const bool battleRuns = GameControllerCopy::instance.get() != nullptr;
    if ((acceptUserInput || battleRuns) && Scripts::inputManager) Scripts::inputManager->Step();
    if (InputSystem* input = world().GetSystem<InputSystem>(); input && input->input().GetButtonUp("FullScreen"))
        Options::ToggleFullScreen(world());
}

void LevelScript::OnDestroy() {
    if (switching_) return;
    // Bullet time or a cinematic cut short by leaving must not slow the next visit's physics.
    world().time().SetTimeScale(1.0f);
    world().time().SetFixedDeltaTime(kPlayFixedStep);
    if (Data::music)
        if (AudioSystem* sound = world().GetSystem<AudioSystem>()) sound->SetMasterVolume(1.0f);
    // Cleared only if it still points here, so a level that has registered itself in the meantime
    // keeps its place.
    if (Scripts::levelScript.get() == this) Scripts::levelScript.reset();
    if (InputManager* input = Scripts::inputManager.get()) {
        input->pauseGame = nullptr;
        input->unPauseGame = nullptr;
        input->backKeyTaken = nullptr;
    }
}

void LevelScript::StartLevel() {
    // The cap is written back to the global, so later readers see it too: 35 becomes 30, while 12
    // stays 12. There is no lower bound here.
    GameData::mission = std::min(GameData::mission, kLastMission);
    MissionManager::SetupMission(world(), GameData::mission);
    acceptUserInput = true;
}

float LevelScript::MiscValue(const char* key) {
    // Throws rather than returning a default, which is why both callers read their value before
    // they change any state.
    if (!Data::Shared) throw EntryError(Str("The shared content is not loaded; cannot read Misc/", key));
    return Data::Shared->Get("Misc").d()->Get(key).f();
}

void LevelScript::PauseGame() {
    if (Data::pause) {
        // A second pause would save the paused time scale 0 and the resume would keep the game frozen.
        Log::Warning("LevelScript", "PauseGame while already paused ignored.");
        return;
    }
    if (InterfaceScript* ui = Interface(); ui && ui->PausingRefused()) {
        // A cinematic owns the time scale and the camera, and a level being left is already fading out.
        Log::Warning("LevelScript", "PauseGame refused during a cinematic shot or while leaving the level.");
        return;
    }
    // Read before anything changes: bad content must not leave the game frozen and unpaused.
    float pauseVolume = MiscValue("MusicPauseVolume");
    Log::Info("LevelScript", "Game paused");
    CursorManager::SetCursor(world(), true);
    // Must be read before the scale is set to 0: a game running at 0.5 stores 0.5 here, and
    // UnPauseGame returns it to 0.5 rather than to 1.
    pTimeScale = world().time().timeScale();
    world().time().SetTimeScale(0.0f);
    AudioManager* audio = Audio();
    // UnPauseGame lifts the mute under the same condition, so a player who has sound effects
    // switched off does not get them back by pausing and resuming.
    if (audio && Data::sfx && !Data::muteAllSound) audio->MuteSFX(true);
    // Scaled by the player's own music volume, which must survive the pause.
    if (audio) audio->SetAllMusicVolume(Data::musicVolume * pauseVolume);
    if (InterfaceScript* ui = Interface()) ui->PauseGame();
    Data::pause = true;
}

void LevelScript::UnPauseGame() {
    if (!Data::pause) {
        Log::Warning("LevelScript", "UnPauseGame while not paused ignored.");
        return;
    }
    // Read first, as in PauseGame: if it throws, the game is still fully paused and a later resume
    // can be tried with pTimeScale intact.
    float playVolume = MiscValue("MusicVolume");
    CursorManager::SetCursor(world(), false);
    world().time().SetTimeScale(pTimeScale);
    AudioManager* audio = Audio();
    if (audio && Data::sfx && !Data::muteAllSound) audio->MuteSFX(false);
    if (audio) audio->SetAllMusicVolume(Data::musicVolume * playVolume);
    if (InterfaceScript* ui = Interface()) ui->UnPauseGame();
    Data::pause = false;
}

void LevelScript::ResumeIfPaused() {
    // Data::pause is global and outlives the scene. If it stayed set while leaving, PauseGame in
    // the next level would be ignored as a second pause.
    if (Data::pause) UnPauseGame();
}

void LevelScript::NextLevel() {
    ResumeIfPaused();
    Log::Info("LevelScript", "Attempt to go to next Level");
    // "Loading" passes on to "Game" through LoaderScript, whereas RetryGame and QuitGame load
    // "Game" directly.
    LoadApplicationLevel(world(), "Loading");
}

void LevelScript::RetryGame() {
    ResumeIfPaused();
    Log::Info("LevelScript", "Attempt to retry Level");
    LoadApplicationLevel(world(), "Game");
}

void LevelScript::QuitGame() {
    ResumeIfPaused();
    Log::Info("LevelScript", "Attempt to quit Level");
    LoadApplicationLevel(world(), "Game");
}

void LevelScript::LevelComplete() { Data::pausingAllowed = false; }

void LevelScript::LoadApplicationLevel(World& world, const std::string& aScene) {
    // Sounds stop before the scene manager is looked up, so the old scene falls silent even when
    // the load cannot begin.
    if (AudioManager* audio = Audio()) audio->StopAllAudio();
    SceneManager* scenes = world.GetSystem<SceneManager>();
    if (!scenes) {
        Log::Error("LevelScript", "There is no scene manager to load " + aScene + ".");
        return;
    }
    scenes->LoadScene(aScene);
}

}  // namespace rv
