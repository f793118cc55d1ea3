#pragma once
// The interface canvas of "Game": on entry shows the menu or starts the mission of GameData.mission;
// moves between the screens, pauses, ends the mission, plays cinematic shots, tips and achievements.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"
#include "ui/InterfaceFlow.h"

namespace rv {

class Button;
class GamePanel;
class SceneObject;

class InterfaceScript : public Component, public InterfaceFlow {
public:
    // The interface controller of the loaded scene, or null.
    static InterfaceScript* Current();
    // The virtual button that uses a medical kit during play (the HUD's "MedicalButton").
    static constexpr const char* kMedicalKitButton = "MedicalKit";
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
    // Every panel below is found by its child name ("MenuPanel", ...) when the template leaves it unset.
    Ref<SceneObject> eventSystem;
    Ref<SceneObject> splashPanel;
    Ref<SceneObject> menuPanel;
    Ref<SceneObject> missionChoicePanel;
    Ref<SceneObject> missionSelectPanel;
    Ref<SceneObject> shopPanel;
    Ref<SceneObject> settingsPanel;
    Ref<SceneObject> achievementsOverviewPanel;
    Ref<SceneObject> selfProfilePanel;
    Ref<SceneObject> dailyRewardPanel;
    Ref<SceneObject> luckDrawPanel;
    Ref<SceneObject> endGamePanel;
    Ref<SceneObject> confirmationPanel;
    Ref<SceneObject> overlayPanel;
    Ref<SceneObject> achievementPanel;
    Ref<SceneObject> adHighRecommendMenu;
    Ref<SceneObject> leaderboardPanel;
    Ref<SceneObject> loadingPanel;
    Ref<SceneObject> uiCamera;
    Ref<SceneObject> tipsPanel;
    Ref<SceneObject> tipsText;
    Ref<GamePanel> gamePanelScript;
    bool cinematicInProgress = false;
    Ref<SceneObject> selectedGUIObject;
    // The day and the night light map (picture paths) handed to every lighting style.
    std::vector<std::string> mapDataTexture;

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
    void Fade(const std::string& fadeName) override;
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
    // With a controller in use, makes `object` the event system's selection; with keys alone it
    // becomes where the first arrow press lands.
    void SetSelectedObject(SceneObject* object) override;

    bool deactivated() const { return deactivated_; }

    // --- menu moves, end screens, cinematic shots, tips, achievements ---------------------------
    // `member`, or the child of that name below the canvas (remembered once found); null if neither.
    SceneObject* Panel(Ref<SceneObject>& member, const char* childName);
    void StartMenu();
    // Menu -> play: music and picture fade out, then after 1 s the mission starts in this visit.
    void EndMenu();
    void BackToMenu();
    void BackToShop();
    void ContinueGame();
    void ContinueBattle();
    // The mode choice's battle and zombie buttons: the map of the mode's stored level.
    void BattleMapStart(bool aZombieMode, const char* anEvent);
    // Opens `panel` after the wait, with a white flash, lighting style `style` and the camera at `marker`.
    void MenuTransition(SceneObject* panel, const std::string& style, const std::string& marker);
    void SetLightingStyle(const std::string& style);

    // The mission failed or was completed: the HUD goes, a jingle plays, the panel shows after 2 s.
    void GameOver();
    void GameOverInvoke();
    void Results();
    void ResultsInvoke();

    // A cinematic trigger: the shot, then the boss it introduces handed to the HUD.
    void Trigger(const std::string& triggerName, const std::string& bossName);
    void ActivateCinematicShot(const std::string& name);
    void DeactivatCinematicShot();
    void GamePanelSetActive();
    // Shows only the overlay child of that name ("BarsIn", "BarsOut").
    void Overlay(const std::string& overlayName);

    void ShowTips(const std::string& key);
    void CancelTips();
    void DisplayAchievement(int number);
    void HideAchievement();

    // True while a cinematic plays or the level is being left: a pause then is refused.
    bool PausingRefused() const { return cinematicInProgress || leaving_; }
    bool missionEnded() const { return missionEnded_; }

    // --- buttons, touch controls and controller navigation (InterfaceScriptButtons.cpp) ---------
    // Logs the name, then runs the command of that name. A name the table does not know is handed
    // to the shown sub-screens (the mission list ...), which may know it.
    void OnButton(const std::string& aButtonName) override;
    void OnButton(SceneObject* aButton);
    // The button's clicks call OnButton with its object; on touch builds a touch button's pointer
    // down and exit also press and release its virtual button. Wiring a button again changes nothing.
    void SetUpButton(Button& aButton);
    // SetUpButton for every active button below `anObject`.
    void SetUpButtonsInHierarchy(SceneObject& anObject);
    void ButtonOnPointerDown(SceneObject* aButton);
    void ButtonOnPointerExit(SceneObject* aButton);
    // Releases every held virtual button a touch button drives, so nothing stays pressed into the
    // next level (results). A hidden HUD or the interface going releases what its fingers held.
    void ResetDynamicallySetButtons();
    // The hover sound of a button, by the button or by its name.
    void OnRollover(SceneObject* aButton);
    void OnRollover(const std::string& aButtonName);
    // Selects the first active button below the canvas other than "BrandingButton".
    void SelectAnyButton();
    // Wires buttons as they appear, keeps the controller selection, notices the HUD hiding.
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ShowPanel(Ref<SceneObject>& panel, const char* name, bool shown);
    // The end camera on the hero (or his vehicle), the HUD away and `aPanel` shown.
    void ShowEndScreen(const char* aHeroSet, const char* aVehicleSet, Ref<SceneObject>& aPanel, const char* aPanelName);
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

    using ButtonCommand = void (*)(InterfaceScript&);
    static const std::unordered_map<std::string, ButtonCommand>& ButtonCommands();
    void PassToSubScreens(const std::string& aButtonName);
    void KeepControllerSelection();
    bool GamePanelShown();
    // Lets go of the virtual buttons our touch buttons hold (HUD hidden, interface gone).
    void ReleaseTouchHolds();
    std::unordered_set<uint64_t> wiredButtons_;
    std::vector<Button*> buttonScratch_;
    // The world's hierarchy version at the last walk for new buttons (no version before the first).
    uint64_t buttonsWiredAtVersion_ = UINT64_MAX;
    std::unordered_set<std::string> touchHeld_;
    bool gamePanelWasShown_ = false;

    void LogControllers();
    GamePanel* Hud();
    void ShowOnly(std::initializer_list<SceneObject*> shown);
    SceneObject* CurrentCameraTarget() const;
    SceneObject* PlayCameraTarget() const;
    Sequence StartGameAfter(float seconds);
    Sequence GameOverAfter(float seconds);
    Sequence ResultsAfter(float seconds);
    Sequence DeactivateCinematicAfter(float seconds, int shot);
    Sequence GamePanelSetActiveAfter(float seconds, int shot);
    Sequence CancelTipsAfter(float seconds);
    Sequence HideAchievementAfter(float seconds, int request);
    bool leaving_ = false;
    bool missionEnded_ = false;
    bool endCameraShown_ = false;
    int cinematicShot_ = 0;
    int achievementRequest_ = 0;
    SequenceHandle tipsHide_{};
    bool tipsHidePending_ = false;
};

}  // namespace rv
