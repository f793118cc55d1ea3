#pragma once
// The level's lifecycle for one visit to "Game": creates the camera, drives the audio and input
// steps each frame, sets up the mission, pauses and resumes the game and leaves the scene.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class World;

class LevelScript : public Component {
public:
    // The level of the loaded scene, or null.
    static LevelScript* Current();
    bool acceptUserInput = false;
    float pTimeScale = 1.0f;

    static void DescribeFields(FieldTable& f);

    void Awake() override;
    void Update() override;
    // The settings screen is open, or closed by the back key this frame.
    bool SettingsTakeBackKey();
    void OnDestroy() override;

    // Sets up mission GameData.mission (at most 30) and opens the level to user input.
    void StartLevel();
    // Pausing twice keeps the time scale saved by the first pause, so resuming never freezes.
    void PauseGame();
    // Does nothing unless paused, so a stray resume cannot overwrite a cinematic's time scale.
    void UnPauseGame();
    void NextLevel();
    void RetryGame();
    void QuitGame();
    void LevelComplete();

    // Stops every sound, then loads `aScene` in place of the current one.
    static void LoadApplicationLevel(World& world, const std::string& aScene);

    bool switching() const { return switching_; }

private:
    void ResumeIfPaused();
    static float MiscValue(const char* key);
    bool switching_ = false;
};

}  // namespace rv
