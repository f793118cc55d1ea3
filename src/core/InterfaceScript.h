#pragma once
// The interface canvas of "Game": on entry starts the mission of GameData.mission, and shows and
// hides the in-game panels around a pause. The menu screens are not part of this build yet.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class SceneObject;

class InterfaceScript : public Component {
public:
    Ref<SceneObject> gamePanel;
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> optionsPanel;
    std::string previousCameraSetting;
    Ref<SceneObject> previousCameraTarget;
    Ref<SceneObject> fadePanel;
    Ref<SceneObject> resultsPanel;
    Ref<SceneObject> gameOverPanel;
    Ref<SceneObject> goToPanel;
    std::function<void()> actionEvent;

    static void DescribeFields(FieldTable& f);

    void Awake() override;
    void Start() override;

    // Sets up and starts mission GameData.mission through the level, then shows the HUD.
    void StartGame();
    // The panel and camera half of a pause; the level keeps the time scale and the music.
    void PauseGame();
    void UnPauseGame();

    // Shows the one fade child of `fadePanel` named `fadeName`, restarts its alpha tween and
    // clears the panel when that tween's time is up; an older fade's end never cuts a newer one.
    void Fade(const std::string& fadeName);
    void FadeDone();

    // Play -> menu (EndGame) or play -> the same mission (RetryGame): panels away, music and
    // picture faded out, then after 0.9 s the level reloads "Game".
    void EndGame(bool isContinue);
    void RetryGame();

    // Lowers every playing music by 1 %, 2 %, ... 99 % in 0.025 s steps of game time, from the
    // level each one has now. A new mission's start stops it, so it never eats the mission music.
    void StartMusicFadeOut();
    void StopMusicFadeOut();
    bool musicFadeOutRunning() const { return musicFadeRunning_; }

    // Opens `panel` after 1.5 s of real time (at once while the game stands still), then runs
    // `action`. Real time, so a pause or slow motion during the wait neither freezes nor stretches it.
    void GoToMenuPanel(SceneObject* panel, std::function<void()> action);
    void OpenMenuPanel();
    // With a controller in use, makes `object` the event system's selection; otherwise nothing.
    void SetSelectedObject(SceneObject* object);

    bool deactivated() const { return deactivated_; }

private:
    void ShowPanel(Ref<SceneObject>& panel, const char* name, bool shown);
    Sequence OpenMenuPanelAfterWait();
    Sequence FadeDoneAfter(float seconds, int request);
    void HideFades();
    int fadeRequest_ = 0;
    Sequence MusicFadeOutSequence();
    void LeaveForScene(const char* scene);
    Sequence LeaveAfter(bool retry);
    SequenceHandle musicFade_{};
    bool musicFadeRunning_ = false;
    void PlayInterfaceSound(const std::string& aName);
    bool deactivated_ = false;
};

}  // namespace rv
