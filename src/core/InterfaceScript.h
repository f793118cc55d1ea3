#pragma once
// The interface canvas of "Game": on entry starts the mission of GameData.mission, and shows and
// hides the in-game panels around a pause. The menu screens are not part of this build yet.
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

    static void DescribeFields(FieldTable& f);

    void Awake() override;
    void Start() override;

    // Sets up and starts mission GameData.mission through the level, then shows the HUD.
    void StartGame();
    // The panel and camera half of a pause; the level keeps the time scale and the music.
    void PauseGame();
    void UnPauseGame();

    bool deactivated() const { return deactivated_; }

private:
    void ShowPanel(Ref<SceneObject>& panel, const char* name, bool shown);
    void PlayInterfaceSound(const std::string& aName);
    bool deactivated_ = false;
};

}  // namespace rv
