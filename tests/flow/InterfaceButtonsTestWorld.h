#pragma once
// A "Game" visit cut down to what the interface buttons touch: the boot object, the input layer,
// the interface canvas with a HUD ("GamePanel") and the screens the commands show and hide.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/GameStatics.h"
#include "camera/CameraManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/InterfaceLinks.h"
#include "flow/InterfaceScript.h"
#include "core/Scripts.h"
#include "core/TextLoader.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "support/FrameRunner.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {

class InterfaceButtonsWorld {
public:
    // `mobile` picks the touch build; it must be known before the buttons are wired.
    explicit InterfaceButtonsWorld(bool mobile) {
        GameStatics::ResetToDefaults();
        GameData::mobile = mobile;
        // Play, not the menu: the interface's start then only asks for a level (there is none yet).
        Data::scene = "Level";
        std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/Data/Shared.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Data::Shared = std::make_shared<Dictionary>();
        TextLoader::LoadText(text.str(), *Data::Shared, "Shared.txt");
        input = world.AddSystem<InputSystem>();
        SceneObject* boot = world.CreateObject("StartUp");
        world.MarkPersistent(boot);
        canvas = world.CreateObject("Interface");
        ui = canvas->AddComponent<InterfaceScript>();
        // Made after the interface woke, so its start-up hiding of the panels leaves them as set here.
        events = world.CreateObject("EventSystem", canvas)->AddComponent<EventSystem>();
        hud = world.CreateObject("GamePanel", canvas);
        mobileButtons = world.CreateObject("mobileButtons", hud);
        pause = Screen("PausePanel", false);
        Button(pause, "PauseResumeButton");
        Button(pause, "PauseQuitButton");
        options = Screen("OptionsPanel", false);
        confirmation = Screen("ConfirmationPanel", false);
        Button(confirmation, "ConfirmationNoButton");
        Button(confirmation, "ConfirmationYesButton");
        results = Screen("ResultsPanel", false);
        submit = Button(results, "SubmitButton")->gameObject();
        gameOver = Screen("GameOverPanel", false);
        menu = Screen("MenuPanel", false);
        missionChoice = Screen("MissionChoicePanel", false);
        missionSelect = Screen("MissionSelectPanel", false);
        endGame = Screen("EndGamePanel", false);
    }
    ~InterfaceButtonsWorld() {
        GameStatics::ResetToDefaults();
        Log::SetEnabled(true);
    }

    SceneObject* Screen(const std::string& name, bool shown) {
        SceneObject* o = world.CreateObject(name, canvas);
        o->SetActive(shown);
        return o;
    }
    rv::Button* Button(SceneObject* parent, const std::string& name) {
        return world.CreateObject(name, parent)->AddComponent<rv::Button>();
    }
    VirtualInput& virtualInput() { return input->input(); }
    bool Held(const char* name) { return virtualInput().ButtonExists(name) && virtualInput().GetButton(name); }

    World world{7};
    InputSystem* input = nullptr;
    SceneObject* canvas = nullptr;
    InterfaceScript* ui = nullptr;
    EventSystem* events = nullptr;
    SceneObject* hud = nullptr;
    SceneObject* mobileButtons = nullptr;
    SceneObject* pause = nullptr;
    SceneObject* options = nullptr;
    SceneObject* confirmation = nullptr;
    SceneObject* results = nullptr;
    SceneObject* submit = nullptr;
    SceneObject* gameOver = nullptr;
    SceneObject* menu = nullptr;
    SceneObject* missionChoice = nullptr;
    SceneObject* missionSelect = nullptr;
    SceneObject* endGame = nullptr;
};

}  // namespace rv::test
