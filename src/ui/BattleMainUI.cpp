/*
 * Runs the battle screen by turning button clicks, touches and the pause key into game actions.
 * WireButtons hooks up each child button once, and a click then goes through OnButton, which picks
 * the action by the object's name. Actions that stand for a game key press and release a button of
 * the shared VirtualInput, while pausing works through Data::pause, the input manager's callbacks
 * and the world's time scale. Update keeps the pause panel in step with Data::pause, so a handler
 * must leave the flag and the panels agreeing before the next frame.
 */
#include "ui/BattleMainUI.h"

#include "core/ArchiveData.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/InputManager.h"
#include "core/InterfaceLinks.h"
#include "core/Scripts.h"
#include "core/TouchButtonTable.h"
#include "missions/GameControllerCopy.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Sequence.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "ui/GamePanel1.h"
#include "ui/MenuLinks.h"
#include "ui/UIFinish.h"
#include "ui/XTweener.h"

namespace rv {

RV_COMPONENT_KIND(BattleMainUI);

// Depends on Awake having registered the screen in Scripts, so it gives null before that and again
// after OnDestroy.
BattleMainUI* BattleMainUI::Current() { return Scripts::battleMainUI.As<BattleMainUI>().get(); }

namespace {
constexpr const char* kLog = "BattleMainUI";

AudioManager* Audio() { return Scripts::audioManager.get(); }

VirtualInput* Virtual(World& world) {
    InputSystem* system = world.GetSystem<InputSystem>();
    return system ? &system->input() : nullptr;
}

// The name is taken by value because the sequence goes on after Press has returned. The input
// layer is looked up again after the wait, so one that has gone by then is simply skipped.
Sequence ReleaseAtEndOfFrame(World* world, std::string aVirtualButton) {
    co_await EndOfFrame();
    if (VirtualInput* input = Virtual(*world)) input->SetButtonUp(aVirtualButton);
}

void SetShown(const Ref<SceneObject>& anObject, bool aShown) {
    if (SceneObject* o = anObject.get()) o->SetActive(aShown);
}

GamePanel1* Hud(const Ref<SceneObject>& aPanel) { return aPanel ? aPanel->GetComponent<GamePanel1>() : nullptr; }
}  // namespace

void BattleMainUI::DescribeFields(FieldTable& f) {
    f.Add("gamePanel", &BattleMainUI::gamePanel)
        .Add("fadePanel", &BattleMainUI::fadePanel)
        .Add("pausePanel", &BattleMainUI::pausePanel)
        .Add("confirmationPanel", &BattleMainUI::confirmationPanel)
        .Add("finishPanel", &BattleMainUI::finishPanel)
        .Add("eventSystem", &BattleMainUI::eventSystem);
}

void BattleMainUI::Awake() {
    Scripts::battleMainUI = Ref<Component>(this);
}

void BattleMainUI::OnDestroy() {
    // Clears the registration only if it is still this screen's own; a newer screen that has
    // registered in the meantime must keep its entry.
    if (Scripts::battleMainUI.get() == this) Scripts::battleMainUI.reset();
}

void BattleMainUI::BattleKillStreakKill() {
    if (GamePanel1* hud = Hud(gamePanel)) hud->AddKillStreakKill();
}

void BattleMainUI::Start() {
    SetShown(gamePanel, true);
    WireButtons();
}

void BattleMainUI::Update() {
    const bool hudHidden = !gamePanel || !gamePanel->activeInHierarchy();
    // Buttons can appear after Start, so the search is repeated each frame on mobile and whenever
    // the HUD is hidden. The wired_ set keeps the repeats from touching buttons already done.
    if (GameData::mobile || hudHidden) WireButtons();
    // The pause key pauses and resumes through the level; the battle's pause panel goes with it.
    const bool asking = pausePanel && pausePanel->activeSelf();
    // The confirmation panel counts as part of the pause: PauseQuitButton swaps one panel for the
    // other, and without this test the pause panel would come straight back on top of the
    // question.
    const bool confirming = confirmationPanel && confirmationPanel->activeSelf();
    // Paused with neither panel open means the pause came from elsewhere, namely the key.
    // PauseButton opens the panel in the same call that pauses, so its pauses don't land here and
    // pausedByKey_ stays false for them.
    if (Data::pause && !asking && !confirming) {
        SetShown(pausePanel, true);
        pausedByKey_ = true;
    } else if (!Data::pause && pausedByKey_) {
        // The level has lifted a pause that was opened by key, so both panels close, whichever of
        // them was showing, and time returns to play speed.
        pausedByKey_ = false;
        SetShown(pausePanel, false);
        SetShown(confirmationPanel, false);
        Resume();
    }
}

void BattleMainUI::LateUpdate() {
    if (!GameData::mobile) return;
    // A click presses these for one frame only.
    if (VirtualInput* input = Virtual(world()))
        for (const char* name : {"Use", "NextPrimaryWeapon"})
            if (input->ButtonExists(name) && input->GetButton(name)) input->SetButtonUp(name);
}

void BattleMainUI::WireButtons() {
    // insert reports true only for an instance id not seen before, so each button is wired once.
    // Wiring it again would wipe listeners that others have added since.
    for (Button* button : gameObject()->GetComponentsInChildren<Button>(true))
        if (wired_.insert(static_cast<int>(button->instanceId())).second) Wire(*button);
}

void BattleMainUI::Wire(Button& aButton) {
    // The listeners hold Refs and test them when they fire, so an event that comes after the
    // screen or the button is destroyed does nothing.
    Ref<BattleMainUI> self(this);
    Ref<SceneObject> object(aButton.gameObject());
    aButton.onClick.RemoveAllListeners();
    aButton.onClick.AddListener([self, object] {
        if (self && object) self->OnButton(object.get());
    });
    // Only names in the touch table go on to pointer events. Their old pointer listeners are
    // dropped on every build, but new ones are added on mobile alone; on desktop such a button has
    // just its click.
    if (!TouchButtonTable::Find(object->name())) return;
    aButton.onPointerDown.RemoveAllListeners();
    aButton.onPointerExit.RemoveAllListeners();
    if (!GameData::mobile) return;
    aButton.onPointerDown.AddListener([self, object] {
        if (self && object) self->ButtonOnPointerDown(object.get());
    });
    aButton.onPointerExit.AddListener([self, object] {
        if (self && object) self->ButtonOnPointerExit(object.get());
    });
}

void BattleMainUI::Press(const char* aVirtualButton) {
    // A click presses for one frame on every build: a desktop click must not hold it for good.
    VirtualInput* input = Virtual(world());
    if (!input) {
        Log::Error(kLog, std::string("There is no input layer to press ") + aVirtualButton);
        return;
    }
    input->SetButtonDown(aVirtualButton);
    // The release waits for the end of the frame, so game code that polls the button later in this
    // frame still sees it down.
    StartSequence(ReleaseAtEndOfFrame(&world(), aVirtualButton));
}

// Starts a hold: the virtual button stays down until the pointer leaves, the click arrives or
// ResetDynamicallySetButtons runs. Buttons for which the table gives no press are ignored.
void BattleMainUI::ButtonOnPointerDown(SceneObject* aButton) {
    const char* pressed = aButton ? TouchButtonTable::PressedOnDown(aButton->name()) : nullptr;
    VirtualInput* input = Virtual(world());
    if (!pressed || !input) return;
    input->SetButtonDown(pressed);
    touchHeld_.insert(pressed);
}

void BattleMainUI::ButtonOnPointerExit(SceneObject* aButton) {
    const char* released = aButton ? TouchButtonTable::ReleasedOnExit(aButton->name()) : nullptr;
    VirtualInput* input = Virtual(world());
    if (!released || !input) return;
    input->SetButtonUp(released);
    touchHeld_.erase(released);
}

// Lets go of the listed virtual buttons when a pause or the end of the battle cuts a touch short,
// since the pointer event that would release them may not come. Names that don't exist or aren't
// down are left alone.
void BattleMainUI::ResetDynamicallySetButtons() {
    VirtualInput* input = Virtual(world());
    if (!input) return;
    for (const char* name : {"Fire1", "Fire2", "Jump", "Crouch", "HammerTime", "NextPrimaryWeapon"})
        if (input->ButtonExists(name) && input->GetButton(name)) input->SetButtonUp(name);
    touchHeld_.clear();
}

void BattleMainUI::OnButton(SceneObject* aButton) {
    if (!aButton) {
        Log::Warning(kLog, "OnButton called without a button.");
        return;
    }
    OnButton(aButton->name());
}

void BattleMainUI::PlaySound(const std::string& aName) {
    if (AudioManager* audio = Audio()) audio->PlaySFX(aName);
}

// Moves the focus to a button so that a controller user can act on the panel just opened; mouse
// and touch players keep the focus as it is. Call it after the panel is shown.
void BattleMainUI::Select(const char* aButtonName) {
    if (!Data::controllerUseDetected) return;
    EventSystem* events = eventSystem ? eventSystem->GetComponent<EventSystem>() : nullptr;
    Transform* button = transform().FindDeep(aButtonName);
    if (events && button) events->SetSelectedGameObject(button->gameObject());
}

void BattleMainUI::SetPaused(bool aPaused) {
    InputManager* input = Scripts::inputManager.get();
    if (aPaused) {
        // Data::pause is tested first so that the level's pause callback isn't run again for a
        // pause already in force. The time scale is set to zero either way.
        if (!Data::pause && input && input->pauseGame) input->pauseGame();
        world().time().SetTimeScale(0.0f);
        ResetDynamicallySetButtons();
        return;
    }
    if (Data::pause && input && input->unPauseGame) input->unPauseGame();
    // Cleared here too, in case there is no input manager or its callback is unset. If it stayed
    // true, Update would take it for a key pause and open the panel again.
    Data::pause = false;
    Resume();
}

void BattleMainUI::Resume() {
    pausedByKey_ = false;
    // Slow motion paused half way must not come back as full speed on its tenfold physics rate.
    world().time().SetTimeScale(1.0f);
    // Sets the step back to 0.02, which is 50 physics steps for each second of play.
    world().time().SetFixedDeltaTime(kPlayFixedStep);
}

// Matches the fixed command names first and the touch table after them, so a name present in both
// runs its command. An unknown name is only logged.
void BattleMainUI::OnButton(const std::string& aButtonName) {
    Log::Info(kLog, "OnButton received: " + aButtonName);
    const std::string& b = aButtonName;
    if (b == "MedicalButton") {
        if (!ArchiveData::HasInstance()) {
            Log::Error(kLog, "MedicalButton: no preference store holds the medical kits.");
            return;
        }
        ArchiveData& archive = ArchiveData::GetInstance();
        // With no kits left the click does nothing; with 3, the hero is healed and 2 are saved.
        if (archive.GetHealthNum() < 1) return;
        if (GamePanel1* hud = Hud(gamePanel)) hud->AddMedicalHealth();
        archive.SetHealthNum(archive.GetHealthNum() - 1);
    } else if (b == "VehicleEnter" || b == "VehicleExit") {
        Press("Use");
    } else if (b == "CycleWeaponButton") {
        Press("NextPrimaryWeapon");
    } else if (b == "RevivalBtn") {
        if (GamePanel1* hud = Hud(gamePanel)) hud->OnClickShowRevivalVideo();
        PlaySound("Interface/Select");
    } else if (b == "PauseButton") {
        SetPaused(true);
        SetShown(pausePanel, true);
        if (InterfaceLinks::BannerLoaded()) InterfaceLinks::ShowBanner();
        Select("PauseResumeButton");
        PlaySound("Interface/Select");
    } else if (b == "PauseResumeButton") {
        SetPaused(false);
        InterfaceLinks::HideBanner();
        SetShown(pausePanel, false);
    } else if (b == "PauseQuitButton") {
        // Only the panels change: the game stays paused with time at zero while the question is
        // open.
        SetShown(pausePanel, false);
        SetShown(confirmationPanel, true);
        Select("ConfirmationNoButton");
        PlaySound("Interface/Back");
    } else if (b == "ConfirmationYesButton") {
        // Lifts the pause before leaving, so that the time scale and physics step are back to
        // normal when QuitGame runs. RetryButton does the same before it loads the map again.
        SetPaused(false);
        SetShown(confirmationPanel, false);
        InterfaceLinks::HideBanner();
        PlaySound("Interface/Quit");
        MenuLinks::QuitGame();
    } else if (b == "ConfirmationNoButton") {
        SetShown(confirmationPanel, false);
        SetShown(pausePanel, true);
        Select("PauseResumeButton");
        PlaySound("Interface/Back");
    } else if (b == "RetryButton") {
        SetPaused(false);
        InterfaceLinks::HideBanner();
        SetShown(pausePanel, false);
        PlaySound("Interface/Retry");
        if (SceneManager* scenes = world().GetSystem<SceneManager>()) scenes->LoadScene(GameData::currentMapName);
        else Log::Error(kLog, "There is no scene manager to load " + GameData::currentMapName + " again.");
    } else if (b == "ButtonNext" || b == "NextBtn") {
        // Set before QuitGame, so the flag is already up for whatever runs on the way out.
        Data::autoToBattle = true;
        MenuLinks::QuitGame();
        PlaySound("Interface/Select");
    } else if (b == "BtnDoubleReward") {
        if (GameControllerCopy* battle = GameControllerCopy::instance.get()) battle->OnDoubleClick();
    } else if (const TouchButtonTable::Entry* touch = TouchButtonTable::Find(b)) {
        // The click ends the touch that ButtonOnPointerDown began, so the virtual button is
        // released here. Without this, a finger lifted while still on the button would leave it
        // held.
        if (VirtualInput* input = Virtual(world())) input->SetButtonUp(touch->virtualButton);
        touchHeld_.erase(touch->virtualButton);
    } else {
        Log::Info(kLog, "OnButton did not recognize it.");
    }
}

// Plays one fade out of the children of the fade panel: all are hidden, then the one with the
// given name is shown. If several share the name, the last is used; if none does, all stay hidden.
void BattleMainUI::Fade(const std::string& aFadeName) {
    Log::Info("InterfaceScript", "Fade received: " + aFadeName);
    SceneObject* fades = fadePanel.get();
    if (!fades) {
        Log::Warning(kLog, "Fade FadeObject not found!");
        return;
    }
    fades->SetActive(true);
    SceneObject* found = nullptr;
    for (Transform* child : fades->transform().children()) {
        child->gameObject()->SetActive(false);
        if (child->gameObject()->name() == aFadeName) found = child->gameObject();
    }
    if (!found) {
        Log::Warning(kLog, "Fade FadeObject not found!");
        return;
    }
    found->SetActive(true);
    for (XTweener* tween : found->GetComponents<XTweener>()) {
        // Switching off and on makes a tweener that was left enabled by an earlier fade go through
        // its enabling again.
        tween->SetEnabled(false);
        tween->SetEnabled(true);
    }
}

// Ends play on screen: the other panels close and held buttons are released before the end panel
// opens, so nothing stays pressed behind it. A missing end panel is logged, with the HUD already
// hidden.
void BattleMainUI::ShowFinish(bool aSuccess, int aTimeLeft, int aKills, int aHeadShots) {
    SetShown(gamePanel, false);
    SetShown(pausePanel, false);
    SetShown(confirmationPanel, false);
    ResetDynamicallySetButtons();
    SceneObject* panel = finishPanel.get();
    if (!panel) {
        Log::Error(kLog, "The battle screen has no end panel");
        return;
    }
    panel->SetActive(true);
    if (UIFinish* finish = panel->GetComponent<UIFinish>()) finish->SetGameEndValue(aSuccess, aTimeLeft, aKills, aHeadShots);
    // Wires the end panel's buttons now, so they answer at once and not only after the next
    // Update.
    WireButtons();
}

// Fills in the reward without opening the panel, which is ShowFinish's part, so that call should
// come first.
void BattleMainUI::ShowReward(int aReward, bool aDouble) {
    UIFinish* finish = finishPanel ? finishPanel->GetComponent<UIFinish>() : nullptr;
    if (finish) finish->SetReward(aReward, aDouble);
    else Log::Error(kLog, "The battle screen has no end panel for the reward");
}

}  // namespace rv
