// The interface's button commands, the touch buttons' virtual buttons and controller navigation.
// A button carries no behaviour of its own: its object name is the command.
#include <stdexcept>
#include <string>

#include "camera/CameraManager.h"
#include "characters/Ravozi.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/InterfaceLinks.h"
#include "flow/InterfaceScript.h"
#include "missions/GameControllerCopy.h"
#include "ui/MissionChoicePanel.h"
#include "flow/LevelScript.h"
#include "core/Scripts.h"
#include "flow/StartUpCode.h"
#include "core/TouchButtonTable.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "core/ArchiveData.h"
#include "progress/UserData.h"
#include "ui/GamePanel.h"
#include "services/MoreGamesControllerFull.h"
#include "ui/AdHighlyRecommented.h"
#include "ui/AdHighlyRecommentedinPause.h"
#include "ui/AdsPromotionIcon.h"
#include "ui/MenuPanel.h"
#include "ui/MissionSelectPanel.h"
#include "ui/ResultsPanel.h"
#include "ui/ShopPanel.h"
#include "platform/scene/Transform.h"
#include "progress/PlayGamesServicesManager.h"
#include "ui/ChangeHeadPlane.h"
#include "ui/LeaderBoard.h"
#include "ui/SelfProfile.h"
#include "ui/DailyRewardSystem.h"
#include "ui/LuckDrawPlane.h"
#include "ui/Options.h"
#include "ui/SettingsPanel.h"

namespace rv {

namespace {

// Null when the world has no input system. Callers test the result before they press or release
// anything.
VirtualInput* Virtual(World& world) {
    InputSystem* input = world.GetSystem<InputSystem>();
    return input ? &input->input() : nullptr;
}

// Looked up again at each call rather than kept, and null when no audio manager is registered.
// Each caller then skips the sound and carries on with the rest of its work.
AudioManager* Audio() { return Scripts::audioManager.get(); }

// A missing level is logged here, so the pause and resume commands only test for null and need no
// message of their own.
LevelScript* Level() {
    auto* level = LevelScript::Current();
    if (!level) Log::Error("InterfaceScript", "There is no level to pause, resume or leave.");
    return level;
}

// The click press of "Use" and "NextPrimaryWeapon" counts for exactly one frame on every build.
Sequence ReleaseAtEndOfFrame(World* world, std::string aVirtualButton) {
    // The button goes down in the click and comes up when the same frame ends, so code that polls
    // it in between sees one short press. The input layer is fetched after the wait instead of
    // being carried across it.
    co_await EndOfFrame();
    if (VirtualInput* input = Virtual(*world)) input->SetButtonUp(aVirtualButton);
}

// Mutes or unmutes what the player's sound settings let play.
void MuteForVideo(bool aMuted) {
    // Muting silences both channels outright. Unmuting goes back to the stored settings, so with
    // muteAllSound false, sfx true and music false the effects return and the music stays muted.
    // No setting is changed here, so nothing has to be remembered between the two calls.
    AudioManager* audio = Audio();
    if (!audio) return;
    if (aMuted) {
        audio->MuteSFX(true);
        audio->MuteMusic(true);
        return;
    }
    audio->MuteSFX(Data::muteAllSound || !Data::sfx);
    audio->MuteMusic(Data::muteAllSound || !Data::music);
}

// Uses the GamePanel found earlier, or else looks it up through the canvas panel and remembers it.
// A failed lookup is logged but not remembered, so the next press tries again.
GamePanel* HudFor(InterfaceScript& ui) {
    if (GamePanel* panel = ui.gamePanelScript.get()) return panel;
    SceneObject* holder = ui.Panel(ui.gamePanel, "GamePanel");
    GamePanel* panel = holder ? holder->GetComponent<GamePanel>() : nullptr;
    if (panel) ui.gamePanelScript = Ref<GamePanel>(panel);
    else Log::Error("InterfaceScript", "The interface has no GamePanel for this button.");
    return panel;
}

// False both for a dead hero and when there is no hero at all, so a caller needs no null test of
// its own.
bool HeroAlive() {
    auto* hero = Ravozi::Current();
    return hero && !hero->characterData.playerDead;
}

// Also false when the hero is dead or absent. LateUpdate therefore still lets the kit key through
// in those cases, and the MedicalButton command turns it down with HeroAlive. With a maximum of
// 100, health 100 counts as full and 99 does not.
bool HeroAtFullHealth() {
    auto* hero = Ravozi::Current();
    return hero && !hero->characterData.playerDead && hero->characterData.health >= hero->characterData.maxHealth;
}

// Null when either the panel or its SelfProfile component is missing. The error is logged here,
// and commands skip the call but still play their sound.
SelfProfile* Profile(InterfaceScript& ui) {
    SceneObject* panel = ui.Panel(ui.selfProfilePanel, "SelfProfilePanel");
    SelfProfile* profile = panel ? panel->GetComponent<SelfProfile>() : nullptr;
    if (!profile) Log::Error("InterfaceScript", "The interface has no SelfProfilePanel for this button.");
    return profile;
}

// Works like Profile for the leaderboard screen: one lookup, one logged error, and a null that
// each command tests before it calls the board.
LeaderBoard* Board(InterfaceScript& ui) {
    SceneObject* panel = ui.Panel(ui.leaderboardPanel, "LeaderBoardPanel");
    LeaderBoard* board = panel ? panel->GetComponent<LeaderBoard>() : nullptr;
    if (!board) Log::Error("InterfaceScript", "The interface has no LeaderBoardPanel for this button.");
    return board;
}

// Gives a press on an absent screen a readable trace in the log without touching any panel or
// state.
void NotBuilt(const std::string& aButton, const char* aScreen) {
    Log::Warning("InterfaceScript", Str(aButton, ": ", aScreen, " is not part of this build; nothing happens."));
}

// The pause menu's recommended card leads to its game's store page.
void OpenPauseRecommended(InterfaceScript& ui) {
    // The card is searched for at each press and may be absent from the scene. That is logged as a
    // warning, not an error, and the press does nothing more.
    SceneObject* card = ui.world().Find("AdHighlyRecommentedinPause");
    if (auto* pause = card ? card->GetComponent<AdHighlyRecommentedinPause>() : nullptr) pause->OnClickOpenBtn();
    else Log::Warning("InterfaceScript", "No recommended card on the pause screen.");
}

// The recommended-game panel's picture and download button lead to the more-games page.
void OpenRecommended() {
    if (auto* panel = AdHighlyRecommented::Current()) panel->OnClickOpenBtn();
    else Log::Warning("InterfaceScript", "No recommended-game panel on this screen.");
}

}  // namespace

// --- wiring -----------------------------------------------------------------------------------

void InterfaceScript::OnButton(SceneObject* aButton) {
    // Guards the name() call below.
    if (!aButton) {
        Log::Warning("InterfaceScript", "OnButton called without a button.");
        return;
    }
    // From here on only the name counts: two objects with the same name run the same command, and
    // renaming an object changes what its button does.
    OnButton(aButton->name());
}

// Gives a button its click listener and then, by its name, either the hover sound or the touch
// press and release. Existing listeners of those events are cleared first, so a second call leaves
// one listener on each event and not two.
void InterfaceScript::SetUpButton(Button& aButton) {
    // The set keeps instance ids and not pointers, so nothing here refers to a button after it is
    // destroyed. SetUpButtonsInHierarchy skips the ids it finds in the set.
    wiredButtons_.insert(aButton.instanceId());
    // The listeners capture these references and test them when the event fires, since a click can
    // come later than the wiring.
    Ref<InterfaceScript> self(this);
    Ref<SceneObject> object(aButton.gameObject());
    aButton.onClick.RemoveAllListeners();
    aButton.onClick.AddListener([self, object] {
        if (self && object) self->OnButton(object.get());
    });
    // The object name decides the kind of button. One without a table entry gets the hover sound
    // at most; one with an entry gets no hover listener and may drive a virtual button instead.
    const TouchButtonTable::Entry* touch = TouchButtonTable::Find(aButton.gameObject()->name());
    if (!touch) {
        aButton.onPointerEnter.RemoveAllListeners();
        // On a touch screen every tap enters first; the hover sound is for pointers that hover.
        if (!GameData::mobile)
            aButton.onPointerEnter.AddListener([self, object] {
                if (self) self->OnRollover(object.get());
            });
        return;
    }
    // Cleared before the platform test, so on a desktop build a touch button ends up without
    // pointer listeners and answers to its click alone.
    aButton.onPointerDown.RemoveAllListeners();
    aButton.onPointerExit.RemoveAllListeners();
    if (!GameData::mobile) return;
    // The press starts with the finger going down, not with the finished click, so a control such
    // as a held trigger can act for as long as the finger rests on it.
    aButton.onPointerDown.AddListener([self, object] {
        if (self && object) self->ButtonOnPointerDown(object.get());
    });
    // A finger that slides off the button may never finish a click, so leaving the button has to
    // release what the press was holding.
    aButton.onPointerExit.AddListener([self, object] {
        if (self && object) self->ButtonOnPointerExit(object.get());
    });
}

void InterfaceScript::SetUpButtonsInHierarchy(SceneObject& anObject) {
    // Asked every frame: the list keeps its room between frames.
    anObject.GetComponentsInChildren(buttonScratch_);
    // Buttons already wired are skipped by id. If a walk finds 40 buttons and 2 of them are new,
    // SetUpButton runs twice.
    for (size_t i = 0; i < buttonScratch_.size(); ++i)
        if (!wiredButtons_.count(buttonScratch_[i]->instanceId())) SetUpButton(*buttonScratch_[i]);
}

// Presses the virtual button the table names for this object and notes it as held. The table may
// name none for pointer down, and then nothing is pressed or noted.
void InterfaceScript::ButtonOnPointerDown(SceneObject* aButton) {
    const char* pressed = aButton ? TouchButtonTable::PressedOnDown(aButton->name()) : nullptr;
    VirtualInput* input = Virtual(world());
    if (!pressed || !input) return;
    input->SetButtonDown(pressed);
    // Noted only after a real press, so the set lists what our touch buttons put down.
    // ReleaseTouchHolds relies on it to let go of those and leave other holds alone.
    touchHeld_.insert(pressed);
}

void InterfaceScript::ButtonOnPointerExit(SceneObject* aButton) {
    // What an exit releases is looked up separately from what a down presses, so a table entry can
    // have one without the other.
    const char* released = aButton ? TouchButtonTable::ReleasedOnExit(aButton->name()) : nullptr;
    if (!released) return;
    if (VirtualInput* input = Virtual(world())) input->SetButtonUp(released);
    // Dropped from the set even when there is no input layer, so a later ReleaseTouchHolds does
    // not release it a second time.
    touchHeld_.erase(released);
}

// Wider than ReleaseTouchHolds: it goes through the table's whole list of virtual buttons and
// releases those that are down, whoever pressed them. Use it where play is over, not for a HUD
// that is only hidden for a while.
void InterfaceScript::ResetDynamicallySetButtons() {
    VirtualInput* input = Virtual(world());
    if (!input) return;
    // A name may not exist in the input layer yet, so existence is tested before its state is
    // read. Buttons that are already up get no extra release event.
    for (const char* name : TouchButtonTable::VirtualButtons())
        if (input->ButtonExists(name) && input->GetButton(name)) input->SetButtonUp(name);
    touchHeld_.clear();
}

// The button itself is not looked at: every rollover plays the same sound at full volume.
void InterfaceScript::OnRollover(SceneObject*) {
    if (AudioManager* audio = Audio()) audio->PlaySFX("Interface/RollOver", 1.0f);
}

// Hands over to the overload above, which ignores its argument, so the name has no effect on the
// sound.
void InterfaceScript::OnRollover(const std::string&) { OnRollover(static_cast<SceneObject*>(nullptr)); }

// Asks for activeInHierarchy because a HUD that is switched on below a switched-off parent cannot
// be seen or touched, and must count as hidden.
bool InterfaceScript::GamePanelShown() {
    SceneObject* hud = Panel(gamePanel, "GamePanel");
    return hud && hud->activeInHierarchy();
}

void InterfaceScript::LateUpdate() {
    // Read once at the start, so the release of held buttons and the medical key work from the
    // same answer even if a command below changes the panels.
    const bool hudShown = GamePanelShown();
    // Whatever hid the HUD (pause, end panels, a cinematic), a finger on a hidden button can no
    // longer lift off it: let go of everything it held.
    if (gamePanelWasShown_ && !hudShown) ReleaseTouchHolds();
    // Stored after the comparison, so the release runs only in the frame where the HUD goes from
    // shown to hidden. For shown, shown, hidden, hidden it runs once, in the third frame.
    gamePanelWasShown_ = hudShown;
    // The medical kit's own key: during play the pointer is locked, so a desktop player cannot
    // reach the kit's HUD button with the mouse. A key is easily hit by mistake, so at full health
    // it keeps the kit in stock instead of spending it on nothing.
    if (hudShown && !HeroAtFullHealth())
        if (VirtualInput* input = Virtual(world()); input && input->GetButtonDown(kMedicalKitButton))
            OnButton("MedicalButton");
    // Every build, every frame: buttons that appear during play (vehicle enter, medical kit,
    // revival) work the frame they are shown. Each button is wired once. A button can only appear
    // with a change to the hierarchy, so the walk waits for one.
    if (world().hierarchyVersion() != buttonsWiredAtVersion_) {
        // The walk covers everything below the canvas, while the id set keeps the work of wiring
        // to the new buttons.
        SetUpButtonsInHierarchy(*gameObject());
        // The version is read again after the walk instead of reusing the one compared above, so a
        // change made during the wiring does not by itself cause another walk in the next frame.
        buttonsWiredAtVersion_ = world().hierarchyVersion();
    }
    // Comes after the wiring, so a button that is selected in the frame it appears already answers
    // to its click.
    KeepControllerSelection();
}

void InterfaceScript::OnDisable() {
    // The interface goes with its scene (or is switched off): nothing stays held into the next one.
    ReleaseTouchHolds();
}

void InterfaceScript::ReleaseTouchHolds() {
    // Only what a finger on our buttons holds: a script's or the autoplayer's hold is theirs.
    VirtualInput* input = Virtual(world());
    // Without an input layer there is nothing to release, but the set is still emptied below so
    // that no stale names remain.
    if (input)
        for (const std::string& name : touchHeld_) input->SetButtonUp(name);
    touchHeld_.clear();
}

// Refreshes selectedGUIObject each frame and, when a controller is in use and the current
// selection is no good, picks another button. A selection that still works is left alone, so the
// player's own navigation is not disturbed.
void InterfaceScript::KeepControllerSelection() {
    // Looked up on first need and then kept. While the scene has no such object the search is
    // repeated on the next call.
    if (!eventSystem) eventSystem = Ref<SceneObject>(world().Find("EventSystem"));
    EventSystem* events = eventSystem ? eventSystem->GetComponent<EventSystem>() : nullptr;
    SceneObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    // Copied before the early returns below, so it follows the event system even when this method
    // does not go on to correct the selection.
    selectedGUIObject = Ref<SceneObject>(selected);
    // During play on the desktop the pad drives the hero, not the HUD's buttons.
    if (!GameData::mobile && GamePanelShown()) return;
    // Without a detected controller the selection is left as it is, so mouse and touch players do
    // not get a button highlighted for them.
    if (!Data::controllerUseDetected || !events) return;
    SceneObject* menu = Panel(menuPanel, "MenuPanel");
    // A missing menu counts as hidden, which makes a leftover PlayButton selection get replaced as
    // well.
    const bool menuHidden = !menu || !menu->activeInHierarchy();
    // A new choice is made when nothing is selected, when the selected object is hidden, when it
    // is not a button, or when it is PlayButton while the menu is away. A visible settings button,
    // for example, passes all four tests and stays selected.
    if (!selected || !selected->activeInHierarchy() || !selected->GetComponent<Button>() ||
        (selected->name() == "PlayButton" && menuHidden))
        SelectAnyButton();
}

// Walks the buttons below the canvas in the order the search returns them and selects the first
// that can be used. If none qualifies, the event system's selection and selectedGUIObject both
// stay as they were.
void InterfaceScript::SelectAnyButton() {
    if (!eventSystem) eventSystem = Ref<SceneObject>(world().Find("EventSystem"));
    EventSystem* events = eventSystem ? eventSystem->GetComponent<EventSystem>() : nullptr;
    if (!events) {
        Log::Warning("InterfaceScript", "There is no event system to select with.");
        return;
    }
    for (Button* button : gameObject()->GetComponentsInChildren<Button>()) {
        // A button that is not interactable could not be pressed once selected, so the walk moves
        // on to the next one.
        if (button->gameObject()->name() == "BrandingButton" || !button->IsInteractable()) continue;
        events->SetSelectedGameObject(button->gameObject());
        selectedGUIObject = Ref<SceneObject>(button->gameObject());
        return;
    }
}

// --- commands ---------------------------------------------------------------------------------

void InterfaceScript::BattleMapStart(bool aZombieMode, const char* anEvent) {
    // The mode's name is the key for its stored level and also labels the log line and the event,
    // so all three agree.
    const char* mode = GameControllerCopy::ModeName(aZombieMode);
    // Has to come before the scene name, which is worked out from this level.
    GameData::currentMapLevel = MissionChoicePanel::MapLevel(mode);
    GameData::currentMapName = GameControllerCopy::MapSceneName(aZombieMode, GameData::currentMapLevel);
    Log::Info("InterfaceScript", "Battle map start: " + GameData::currentMapName + " at " + mode + " level " +
                                     std::to_string(GameData::currentMapLevel));
    InterfaceLinks::LogEvent(anEvent, std::to_string(GameData::currentMapLevel), mode);
    // The level change silences what plays; these go with the loading.
    LevelScript::LoadApplicationLevel(world(), GameData::currentMapName);
    PlayInterfaceSound("Interface/Select");
    PlayInterfaceSound("Interface/StartGame");
}

// Tries the command table first, then the touch table, then the visible sub-screens. The medical
// key in LateUpdate enters here too, so a key and a click on the same command behave alike.
void InterfaceScript::OnButton(const std::string& aButtonName) {
    Log::Info("InterfaceScript", "OnButton received: " + aButtonName);
    const auto& commands = ButtonCommands();
    // The first match ends the search: a name listed here never reaches the touch table or the
    // sub-screens, even if they know it too.
    if (auto it = commands.find(aButtonName); it != commands.end()) {
        it->second(*this);
        return;
    }
    // An entry whose click does nothing is not finished here; its name goes on to the sub-screens
    // like an unknown one.
    if (const TouchButtonTable::Entry* touch = TouchButtonTable::Find(aButtonName)) {
        VirtualInput* input = Virtual(world());
        if (touch->onClick != TouchButtonTable::OnClick::Nothing && input) {
            if (touch->onClick == TouchButtonTable::OnClick::Release) {
                // For these buttons the press came with the pointer down, and the click is the
                // finger lifting, so it ends the hold.
                input->SetButtonUp(touch->virtualButton);
                // Already released, so it must not stay listed as held by a finger.
                touchHeld_.erase(touch->virtualButton);
            } else {
                // Pressed and released by the click alone. It is not added to touchHeld_, because
                // the sequence started below does the release.
                input->SetButtonDown(touch->virtualButton);
                StartSequence(ReleaseAtEndOfFrame(&world(), touch->virtualButton));
            }
            return;
        }
        // Only reached when the click should have pressed or released something but no input layer
        // exists. It is reported and stops here, as no sub-screen could do it instead.
        if (touch->onClick != TouchButtonTable::OnClick::Nothing) {
            Log::Error("InterfaceScript", aButtonName + ": there is no input layer to press.");
            return;
        }
    }
    Log::Info("InterfaceScript", "OnButton did not recognize it.");
    PassToSubScreens(aButtonName);
}

void InterfaceScript::PassToSubScreens(const std::string& aButtonName) {
    // Each screen that is visible at its turn gets the name; the first one does not end the round.
    // Visibility is tested just before each call, so a screen closed by an earlier handler is
    // passed over.
    if (SceneObject* settings = Panel(settingsPanel, "SettingsPanel"); settings && settings->activeInHierarchy())
        if (auto* screen = settings->GetComponent<SettingsPanel>()) screen->OnButton(aButtonName);
    if (SceneObject* list = Panel(missionSelectPanel, "MissionSelectPanel"); list && list->activeInHierarchy())
        if (auto* screen = list->GetComponent<MissionSelectPanel>()) screen->OnButton(aButtonName);
    if (SceneObject* shop = Panel(shopPanel, "ShopPanel"); shop && shop->activeInHierarchy())
        if (auto* screen = shop->GetComponent<ShopPanel>()) screen->OnButton(aButtonName);
    if (SceneObject* wheel = Panel(luckDrawPanel, "LuckDrawPanel"); wheel && wheel->activeInHierarchy())
        if (auto* screen = wheel->GetComponent<LuckDrawPlane>()) screen->OnButton(aButtonName);
    if (SceneObject* daily = Panel(dailyRewardPanel, "DailyBonusPanel"); daily && daily->activeInHierarchy())
        if (auto* screen = daily->GetComponent<DailyRewardSystem>()) screen->OnButton(aButtonName);
    if (SceneObject* profile = Panel(selfProfilePanel, "SelfProfilePanel"); profile && profile->activeInHierarchy())
        if (auto* screen = profile->GetComponent<SelfProfile>()) screen->OnButton(aButtonName);
}

// The table is built at the first call and shared by later ones. Its entries are plain function
// pointers, which only lambdas without captures convert to, so each gets the interface as an
// argument. The shorthands are static for the same reason: the entries can name them without
// capturing them.
const std::unordered_map<std::string, InterfaceScript::ButtonCommand>& InterfaceScript::ButtonCommands() {
    // The shorthands of the table: Select, Back, Quit and the flourish of a menu screen opening.
    static auto select = [](InterfaceScript& ui) { ui.PlayInterfaceSound("Interface/Select"); };
    static auto back = [](InterfaceScript& ui) { ui.PlayInterfaceSound("Interface/Back"); };
    static auto quit = [](InterfaceScript& ui) { ui.PlayInterfaceSound("Interface/Quit"); };
    static auto flourish = [](InterfaceScript& ui) {
        ui.PlayInterfaceSound("Interface/GadgetBulletTime");
        ui.PlayInterfaceSound("Interface/Select");
    };
    static auto selectNamed = [](InterfaceScript& ui, const char* aName) {
        // The commands show the new panel before they call this. If no object has the name, null
        // is passed on as the selection.
        ui.SetSelectedObject(ui.world().Find(aName));
    };

    static const std::unordered_map<std::string, ButtonCommand> commands = {
        // --- main menu, mode choice and mission list --------------------------------------------
        {"PlayButton",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.menuPanel, "MenuPanel", false);
             ui.ShowPanel(ui.optionsPanel, "OptionsPanel", false);
             // With one unlocked mission there is nothing to choose, so play begins straight from
             // the menu through EndMenu. With three unlocked, the mode choice opens instead. The
             // flag is stored in GameData, so other code can tell which way was taken.
             GameData::skipMissionSelect = GameData::unlockedMissions == 1;
             if (GameData::skipMissionSelect)
                 ui.EndMenu();
             else
                 ui.MenuTransition(ui.Panel(ui.missionChoicePanel, "MissionChoicePanel"), "Level1",
                                   "MissionSelectCamera_Dummy");
             select(ui);
             ui.PlayInterfaceSound("Interface/StartGame");
             ui.PlayInterfaceSound("Weapons/FiftyCaliberFire");
             ui.PlayInterfaceSound("Effects/JetPackIgnition");
         }},
        {"MissionPlayBtn",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.menuPanel, "MenuPanel", false);
             ui.ShowPanel(ui.optionsPanel, "OptionsPanel", false);
             ui.ShowPanel(ui.missionChoicePanel, "MissionChoicePanel", false);
             // The list replaces the mode choice at once, with no wait, flash or camera move,
             // unlike the screens opened through MenuTransition.
             ui.ShowPanel(ui.missionSelectPanel, "MissionSelectPanel", true);
             select(ui);
         }},
        {"MissionSelectBackButton",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.missionSelectPanel, "MissionSelectPanel", false);
             ui.ShowPanel(ui.missionChoicePanel, "MissionChoicePanel", true);
         }},
        {"MissionChoiceBackButton",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.missionChoicePanel, "MissionChoicePanel", false);
             ui.BackToMenu();
         }},
        {"ShopButtonInMissonChoice",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.missionChoicePanel, "MissionChoicePanel", false);
             ui.BackToShop();
         }},
        {"MissionStartGameButton",
         [](InterfaceScript& ui) {
             // Picks the furthest mission the player has opened: with 4 unlocked, mission 4
             // starts. It must be set before EndMenu, because StartGame later reads the number
             // from GameData.
             GameData::mission = GameData::unlockedMissions;
             // The button sits on the mode choice, which the menu's close leaves up otherwise.
             ui.ShowPanel(ui.missionChoicePanel, "MissionChoicePanel", false);
             // The level-start event is sent when the level starts (StartGame), whichever way in.
             ui.EndMenu();
             select(ui);
             ui.PlayInterfaceSound("Interface/StartGame");
         }},
        {"ShopButton",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.optionsPanel, "OptionsPanel", false);
             ui.ShowPanel(ui.menuPanel, "MenuPanel", false);
             ui.BackToShop();
         }},
        {"AchievementsButton",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.optionsPanel, "OptionsPanel", false);
             ui.ShowPanel(ui.menuPanel, "MenuPanel", false);
             // The menu is hidden first because MenuTransition opens the new screen only after its
             // wait. The other menu screens opened this way follow the same order.
             ui.MenuTransition(ui.Panel(ui.achievementsOverviewPanel, "AchievementsOverviewPanel"), "Level6",
                               "AchievementsCamera_Dummy");
             flourish(ui);
         }},
        {"ShopBackButton",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.shopPanel, "ShopPanel", false);
             ui.BackToMenu();
             back(ui);
         }},
        {"AchievementsBackButton",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.achievementsOverviewPanel, "AchievementsOverviewPanel", false);
             ui.BackToMenu();
             back(ui);
         }},
        {"MenuSkipButton",
         [](InterfaceScript& ui) {
             SceneObject* menu = ui.Panel(ui.menuPanel, "MenuPanel");
             if (MenuPanel* panel = menu ? menu->GetComponent<MenuPanel>() : nullptr)
                 panel->SkipMenuPanelSequence();
             else
                 Log::Error("InterfaceScript", "MenuSkipButton: the interface has no MenuPanel to skip.");
             select(ui);
         }},
        {"QuickGameButton",
         [](InterfaceScript& ui) {
             select(ui);
             Log::Info("InterfaceScript", "Quit requested.");
             // Nothing is closed here. The command only raises a flag in the run report, and the
             // rest of the frame goes on as usual.
             ui.world().runReport().quitRequested = true;
         }},

        {"AudioToggleButton",
         [](InterfaceScript& ui) {
             // One switch for all sound: turning it on brings back effects and music alike.
             const bool turnOn = Data::muteAllSound;
             // If all sound was muted, turnOn is true and the three settings become false, true,
             // true; otherwise they become true, false, false. Separate choices for effects and
             // music are overwritten, so a player who had only the music off hears it again after
             // switching off and on.
             Data::muteAllSound = !turnOn;
             Data::sfx = turnOn;
             Data::music = turnOn;
             if (AudioManager* audio = Audio()) {
                 audio->MuteSFX(!turnOn);
                 audio->MuteMusic(!turnOn);
             }
             // Played after the channels are unmuted so that it can be heard. Switching the sound
             // off gives no click.
             if (turnOn) select(ui);
             UserData::Save(true);
         }},

        // --- settings, the option row, the daily reward and the prize wheel ---------------------
        {"SettingsButton",
         [](InterfaceScript& ui) {
             // Settings can be opened from the menu or from the pause screen, so the panels of
             // both are hidden without asking which one is up.
             ui.ShowPanel(ui.optionsPanel, "OptionsPanel", false);
             ui.ShowPanel(ui.menuPanel, "MenuPanel", false);
             ui.ShowPanel(ui.pausePanel, "PausePanel", false);
             if (SceneObject* settings = ui.Panel(ui.settingsPanel, "SettingsPanel"))
                 ui.GoToMenuPanel(settings, nullptr);
             else
                 Log::Error("InterfaceScript", "SettingsButton: the interface has no settings screen.");
             // The flash, lighting, camera move and banner belong to the menu scene. Opened from a
             // pause, the settings appear over the mission with its picture and camera left alone.
             if (Data::scene == "Menu") {
                 ui.Fade("FadeWhiteFlash");
                 ui.SetLightingStyle("Level1");
                 // Without an active camera there is nothing to move, and the screen opens with
                 // the view unchanged.
                 if (CameraManager::activeCamera)
                     CameraManager::UpdateSettings("MenuNoShake", ui.world().Find("SettingsCamera_Dummy"));
                 ui.PlayInterfaceSound("Interface/GadgetBulletTime");
                 InterfaceLinks::ShowBanner();
             }
             select(ui);
         }},
        {"SettingsBackButton",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.settingsPanel, "SettingsPanel", false);
             // The same test as in SettingsButton, so the player returns to where he came from:
             // the menu here, or the pause screen and option row below.
             if (Data::scene == "Menu") {
                 ui.BackToMenu();
                 InterfaceLinks::HideBanner();
                 return;
             }
             ui.ShowPanel(ui.pausePanel, "PausePanel", true);
             selectNamed(ui, "PauseResumeButton");
             ui.ShowPanel(ui.optionsPanel, "OptionsPanel", true);
             back(ui);
         }},
        {"FullScreenButton",
         [](InterfaceScript& ui) {
             Options::ToggleFullScreen(ui.world());
             select(ui);
         }},
        {"QualityButton",
         [](InterfaceScript& ui) {
             // Round the three levels, cheapest after the finest.
             const std::string before = Data::quality;
             // The order is Fastest, Simple, Fantastic and back to Fastest. A stored value that is
             // none of these also becomes Fastest, so an unknown setting is put right by one
             // press.
             Data::quality = before == "Fastest" ? "Simple" : before == "Simple" ? "Fantastic" : "Fastest";
             try {
                 // Takes no level as an argument, so the new value has to be in Data before the
                 // call. That is why the old one is kept for the failure case.
                 Options::SetVisuals(ui.world());
             } catch (const std::runtime_error& e) {
                 // When the visuals cannot be applied the old level comes back and the command
                 // ends before the save, so the failed choice is not written to the player's data.
                 Data::quality = before;
                 Log::Error("InterfaceScript", e.what());
                 return;
             }
             UserData::Save(true);
             select(ui);
         }},
        {"DailyReward",
         [](InterfaceScript& ui) {
             // The option row stays visible with this screen and with the prize wheel, while the
             // shop, achievements, profile and leaderboards hide it.
             ui.ShowPanel(ui.optionsPanel, "OptionsPanel", true);
             ui.ShowPanel(ui.menuPanel, "MenuPanel", false);
             ui.MenuTransition(ui.Panel(ui.dailyRewardPanel, "DailyBonusPanel"), "Level1", "HelpCamera_Dummy");
             flourish(ui);
         }},
        {"DailyBonusBackButton",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.dailyRewardPanel, "DailyBonusPanel", false);
             ui.BackToMenu();
             back(ui);
         }},
        {"LuckDraw",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.optionsPanel, "OptionsPanel", true);
             ui.ShowPanel(ui.menuPanel, "MenuPanel", false);
             ui.MenuTransition(ui.Panel(ui.luckDrawPanel, "LuckDrawPanel"), "Level3", "CreditsCamera_Dummy");
             flourish(ui);
         }},
        {"LuckDrawBackButton",
         [](InterfaceScript& ui) {
             SceneObject* screen = ui.Panel(ui.luckDrawPanel, "LuckDrawPanel");
             // While the wheel's own flag forbids closing, the press is dropped without a sound.
             // If the panel or its component is missing there is no flag to respect, and the
             // player still gets back to the menu.
             if (LuckDrawPlane* plane = screen ? screen->GetComponent<LuckDrawPlane>() : nullptr;
                 plane && !plane->IsCanChangedOrClosedLuckDrawPlane)
                 return;
             ui.ShowPanel(ui.luckDrawPanel, "LuckDrawPanel", false);
             ui.BackToMenu();
             back(ui);
         }},

        // --- pause, quit confirmation ------------------------------------------------------------
        {"PauseButton",
         [](InterfaceScript& ui) {
             // The pause goes through the level and not straight to this class's PauseGame,
             // because the time scale and the music are the level's part of it.
             if (LevelScript* level = Level()) level->PauseGame();
             if (InterfaceLinks::BannerLoaded()) InterfaceLinks::ShowBanner();
             select(ui);
         }},
        {"PauseResumeButton",
         [](InterfaceScript& ui) {
             InterfaceLinks::HideBanner();
             if (LevelScript* level = Level()) level->UnPauseGame();
             // The HUD's objects are switched back on after the level has resumed, and also when
             // no level was found.
             if (GamePanel* hud = HudFor(ui)) hud->GamePanelObjectsSetActive(true);
         }},
        {"PauseQuitButton",
         [](InterfaceScript& ui) {
             // The pause itself stays in force; only its panels give way to the question.
             // ConfirmationNoButton puts the same two panels back.
             ui.ShowPanel(ui.pausePanel, "PausePanel", false);
             ui.ShowPanel(ui.optionsPanel, "OptionsPanel", false);
             ui.ShowPanel(ui.confirmationPanel, "ConfirmationPanel", true);
             selectNamed(ui, "ConfirmationNoButton");
             back(ui);
         }},
        {"ConfirmationNoButton",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.confirmationPanel, "ConfirmationPanel", false);
             ui.ShowPanel(ui.pausePanel, "PausePanel", true);
             selectNamed(ui, "PauseResumeButton");
             ui.ShowPanel(ui.optionsPanel, "OptionsPanel", true);
             back(ui);
         }},
        {"ConfirmationYesButton",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.confirmationPanel, "ConfirmationPanel", false);
             // The mission is aborted before the level is left, so that it is closed while its
             // scene still exists. EndGame only starts the fade-out here; the reload follows
             // later.
             MissionManager::AbortMission();
             ui.EndGame(false);
             InterfaceLinks::HideBanner();
             quit(ui);
         }},

        // --- end of a mission -------------------------------------------------------------------
        {"RetryButton",
         [](InterfaceScript& ui) {
             // After a win the mission number has already moved on: retry means the one just won.
             if (SceneObject* results = ui.Panel(ui.resultsPanel, "ResultsPanel"); results && results->activeSelf())
                 GameData::mission = MissionManager::missionData.mission;
             InterfaceLinks::HideBanner();
             ui.ShowPanel(ui.pausePanel, "PausePanel", false);
             ui.ShowPanel(ui.gameOverPanel, "GameOverPanel", false);
             // Hidden only now, because its visibility above is what tells a won mission from a
             // failed one. Hiding it earlier would make a retry after a win start the next
             // mission.
             ui.ShowPanel(ui.resultsPanel, "ResultsPanel", false);
             ui.RetryGame();
             ui.PlayInterfaceSound("Interface/Retry");
         }},
        {"ContinueButton",
         [](InterfaceScript& ui) {
             ui.EndGame(true);
             select(ui);
             ui.PlayInterfaceSound("Interface/StartGame");
         }},
        {"QuitButton",
         [](InterfaceScript& ui) {
             ui.EndGame(false);
             quit(ui);
         }},
        {"EndGameButton",
         [](InterfaceScript& ui) {
             // Set before leaving, since EndGame reloads the level and the interface goes with it.
             // GameData outlives the reload, so the flag is still there for the next visit until
             // EndGameBackButton clears it.
             GameData::skipToEndGame = true;
             ui.EndGame(false);
             select(ui);
         }},
        {"EndGameBackButton",
         [](InterfaceScript& ui) {
             GameData::skipToEndGame = false;
             ui.ShowPanel(ui.endGamePanel, "EndGamePanel", false);
             ui.BackToMenu();
         }},
        {"SubmitButton",
         [](InterfaceScript& ui) {
             // The sound goes off before the video is asked for, so the game is already silent
             // when it begins. The exit without a video and the callback both undo this.
             MuteForVideo(true);
             // Hidden before anything else can happen, so a second press cannot ask for another
             // bonus while the video runs. This command does not show it again, even when no video
             // was loaded.
             if (SceneObject* submit = ui.world().Find("SubmitButton")) submit->SetActive(false);
             if (!InterfaceLinks::RewardedVideoLoaded()) {
                 // No video will play: the sound comes straight back.
                 Log::Info("InterfaceScript", "No rewarded video is loaded; no bonus.");
                 MuteForVideo(false);
                 return;
             }
             // The video may end after this interface is gone, so the callback holds a reference
             // it can test and not the plain ui.
             Ref<InterfaceScript> self(&ui);
             InterfaceLinks::ShowRewardedVideo([self](bool aWatched) {
                 // The sound comes back whatever the video's outcome.
                 MuteForVideo(false);
                 // The sound is back by this point. A video that was not watched to its reward, or
                 // an interface that no longer exists, ends here without a bonus.
                 if (!aWatched || !self) return;
                 const int bonus = self->world().random().Range(5000, 10000);
                 // With 2000 in cash and a bonus of 7300 the player has 9300. The sum is saved
                 // before the tip and the results panel show it, so what is on screen is already
                 // stored.
                 GameData::cash += bonus;
                 UserData::Save(true);
                 self->ShowTips(Str("+ $", bonus, " !!!"));
                 SceneObject* results = self->Panel(self->resultsPanel, "ResultsPanel");
                 if (ResultsPanel* panel = results ? results->GetComponent<ResultsPanel>() : nullptr)
                     panel->RefreshCash();
             });
         }},

        // --- the HUD's own buttons --------------------------------------------------------------
        {"RevivalBtn",
         [](InterfaceScript& ui) {
             if (GamePanel* hud = HudFor(ui)) hud->OnClickShowRevivalVideo();
             select(ui);
         }},
        {"MedicalButton",
         [](InterfaceScript& ui) {
             // Each refusal below returns before the stock is touched: no preference store, no kit
             // left, no living hero, no HUD. A kit is only counted as used once the healing call
             // has been made.
             if (!ArchiveData::HasInstance()) {
                 Log::Error("InterfaceScript", "MedicalButton: no preference store holds the medical kits.");
                 return;
             }
             ArchiveData& archive = ArchiveData::GetInstance();
             const int kits = archive.GetHealthNum();
             if (kits < 1) return;
             // A dead hero cannot be healed: the kit stays in stock.
             if (!HeroAlive()) return;
             GamePanel* hud = HudFor(ui);
             if (!hud) return;
             hud->AddMedicalHealth();
             // Uses the count read above: with 3 kits the store then holds 2. The test for at
             // least one kit keeps the number from going below zero.
             archive.SetHealthNum(kits - 1);
         }},
        // The scope button is a canvas button like any other, so it is wired here too.
        {"AimButton",
         [](InterfaceScript& ui) {
             if (GamePanel* hud = HudFor(ui)) hud->ChangeAimOnOff();
         }},
        {"VideoRewardReceiveButton",
         [](InterfaceScript& ui) {
             if (GamePanel* hud = HudFor(ui)) hud->TryWeaponOnClick();
         }},
        {"VideoRewardBackButton",
         [](InterfaceScript& ui) {
             // The offer counter and the panel are independent here: the counter goes back to zero
             // even if the HUD or its plane is not found, and the plane is hidden even if no
             // counter exists.
             if (StartManager* start = Scripts::startManager.get()) start->showVideoGunPlaneTimes = 0;
             else Log::Warning("InterfaceScript", "VideoRewardBackButton: no start-up object keeps the offer counter.");
             if (SceneObject* hud = ui.Panel(ui.gamePanel, "GamePanel"))
                 if (Transform* plane = hud->transform().FindDeep("videoRewardPlane")) plane->gameObject()->SetActive(false);
         }},
        {"VehicleEnter",
         [](InterfaceScript& ui) {
             // The guide's progress is optional. Without a preference store the vehicle can still
             // be entered, because the press below does not depend on it.
             if (ArchiveData::HasInstance()) {
                 ArchiveData& archive = ArchiveData::GetInstance();
                 // The first-time guide moves on from "get in" to "get out".
                 if (archive.GetLocalArchiveData("YinDao1", 0) == 1 && archive.GetLocalArchiveData("YinDao2", 0) == 0)
                     archive.SetLocalArchiveData("YinDao2", 1);
             }
             if (VirtualInput* input = Virtual(ui.world())) {
                 // Entering works through the same "Use" button the rest of the input drives, held
                 // for this one frame, so the hero's own input handling decides what happens.
                 input->SetButtonDown("Use");
                 ui.StartSequence(ReleaseAtEndOfFrame(&ui.world(), "Use"));
             }
         }},

        // --- the profile and the leaderboards ----------------------------------------------------
        {"SelfInfo",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.optionsPanel, "OptionsPanel", false);
             ui.ShowPanel(ui.menuPanel, "MenuPanel", false);
             ui.MenuTransition(ui.Panel(ui.selfProfilePanel, "SelfProfilePanel"), "Level1", "HelpCamera_Dummy");
             flourish(ui);
         }},
        {"ProfileClose",
         [](InterfaceScript& ui) {
             // The profile closes itself first, then the menu returns. BackToMenu runs even if the
             // profile was not found, so the player is not stuck on the screen.
             if (SelfProfile* profile = Profile(ui)) profile->OnClickCloseBtn();
             ui.BackToMenu();
             back(ui);
         }},
        {"Button_ChangeSelfHead",
         [](InterfaceScript& ui) {
             if (SelfProfile* profile = Profile(ui)) profile->OnClickChangeHeadBtn();
             select(ui);
         }},
        {"AvarterSure",
         [](InterfaceScript& ui) {
             // Each step may come up empty: the profile, the plane below it, or its chooser
             // component. Then nothing is closed and only the sound plays.
             if (SelfProfile* profile = Profile(ui))
                 if (Transform* plane = profile->transform().FindDeep("ChangeHeadPlane"))
                     if (auto* chooser = plane->gameObject()->GetComponent<ChangeHeadPlane>()) chooser->OnClickClose();
             back(ui);
         }},
        {"btn_signin",
         [](InterfaceScript& ui) {
             if (SelfProfile* profile = Profile(ui)) profile->OnClickGoogleSignIn();
             select(ui);
         }},
        {"btn_signout",
         [](InterfaceScript& ui) {
             if (SelfProfile* profile = Profile(ui)) profile->OnClickGoogleSignOut();
             select(ui);
         }},
        {"RanksButton",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.optionsPanel, "OptionsPanel", false);
             ui.ShowPanel(ui.menuPanel, "MenuPanel", false);
             // The board loads as it opens (LeaderBoard::OnEnableChooseHeadShot).
             ui.MenuTransition(ui.Panel(ui.leaderboardPanel, "LeaderBoardPanel"), "Level3", "CreditsCamera_Dummy");
             flourish(ui);
         }},
        {"leaderboardBackButton",
         [](InterfaceScript& ui) {
             ui.ShowPanel(ui.leaderboardPanel, "LeaderBoardPanel", false);
             ui.BackToMenu();
         }},
        {"GloabalHeadShotBtn",
         [](InterfaceScript& ui) {
             if (LeaderBoard* board = Board(ui)) board->OnClickHeadShotBtn();
             select(ui);
         }},
        {"GloabalKillShotBtn",
         [](InterfaceScript& ui) {
             if (LeaderBoard* board = Board(ui)) board->OnClickKillBtn();
             select(ui);
         }},
        {"UpdateBtn",
         [](InterfaceScript& ui) {
             if (LeaderBoard* board = Board(ui)) board->OnClickSelfUpdateBtn();
             select(ui);
         }},
        {"ShowSocialBtn",
         [](InterfaceScript&) {
             // Without a services instance the press has no effect and leaves no log line.
             if (PlayGamesServicesManager* services = PlayGamesServicesManager::Instance()) services->ShowNativeLeaderboardUI();
         }},

        // --- adverts and promotion --------------------------------------------------------------
        {"Button_DownLoad",
         [](InterfaceScript& ui) {
             OpenRecommended();
             select(ui);
         }},
        {"Image_App",
         [](InterfaceScript& ui) {
             OpenRecommended();
             select(ui);
         }},
        {"Button_Close",
         [](InterfaceScript& ui) {
             // With no recommended-game panel on screen there is nothing to hide, and only the
             // back sound plays.
             if (auto* panel = AdHighlyRecommented::Current()) panel->HideAdHighlyRecommented();
             back(ui);
         }},
        {"Button_Bg",
         [](InterfaceScript& ui) {
             // A press on the panel's background closes it just as its close button does.
             if (auto* panel = AdHighlyRecommented::Current()) panel->HideAdHighlyRecommented();
             back(ui);
         }},
        {"Image_Appset",
         [](InterfaceScript& ui) {
             OpenPauseRecommended(ui);
             select(ui);
         }},
        {"Button_DownLoadset",
         [](InterfaceScript& ui) {
             OpenPauseRecommended(ui);
             select(ui);
         }},
        {"AdsPromotionIcon",
         [](InterfaceScript& ui) {
             if (auto* icon = AdsPromotionIcon::Current()) icon->OnClickIconBtn();
             select(ui);
         }},
        {"MoreGamesButton",
         [](InterfaceScript& ui) {
             if (MoreGamesControllerFull* more = MoreGamesControllerFull::Instance.get()) more->Show();
             else Log::Warning("InterfaceScript", "MoreGamesButton: no more-games page in this build.");
             select(ui);
         }},
        {"VideoRewardButton",
         [](InterfaceScript& ui) {
             SceneObject* menu = ui.world().Find("MenuPanel");
             if (MenuPanel* panel = menu ? menu->GetComponent<MenuPanel>() : nullptr) panel->OnClickVideoReward();
             select(ui);
         }},

        // --- screens that are not part of this build -------------------------------------------
        // Their buttons are not placed; a stray press says so and changes nothing.
        {"SplashButton", [](InterfaceScript&) { NotBuilt("SplashButton", "the splash screen"); }},
        {"BattleButton",
         [](InterfaceScript& ui) {
             // The unlocked mission count decides whether the mode is open. A refused press only
             // leaves a log line, and GameData's map level and name stay unchanged.
             if (!MissionChoicePanel::BattleUnlocked(GameData::unlockedMissions)) {
                 Log::Info("InterfaceScript", "BattleButton: battle mode opens after three missions.");
                 return;
             }
             ui.BattleMapStart(false, "LevelStartBattle");
         }},
        {"ZombieButton", [](InterfaceScript& ui) { ui.BattleMapStart(true, "LevelStartZombie"); }},
    };
    // The table is static, so the reference stays valid after the call and OnButton can use it
    // without copying the map.
    return commands;
}

}  // namespace rv
