/*
 * Presses the buttons of the shipped settings screen by name and checks three results: the changed
 * value, the look of the button and the saved text. The choices live in Data, GameData,
 * ArchiveData and the screen system, all shared with the rest of the game, and are written to the
 * preference store. Hiding and showing the panel makes it mark its buttons again from those
 * values, which is how the tests compare what is shown with what is set. Further tests cover
 * resolution names, quality levels, the Escape key shared with the pause key, and a simulated next
 * start that loads the saved text.
 */
#include <memory>

#include "core/InputManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/QualityLevels.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenSystem.h"
#include "platform/ui/Button.h"
#include "progress/UserData.h"
#include "support/PanelFakes.h"
#include "support/ScopedPart.h"
#include "ui/MenuPanelsFixture.h"
#include "ui/Options.h"
#include "ui/SettingsPanel.h"

namespace rv::test {
namespace {

// The shipped settings screen in a world with a screen and a renderer (no window), opened once.
class SettingsPanelTest : public MenuPanelsTest {
protected:
    // The order matters: the base creates the interface the panel hangs under, and the screen must
    // exist before Open because opening reads its current size.
    void SetUp() override {
        MenuPanelsTest::SetUp();
        render = world.AddSystem<RenderSystem>(world, std::make_unique<NullRenderer>(1280, 720));
        screen = world.AddSystem<ScreenSystem>(nullptr, 1280, 720, false);
        Open();
    }
    // The panel is created on the first call only; later calls just show the same one.
    void Open() {
        if (!object) {
            object = Make("UI/SettingsPanel");
            panel = object->GetComponent<SettingsPanel>();
        }
        object->SetActive(true);
    }
    // Showing the panel again repeats its opening work on the same object, so the marks must come
    // from the stored values.
    void Reopen() {
        object->SetActive(false);
        object->SetActive(true);
    }
    // Searches at any depth, so tests need not know in which row a button sits. Gives null when
    // there is no such name.
    SceneObject* ButtonNamed(const std::string& aName) {
        Transform* found = object->transform().FindDeep(aName);
        return found ? found->gameObject() : nullptr;
    }
    // A chosen button is both highlighted and no longer pressable, and both must hold. A name that
    // is not found counts as not chosen.
    bool Chosen(const std::string& aName) {
        SceneObject* b = ButtonNamed(aName);
        return b && Shown(b, "Highlight") && !b->GetComponent<Button>()->interactable;
    }
    // Empty when nothing has been saved under the key, which is how the tests tell whether a press
    // saved.
    std::string Saved() { return store.GetString(UserData::kSaveKey, ""); }

    RenderSystem* render = nullptr;
    ScreenSystem* screen = nullptr;
    SceneObject* object = nullptr;
    SettingsPanel* panel = nullptr;
};

// The rows run one after another on one open panel and build on each other. Off comes before On,
// so that both presses change something, and the last press of each row decides the state checked
// after the loop.
TEST_F(SettingsPanelTest, EveryButtonAppliesItsSettingAndSavesIt) {
    struct Case {
        const char* button;
        std::function<bool()> applied;
    } cases[] = {
        {"MusicOffButton", [] { return !Data::music; }},
        {"MusicOnButton", [] { return Data::music; }},
        {"SoundOffButton", [] { return !Data::sfx; }},
        {"SoundOnButton", [] { return Data::sfx; }},
        {"MusicVolume3Button", [] { return Data::musicVolume == 0.3f; }},
        {"SoundVolume6Button", [] { return Data::sfxVolume == 0.6f; }},
        {"FullscreenResolution3Button", [] { return Data::fullScreenWidth == 1366 && Data::fullScreenHeight == 768; }},
        {"FullScreenOnButton", [this] { return screen->fullscreen(); }},
        {"FullScreenOffButton", [this] { return !screen->fullscreen(); }},
        {"EffectsQualityLowButton", [] { return Data::quality == "Fastest"; }},
        {"EffectsQualityHighButton", [] { return Data::quality == "Fantastic"; }},
        {"EffectsQualityMediumButton", [] { return Data::quality == "Simple"; }},
        {"MouseSensitivity4Button", [] { return GameData::mouseSensitivity == 0.4f; }},
        {"InvertMouseOnButton", [] { return GameData::invertMouse; }},
        {"BloodRedButton", [] { return ArchiveData::GetInstance().GetBloodColor() == 1; }},
        {"BloodGreenButton", [] { return ArchiveData::GetInstance().GetBloodColor() == 0; }},
        {"AutoShootOffButton", [] { return !ArchiveData::GetInstance().GetAutoShootIsOn(); }},
    };
    // Volumes and sensitivity are compared exactly, so label 3 has to give the same float as the
    // literal 0.3f.
    for (const Case& c : cases) {
        // Removing the save before each press makes sure that the text found afterwards was
        // written by this press.
        store.DeleteKey(UserData::kSaveKey);
        panel->OnButton(c.button);
        EXPECT_TRUE(c.applied()) << c.button;
        EXPECT_TRUE(Chosen(c.button)) << c.button;
        EXPECT_FALSE(Saved().empty()) << c.button;
    }
    // The row's other buttons are free again.
    EXPECT_FALSE(Chosen("MusicOffButton"));
    EXPECT_FALSE(Chosen("EffectsQualityLowButton"));
    // The saved text carries what the next start reads back.
    const std::string saved = Saved();
    // Medium was the last quality pressed, and it is saved under its internal name Simple.
    EXPECT_NE(saved.find("Quality Simple"), std::string::npos);
    EXPECT_NE(saved.find("MusicVolume 0.3"), std::string::npos);
    EXPECT_NE(saved.find("InvertMouse true"), std::string::npos);
    EXPECT_NE(saved.find("FullScreenWidth 1366"), std::string::npos);
}

TEST_F(SettingsPanelTest, AnUnlistedNameStillMarksItsButtonAndSaves) {
    // This name belongs to no setting, and the object has no Highlight child, so the test looks at
    // the interactable flag alone.
    SceneObject* stray = world.CreateObject("StrayButton", object);
    stray->AddComponent<Button>();
    panel->OnButton("StrayButton");
    EXPECT_FALSE(stray->GetComponent<Button>()->interactable);
    EXPECT_FALSE(Saved().empty());
}

TEST_F(SettingsPanelTest, AnUnreadableLabelChangesNothing) {
    // The value is read from the label and not from the name: the 3 in the button's name is still
    // there, yet the volume stays at 0.7 and the button is not marked.
    PanelTools::SetText(*ButtonNamed("MusicVolume3Button"), "Label", "three");
    Data::musicVolume = 0.7f;
    panel->OnButton("MusicVolume3Button");
    EXPECT_EQ(Data::musicVolume, 0.7f);
    EXPECT_FALSE(Chosen("MusicVolume3Button"));
}

// The overall mute is on only while music and sound are both off. Starting with both off, music on
// clears it, music off sets it again because sound is still off, and sound on clears it.
TEST_F(SettingsPanelTest, SoundSwitchesFollowTheOneMuteRule) {
    Data::muteAllSound = true;
    Data::sfx = false;
    Data::music = false;
    panel->OnButton("MusicOnButton");
    EXPECT_FALSE(Data::muteAllSound);
    panel->OnButton("MusicOffButton");
    EXPECT_TRUE(Data::muteAllSound);
    panel->OnButton("SoundOnButton");
    EXPECT_FALSE(Data::muteAllSound);
}

// Tests that turning a label into a sensitivity and back gives the same label for all eleven
// buttons.
TEST_F(SettingsPanelTest, ReopeningChoosesTheSensitivityButtonEveryLabelGave) {
    for (int label = 0; label <= 10; ++label) {
        panel->OnButton(Str("MouseSensitivity", label, "Button"));
        Reopen();
        // Every button is checked for every label, so exactly one may be chosen after reopening.
        for (int i = 0; i <= 10; ++i) EXPECT_EQ(Chosen(Str("MouseSensitivity", i, "Button")), i == label) << label << " " << i;
    }
    // Label 0 does not mean zero but 0.05, and 0.05 has to lead back to button 0.
    EXPECT_EQ(SettingsPanel::SensitivityFromLabel(0), 0.05f);
    struct Case {
        float sensitivity;
        int button;
    } cases[] = {{0.05f, 0}, {0.75f, 7}, {0.7f, 7}, {0.3f, 3}, {1.0f, 10}, {0.699f, 6}};
    // Values between two labels go to the lower one: 0.75 gives 7 and 0.699 gives 6. The float
    // 0.7f lies slightly below 0.7, so cutting off the exact product with ten would give 6, and
    // the row makes sure it gives 7.
    for (const Case& c : cases) EXPECT_EQ(SettingsPanel::SensitivityButton(c.sensitivity), c.button) << c.sensitivity;
}

TEST_F(SettingsPanelTest, ReopeningShowsEveryRowAsSaved) {
    for (const char* b : {"MusicOffButton", "SoundVolume2Button", "EffectsQualityHighButton", "InvertMouseOnButton",
                          "BloodRedButton", "AutoShootOffButton", "FullscreenResolution5Button", "FullScreenOnButton"})
        panel->OnButton(b);
    // Opening takes the full-screen size from the current screen, so resolution 5 stays chosen
    // only if the screen really is 1920 by 1080 by now.
    Reopen();
    // SoundOnButton was never pressed. It is expected because sound is on in the shipped settings,
    // and changing its volume must not alter the switch.
    for (const char* b : {"MusicOffButton", "SoundOnButton", "SoundVolume2Button", "EffectsQualityHighButton",
                          "InvertMouseOnButton", "BloodRedButton", "AutoShootOffButton", "FullscreenResolution5Button",
                          "FullScreenOnButton"})
        EXPECT_TRUE(Chosen(b)) << b;
    EXPECT_FALSE(Chosen("MusicOnButton"));
}

TEST_F(SettingsPanelTest, OpeningTakesTheCurrentScreenAsTheFullScreenSize) {
    Data::fullScreenWidth = 800;
    Data::fullScreenHeight = 450;
    // The screen is changed behind the panel's back and stays a window. Opening still replaces the
    // 800 by 450 in Data with its size, which matches button 4.
    screen->SetResolution(1680, 1050, false);
    Reopen();
    EXPECT_EQ(Data::fullScreenWidth, 1680);
    EXPECT_EQ(Data::fullScreenHeight, 1050);
    EXPECT_TRUE(Chosen("FullscreenResolution4Button"));
}

// Digits are looked for in rising order and a later match replaces an earlier one, so the position
// in the name does not count: both 15 and 51 give resolution 5, and 31 gives resolution 3.
TEST(SettingsResolutions, TheLastDigitInOrderWins) {
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {{"FullscreenResolution0Button", 1024, 768}, {"FullscreenResolution1Button", 1280, 720},
                 {"FullscreenResolution2Button", 1280, 1024}, {"FullscreenResolution3Button", 1366, 768},
                 {"FullscreenResolution4Button", 1680, 1050}, {"FullscreenResolution5Button", 1920, 1080},
                 {"FullscreenResolution15", 1920, 1080}, {"FullscreenResolution51", 1920, 1080},
                 {"FullscreenResolution31", 1366, 768}};
    for (const Case& c : cases) {
        const auto size = SettingsPanel::ResolutionFor(c.name);
        // Stops here when there is no size, because the next lines read the optional.
        ASSERT_TRUE(size) << c.name;
        EXPECT_EQ(size->first, c.width) << c.name;
        EXPECT_EQ(size->second, c.height) << c.name;
    }
    // Without a digit there is no resolution, not a default one.
    EXPECT_FALSE(SettingsPanel::ResolutionFor("FullscreenResolutionButton"));
}

TEST_F(SettingsPanelTest, QualityNamesReachTheRendererAndAnUnknownOneIsRefused) {
    for (const char* name : {"Fastest", "Simple", "Fantastic"}) {
        Data::quality = name;
        Options::SetVisuals(world);
        EXPECT_EQ(render->quality(), *QualityLevels::Find(name)) << name;
    }
    // With this flag the level name gets the prefix WebGL, so the same setting selects a different
    // quality level.
    GameData::testWebGL = true;
    Data::quality = "Fastest";
    EXPECT_EQ(Options::QualityLevelName(), "WebGLFastest");
    Options::SetVisuals(world);
    EXPECT_EQ(render->quality(), *QualityLevels::Find("WebGLFastest"));
    // Switched back so that the unknown name is tested without the prefix.
    GameData::testWebGL = false;
    Data::quality = "Ultra";
    // A copy taken before the attempt; the refusal must come before anything reaches the renderer.
    const RenderQuality before = render->quality();
    try {
        Options::SetVisuals(world);
        ADD_FAILURE() << "no error for an unknown quality";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unknown quality setting!");
    }
    EXPECT_EQ(render->quality(), before);
}

TEST_F(SettingsPanelTest, TheScreenChoiceIsKeptForTheNextStart) {
    panel->OnButton("FullscreenResolution0Button");
    panel->OnButton("FullScreenOnButton");
    // The default of -1 tells a key that was never written from a stored 0 for a window.
    EXPECT_EQ(store.GetInt(Options::kFullScreenKey, -1), 1);
    // The next start: a window of the command line's size until the saved choice applies.
    World nextWorld;
    // Starts as a 1280 by 720 window, unlike the saved choice in both mode and size, so the checks
    // below can only pass once the choice has been applied.
    ScreenSystem* nextScreen = nextWorld.AddSystem<ScreenSystem>(nullptr, 1280, 720, false);
    Options::ApplySavedScreen(nextWorld);
    EXPECT_TRUE(nextScreen->fullscreen());
    EXPECT_EQ(nextScreen->width(), 1024);
    EXPECT_EQ(nextScreen->height(), 768);
    // F11 goes back to a window of the same size.
    Options::ToggleFullScreen(nextWorld);
    // Switching back to a window is saved as well, so the start after this one would open in a
    // window.
    EXPECT_FALSE(nextScreen->fullscreen());
    EXPECT_EQ(store.GetInt(Options::kFullScreenKey, -1), 0);
}

TEST_F(SettingsPanelTest, EscapeClosesTheScreenOnceAndTellsThePauseKey) {
    FakeButtons buttons;
    // The panel sends its back command through this link, so the fake records the name of the
    // button and nothing else reacts.
    ScopedPart<ButtonCommands> installed(SettingsPanel::buttons, buttons);
    const std::vector<std::string>& commands = buttons.pressed;
    InputSystem* input = world.AddSystem<InputSystem>();
    // Key down and key up both arrive before the panel looks, so a single Update sees the release.
    input->raw().SetKey(static_cast<int>(KeyCode::Escape), true);
    input->raw().SetKey(static_cast<int>(KeyCode::Escape), false);
    // Called directly and not through a world frame, so the frame count stays the same and the
    // pause key below is asked within the same frame.
    panel->Update();
    EXPECT_EQ(commands, std::vector<std::string>{"SettingsBackButton"});
    EXPECT_EQ(panel->backKeyFrame(), world.time().frameCount());

    // The same release reaches the pause key, which leaves the pause screen alone.
    Data::pausingAllowed = true;
    // The game is paused and may be resumed, so the pause key would act on this release if nothing
    // held it back.
    Data::pause = true;
    InputManager* pauseKey = world.CreateObject("InputManager")->AddComponent<InputManager>();
    int resumed = 0;
    pauseKey->unPauseGame = [&] { ++resumed; };
    // The release counts as taken if the settings screen handled Escape in the current frame. In a
    // later frame the numbers differ and the pause key works again.
    pauseKey->backKeyTaken = [&] { return panel->backKeyFrame() == world.time().frameCount(); };
    pauseKey->Step();
    EXPECT_EQ(resumed, 0);
    // With the question removed, the same release does resume the game, which shows that only this
    // check held it back before.
    pauseKey->backKeyTaken = nullptr;
    pauseKey->Step();
    EXPECT_EQ(resumed, 1);
}

}  // namespace
}  // namespace rv::test

namespace rv::test {
namespace {

// Plays a full round: choose, forget everything in memory, load, compare.
TEST_F(SettingsPanelTest, EveryChoiceIsReadBackByTheNextStart) {
    for (const char* b : {"MusicOffButton", "SoundVolume4Button", "MusicVolume9Button", "EffectsQualityLowButton",
                          "MouseSensitivity2Button", "InvertMouseOnButton", "BloodRedButton", "AutoShootOffButton",
                          "FullscreenResolution2Button"})
        panel->OnButton(b);
    // A new run: the shipped settings first, then the saved progress over them.
    Data::ResetToDefaults();
    // The defaults are cleared first so that values left in memory by the presses cannot pass for
    // loaded ones.
    GameData::ResetToDefaults();
    Data::Initialize(ReadShipped("Data/Globals.txt"), ReadShipped("Data/Shared.txt"));
    GameData::CopyFromGlobalsToGameData();
    UserData::Load();
    EXPECT_FALSE(Data::music);
    // Only the sound volume was changed, so the switch itself must come back on.
    EXPECT_TRUE(Data::sfx);
    // The values have been through text, so these comparisons allow a tiny rounding difference.
    EXPECT_FLOAT_EQ(Data::sfxVolume, 0.4f);
    EXPECT_FLOAT_EQ(Data::musicVolume, 0.9f);
    EXPECT_EQ(Data::quality, "Fastest");
    EXPECT_FLOAT_EQ(GameData::mouseSensitivity, 0.2f);
    EXPECT_TRUE(GameData::invertMouse);
    // The size is checked before Reopen, since opening takes the current screen's size instead;
    // the resolution button is not in the list below.
    EXPECT_EQ(Data::fullScreenWidth, 1280);
    EXPECT_EQ(Data::fullScreenHeight, 1024);
    EXPECT_EQ(ArchiveData::GetInstance().GetBloodColor(), 1);
    EXPECT_FALSE(ArchiveData::GetInstance().GetAutoShootIsOn());
    Reopen();
    for (const char* b : {"MusicOffButton", "SoundVolume4Button", "MusicVolume9Button", "EffectsQualityLowButton",
                          "MouseSensitivity2Button", "InvertMouseOnButton", "BloodRedButton", "AutoShootOffButton"})
        EXPECT_TRUE(Chosen(b)) << b;
}

}  // namespace
}  // namespace rv::test
