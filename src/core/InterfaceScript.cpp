/*
 * Drives the in-game interface: it starts the mission when the scene opens, swaps panels around a
 * pause, and runs the fades that lead out of play. Awake either registers the component in Scripts
 * or switches it off, and Start then goes on to StartGame. EndGame and RetryGame share
 * LeaveForScene, then hand over to the level through LeaveAfter. Waits are sequences that share
 * members with the calls that start them: fadeRequest_ marks the current fade, musicFadeRunning_
 * guards the music handle, and goToPanel with actionEvent hold what to open.
 */
#include "core/InterfaceScript.h"

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/LevelScript.h"
#include "core/Scripts.h"
#include "core/StartUpCode.h"
#include "missions/MissionManager.h"
#include "missions/TargetManager.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Sequence.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/EventSystem.h"
#include "ui/XTweenAlpha.h"

namespace rv {

RV_REGISTER_COMPONENT(InterfaceScript);

// A panel left empty here is looked up below this object on first use, by ShowPanel or, for
// fadePanel, by HideFades.
void InterfaceScript::DescribeFields(FieldTable& f) {
    f.Add("gamePanel", &InterfaceScript::gamePanel);
    f.Add("pausePanel", &InterfaceScript::pausePanel);
    f.Add("optionsPanel", &InterfaceScript::optionsPanel);
    f.Add("fadePanel", &InterfaceScript::fadePanel);
    f.Add("resultsPanel", &InterfaceScript::resultsPanel);
    f.Add("gameOverPanel", &InterfaceScript::gameOverPanel);
}

// Without the boot object the component takes itself out: it is not stored in Scripts, and
// deactivated_ makes Start return even if it is still called.
void InterfaceScript::Awake() {
    if (!world().Find(StartUpCode::kBootObjectName)) {
        Log::Warning("InterfaceScript", "Deactivating InterfaceScript.");
        deactivated_ = true;
        gameObject()->SetActive(false);
        return;
    }
    world().time().SetTimeScale(1.0f);
    Scripts::interfaceScript = Ref<Component>(this);
}

void InterfaceScript::Start() {
    if (deactivated_) return;
    Log::Info("InterfaceScript", "Scene is : " + Data::scene);
    if (Data::scene == "Menu") {
        // Said plainly rather than faked: the menu screens arrive with their own panels.
        Log::Error("InterfaceScript", "The menu is not part of this build; nothing is shown.");
        return;
    }
    StartGame();
}

void InterfaceScript::StartGame() {
    Log::Info("InterfaceScript", Str("StartGame called. Mission: ", GameData::mission));
    Data::scene = "Level";
    if (SceneObject* menuObjects = world().Find("MenuObjects")) menuObjects->SetActive(false);
    auto* level = dynamic_cast<LevelScript*>(Scripts::levelScript.get());
    if (!level) {
        Log::Error("InterfaceScript", "There is no level to start the mission in.");
        return;
    }
    StopMusicFadeOut();
    level->StartLevel();
    MissionManager::StartMission();
    ShowPanel(gamePanel, "GamePanel", true);
}

// The panel is taken by reference so that a lookup by name is kept in the caller's field. A panel
// that cannot be found is passed over silently, and the next call searches again.
void InterfaceScript::ShowPanel(Ref<SceneObject>& panel, const char* name, bool shown) {
    if (!panel) {
        Transform* found = transform().FindDeep(name);
        if (found) panel = Ref<SceneObject>(found->gameObject());
    }
    if (panel) panel->SetActive(shown);
}

void InterfaceScript::PlayInterfaceSound(const std::string& aName) {
    if (auto* audio = dynamic_cast<AudioManager*>(Scripts::audioManager.get())) audio->PlaySFX(aName);
}

void InterfaceScript::PauseGame() {
    ShowPanel(gamePanel, "GamePanel", false);
    PlayInterfaceSound("Interface/Pause");
    ShowPanel(optionsPanel, "OptionsPanel", true);
    ShowPanel(pausePanel, "PausePanel", true);
    // Both are emptied first, so a pause that finds no camera cannot leave UnPauseGame the view of
    // an earlier pause to restore.
    previousCameraTarget.reset();
    previousCameraSetting.clear();
    if (CameraData* data = CameraManager::activeCameraData()) previousCameraSetting = data->settings;
    if (CameraManager::activeCamera) {
        // The setting can hold other kinds of value; only a scene object is kept, otherwise
        // previousCameraTarget stays empty and null is passed on.
        std::optional<CameraSettingValue> target = CameraManager::GetSetting("target");
        if (target)
            if (auto* object = std::get_if<Ref<SceneObject>>(&*target)) previousCameraTarget = *object;
        CameraManager::UpdateSettings("Pause", previousCameraTarget.get());
    }
}

void InterfaceScript::UnPauseGame() {
    ShowPanel(pausePanel, "PausePanel", false);
    ShowPanel(optionsPanel, "OptionsPanel", false);
    PlayInterfaceSound("Interface/UnPause");
    ShowPanel(gamePanel, "GamePanel", true);
    if (CameraManager::activeCamera && !previousCameraSetting.empty())
        CameraManager::UpdateSettings(previousCameraSetting, previousCameraTarget.get());
}

void InterfaceScript::HideFades() {
    if (!fadePanel)
        if (Transform* found = transform().FindDeep("FadePanel")) fadePanel = Ref<SceneObject>(found->gameObject());
    if (!fadePanel) return;
    // Only the children are switched off. The panel itself is left alone, because Fade shows one
    // of its children and that needs an active parent.
    for (Transform* child : fadePanel->transform().children()) child->gameObject()->SetActive(false);
}

void InterfaceScript::Fade(const std::string& fadeName) {
    Log::Info("InterfaceScript", "Fade received: " + fadeName);
    HideFades();
    // The number goes up even when the named fade is missing, which makes the timers of earlier
    // fades void. Example: fade 1 lasts 2 s and fade 2 starts after 1 s; when the first timer
    // wakes it holds 1 while fadeRequest_ is 2, so FadeDone is not called.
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

Sequence InterfaceScript::FadeDoneAfter(float seconds, int request) {
    co_await Seconds(seconds);
    if (request == fadeRequest_) FadeDone();
}

void InterfaceScript::FadeDone() { HideFades(); }

void InterfaceScript::LeaveForScene(const char* scene) {
    ShowPanel(resultsPanel, "ResultsPanel", false);
    ShowPanel(gameOverPanel, "GameOverPanel", false);
    ShowPanel(gamePanel, "GamePanel", false);
    StartMusicFadeOut();
    Fade("FadeOutGame");
    Data::scene = scene;
    // Play may be left from a pause with the time scale at 0; the music fade and the 0.9 s wait in
    // LeaveAfter use game time and would not end without this.
    world().time().SetTimeScale(1.0f);
    if (CameraManager::activeCamera)
        CameraManager::UpdateSettings("HammerSky", TargetManager::GetTargetData(*gameObject()).gameObject.get());
}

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

Sequence InterfaceScript::LeaveAfter(bool retry) {
    co_await Seconds(0.9f);
    // The level is looked up after the wait, not before it, since it may have gone in the
    // meantime.
    auto* level = dynamic_cast<LevelScript*>(Scripts::levelScript.get());
    if (!level) {
        Log::Error("InterfaceScript", "There is no level to leave.");
        co_return;
    }
    if (retry)
        level->RetryGame();
    else
        level->QuitGame();
}

void InterfaceScript::StartMusicFadeOut() {
    StopMusicFadeOut();
    musicFadeRunning_ = true;
    musicFade_ = StartSequence(MusicFadeOutSequence());
}

// musicFade_ names a live sequence only while musicFadeRunning_ is true; the sequence clears the
// flag itself when it runs to its end.
void InterfaceScript::StopMusicFadeOut() {
    if (!musicFadeRunning_) return;
    StopSequence(musicFade_);
    musicFadeRunning_ = false;
}

Sequence InterfaceScript::MusicFadeOutSequence() {
    Log::Info("InterfaceScript", "MusicFadeOutSequence started!");
    // Each factor applies to the volume already lowered, so the drop adds up: from 1.0 it goes to
    // 0.99, then 0.9702, then about 0.941. After the 36th factor, 0.64, under a thousandth is
    // left, although the full run has 99 steps of 0.025 s, about 2.5 s.
    for (int i = 99; i >= 1; --i) {
        if (auto* audio = dynamic_cast<AudioManager*>(Scripts::audioManager.get()))
            for (Ref<AudioSource>& music : audio->musicAudioSources)
                if (music) music->volume *= static_cast<float>(i) * 0.01f;
        co_await Seconds(0.025f);
    }
    Log::Info("InterfaceScript", "MusicFadeOutSequenceout ended!");
    musicFadeRunning_ = false;
}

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
    co_await RealSeconds(1.5f);
    OpenMenuPanel();
}

void InterfaceScript::OpenMenuPanel() {
    SceneObject* panel = goToPanel.get();
    if (!panel) {
        Log::Error("InterfaceScript", "OpenMenuPanel: the panel to open is gone.");
        return;
    }
    panel->SetActive(true);
    const std::string& name = panel->name();
    // The button's name comes from the text before "Panel": "OptionsPanel" is cut at 7 and gives
    // "OptionsBackButton".
    size_t cut = name.find("Panel");
    if (cut == std::string::npos)
        Log::Warning("InterfaceScript", "Panel " + name + " has no \"Panel\" in its name; no back button to select.");
    else
        SetSelectedObject(world().Find(name.substr(0, cut) + "BackButton"));
    PlayInterfaceSound("Interface/Respawn");
    if (actionEvent) actionEvent();
}

void InterfaceScript::SetSelectedObject(SceneObject* object) {
    if (!Data::controllerUseDetected) return;
    SceneObject* holder = world().Find("EventSystem");
    EventSystem* events = holder ? holder->GetComponent<EventSystem>() : nullptr;
    if (!events) {
        Log::Warning("InterfaceScript", "There is no event system to select with.");
        return;
    }
    events->SetSelectedGameObject(object);
}

}  // namespace rv
