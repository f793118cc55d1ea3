/*
 * Turns presses on the settings buttons into changed values in Data, GameData and the archive, and
 * paints each row so that the chosen button stands out. A press goes through OnButton, which finds
 * the button by name, lets Apply change the setting and clear the row, then marks the button,
 * plays a sound and saves. ResetPanel works the other way each time the panel is enabled: it
 * starts from the current values and looks for the buttons that match. Both directions rest on
 * object names and number labels, so renaming a button or row in the layout means changing it here
 * too.
 */
#include "ui/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/ArchiveData.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/UserData.h"
#include "ui/ButtonCommands.h"
#include "ui/Options.h"
#include "ui/PanelTools.h"

namespace rv {

RV_COMPONENT_KIND(SettingsPanel);

namespace {

constexpr const char* kLog = "SettingsPanel";

bool Contains(const std::string& aText, const char* aPart) { return aText.find(aPart) != std::string::npos; }

// The position in this table is the digit in the button's name, so 0 is 1024 x 768 and 5 is 1920 x
// 1080. Reordering the entries changes what the existing buttons select.
constexpr std::pair<int, int> kResolutions[] = {{1024, 768}, {1280, 720}, {1280, 1024},
                                                {1366, 768}, {1680, 1050}, {1920, 1080}};

}  // namespace

void SettingsPanel::DescribeFields(FieldTable& f) {
    f.Add("settingsBackButton", &SettingsPanel::settingsBackButton)
        .Add("music", &SettingsPanel::music)
        .Add("sound", &SettingsPanel::sound)
        .Add("musicVolume", &SettingsPanel::musicVolume)
        .Add("soundVolume", &SettingsPanel::soundVolume)
        .Add("resolution", &SettingsPanel::resolution)
        .Add("fullScreen", &SettingsPanel::fullScreen)
        .Add("quality", &SettingsPanel::quality)
        .Add("mouseSensitivity", &SettingsPanel::mouseSensitivity)
        .Add("invertMouse", &SettingsPanel::invertMouse)
        .Add("bloodObject", &SettingsPanel::bloodObject)
        .Add("autoShootObject", &SettingsPanel::autoShootObject)
        .Add("normalColor", &SettingsPanel::normalColor)
        .Add("greyColor", &SettingsPanel::greyColor);
}

// Label 7 gives 0.7. Label 0 would give 0 and stop the mouse from turning the view, so it is
// raised to 0.05.
float SettingsPanel::SensitivityFromLabel(int aLabel) {
    // A division gives the float nearest the tenth; label x 0.1f can land just below it.
    return std::max(0.05f, static_cast<float>(aLabel) / 10.0f);
}

int SettingsPanel::SensitivityButton(float aSensitivity) {
    // The nearest float to a tenth may sit a hair below it (0.7f is 0.69999999): a small margin
    // keeps each label's own value on its button, while 0.05 and 0.75 still fall to 0 and 7.
    return static_cast<int>(std::floor(static_cast<double>(aSensitivity) * 10.0 + 1e-4));
}

// The digits are tried in rising order and a later match replaces an earlier one: a name with a 3
// gives 1366 x 768, and one with both 1 and 4 gives 1680 x 1050. A name without a digit from 0 to
// 5 gives no size.
std::optional<std::pair<int, int>> SettingsPanel::ResolutionFor(const std::string& aButtonName) {
    std::optional<std::pair<int, int>> size;
    for (int digit = 0; digit <= 5; ++digit)
        if (aButtonName.find(static_cast<char>('0' + digit)) != std::string::npos) size = kResolutions[digit];
    return size;
}

// Searches by name only while the reference is empty and then keeps what it found, so a row set
// through the fields takes precedence. The result is null when there is no such row, which
// ResetButtonStates accepts.
SceneObject* SettingsPanel::Row(Ref<SceneObject>& aRow, const char* aName) {
    if (!aRow)
        if (SceneObject* found = PanelTools::Child(*this, aName)) aRow = Ref<SceneObject>(found);
    return aRow.get();
}

// The panel's own children come first, so an object of the same name elsewhere in the world is
// used only when the panel has none.
SceneObject* SettingsPanel::Button(const std::string& aName) {
    if (Transform* own = transform().FindDeep(aName)) return own->gameObject();
    return world().Find(aName);
}

// The chosen button is also made unclickable, so the current setting cannot be pressed again until
// another one in its row is chosen.
void SettingsPanel::SetButtonState(SceneObject* aTarget, bool aChosen) {
    if (!aTarget) return;
    PanelTools::Show(*aTarget, "Highlight", aChosen);
    PanelTools::SetInteractable(aTarget, !aChosen);
    PanelTools::SetTextColor(*aTarget, "Label", aChosen ? greyColor : normalColor);
}

// Clears the whole row, so it has to run before the new choice is marked; run afterwards, it would
// wipe that mark too.
void SettingsPanel::ResetButtonStates(SceneObject* aRow) {
    if (!aRow) return;
    for (Transform* child : aRow->transform().children()) SetButtonState(child->gameObject(), false);
}

std::optional<int> SettingsPanel::LabelNumber(SceneObject* aLabelled) const {
    const std::string label = aLabelled ? PanelTools::GetText(*aLabelled, "Label") : "";
    size_t used = 0;
    // stoi stops at the first character it cannot use: "7%" yields 7 with one of two characters
    // read, and the length test refuses it. An empty label or a number too large for int throws,
    // and ends in the same error below.
    try {
        const int value = std::stoi(label, &used);
        if (used == label.size()) return value;
    } catch (const std::exception&) {
    }
    Log::Error(kLog, Str("The label \"", label, "\" of ", aLabelled ? aLabelled->name() : std::string("a missing button"),
                         " is not a whole number; nothing changed"));
    return std::nullopt;
}

// Has to run after either switch changes, since the common flag is derived from both. With music
// on and effects off the flag stays false, so music plays and only effects are muted.
void SettingsPanel::ApplyMuteRule() {
    // One rule for every switch: all sound is off exactly when both effects and music are.
    Data::muteAllSound = !Data::sfx && !Data::music;
    if (auto* audio = PanelTools::Audio()) {
        audio->MuteMusic(!Data::music || Data::muteAllSound);
        audio->MuteSFX(!Data::sfx || Data::muteAllSound);
    }
}

// Returns false only when a button's label is not a number. That is found out before the row is
// cleared or a value is changed, so the old choice stays marked and OnButton saves nothing.
bool SettingsPanel::Apply(const std::string& aName) {
    if (aName == "MusicOnButton" || aName == "MusicOffButton") {
        ResetButtonStates(Row(music, "Music"));
        Data::music = aName == "MusicOnButton";
        ApplyMuteRule();
    }
    if (aName == "SoundOnButton" || aName == "SoundOffButton") {
        ResetButtonStates(Row(sound, "Sound"));
        Data::sfx = aName == "SoundOnButton";
        ApplyMuteRule();
    }
    if (Contains(aName, "MusicVolume")) {
        // The level comes from the label on the button, not from its name, so aButton must already
        // point at the pressed button.
        const std::optional<int> label = LabelNumber(aButton.get());
        if (!label) return false;
        ResetButtonStates(Row(musicVolume, "MusicVolumeRow"));
        // Label 7 is stored as 0.7; ResetPanel multiplies by ten again to find the button.
        Data::musicVolume = static_cast<float>(*label) / 10.0f;
        Log::Info(kLog, Str("MusicVolume received:", *label));
        if (auto* audio = PanelTools::Audio()) audio->ApplyMusicVolume();
    }
    if (Contains(aName, "SoundVolume")) {
        const std::optional<int> label = LabelNumber(aButton.get());
        if (!label) return false;
        ResetButtonStates(Row(soundVolume, "SoundVolumeRow"));
        Data::sfxVolume = static_cast<float>(*label) / 10.0f;
        Log::Info(kLog, Str("SoundVolume received:", *label));
        if (auto* audio = PanelTools::Audio()) audio->ApplySFXVolume();
    }
    if (Contains(aName, "FullscreenResolution")) {
        Log::Info(kLog, "FullscreenResolution received:" + (aButton ? PanelTools::GetText(*aButton, "Label") : ""));
        if (const auto size = ResolutionFor(aName)) {
            ResetButtonStates(Row(resolution, "Resolution"));
            Data::fullScreenWidth = size->first;
            Data::fullScreenHeight = size->second;
            // Only the size changes here; the screen stays windowed or full as it is now.
            Options::SetScreen(world(), size->first, size->second, Options::IsFullScreen(world()));
        }
    }
    if (aName == "FullScreenOnButton" || aName == "FullScreenOffButton") {
        ResetButtonStates(Row(fullScreen, "FullScreen"));
        // Uses the size last chosen, or the one ResetPanel took from the screen, so switching the
        // mode keeps the resolution.
        Options::SetScreen(world(), Data::fullScreenWidth, Data::fullScreenHeight, aName == "FullScreenOnButton");
    }
    if (Contains(aName, "EffectsQuality")) {
        Log::Info(kLog, "EffectsQuality received:" + (aButton ? PanelTools::GetText(*aButton, "Label") : ""));
        const char* level = aName == "EffectsQualityHighButton"     ? "Fantastic"
                            : aName == "EffectsQualityMediumButton" ? "Simple"
                            : aName == "EffectsQualityLowButton"    ? "Fastest"
                                                                    : nullptr;
        // A name that contains "EffectsQuality" but is none of the three buttons leaves the
        // quality and the row alone.
        if (level) {
            ResetButtonStates(Row(quality, "Quality"));
            // SetVisuals is given only the world, so the new level must be in Data before the
            // call. The old one is kept to be put back if the call throws, so that a level that
            // failed does not stay as the setting.
            const std::string before = Data::quality;
            Data::quality = level;
            try {
                Options::SetVisuals(world());
            } catch (const std::runtime_error& e) {
                Data::quality = before;
                Log::Error(kLog, Str(e.what(), " (", level, ")"));
            }
        }
    }
    if (Contains(aName, "MouseSensitivity")) {
        const std::optional<int> label = LabelNumber(aButton.get());
        if (!label) return false;
        GameData::mouseSensitivity = SensitivityFromLabel(*label);
        Log::Info(kLog, Str("MouseSensitivity received:", *label));
        ResetButtonStates(Row(mouseSensitivity, "MouseSensitivity"));
    }
    if (aName == "InvertMouseOnButton" || aName == "InvertMouseOffButton") {
        GameData::invertMouse = aName == "InvertMouseOnButton";
        ResetButtonStates(Row(invertMouse, "InvertMouse"));
    }
    const bool store = ArchiveData::HasInstance();
    if (aName == "BloodGreenButton" || aName == "BloodRedButton") {
        // Red is stored as 1 and green as 0; ResetPanel takes any value other than 0 for red.
        if (store) ArchiveData::GetInstance().SetBloodColor(aName == "BloodRedButton" ? 1 : 0);
        ResetButtonStates(Row(bloodObject, "Blood"));
    }
    if (aName == "AutoShootOnButton" || aName == "AutoShootOffButton") {
        if (store) ArchiveData::GetInstance().SetAutoShootIsOn(aName == "AutoShootOnButton");
        ResetButtonStates(Row(autoShootObject, "AutoShoot"));
    }
    return true;
}

// A click is reduced to the object's name, so clicks and calls by name follow the same path. A
// null click is ignored.
void SettingsPanel::OnButton(SceneObject* aClicked) {
    if (!aClicked) return;
    aButton = Ref<SceneObject>(aClicked);
    OnButton(aClicked->name());
}

void SettingsPanel::OnButton(const std::string& aButtonName) {
    Log::Info(kLog, "Settings OnButton received: " + aButtonName);
    // Found before Apply runs, because the volume and sensitivity settings read its label. An
    // unknown name clears the reference, so the label of an earlier button cannot be read by
    // mistake.
    if (SceneObject* named = Button(aButtonName)) aButton = Ref<SceneObject>(named);
    else aButton.reset();
    if (!Apply(aButtonName)) return;
    // Marked only after Apply has cleared the row.
    SetButtonState(aButton.get(), true);
    PanelTools::PlaySFX("Interface/Select");
    if (ArchiveData::HasInstance()) UserData::Save(true);
    else Log::Error(kLog, "No preference store: the settings last for this run only");
}

// Does not clear the neighbours, so the row must have been reset first, as ResetPanel does.
void SettingsPanel::Choose(const std::string& aName) { SetButtonState(Button(aName), true); }

// Clears the row, then marks each child that passes the test. When none does, the row is left
// without a mark.
void SettingsPanel::ChooseInRow(Ref<SceneObject>& aRow, const char* aName, const std::function<bool(SceneObject&)>& aTest) {
    SceneObject* row = Row(aRow, aName);
    if (!row) return;
    ResetButtonStates(row);
    for (Transform* child : row->transform().children())
        if (aTest(*child->gameObject())) SetButtonState(child->gameObject(), true);
}

// The rows painted through Choose are cleared together first; the ones painted through ChooseInRow
// clear themselves.
void SettingsPanel::ResetPanel() {
    for (auto [row, name] : {std::pair{&music, "Music"}, {&sound, "Sound"}, {&bloodObject, "Blood"},
                             {&mouseSensitivity, "MouseSensitivity"}, {&autoShootObject, "AutoShoot"}})
        ResetButtonStates(Row(*row, name));
    Choose(Data::music ? "MusicOnButton" : "MusicOffButton");
    Choose(Data::sfx ? "SoundOnButton" : "SoundOffButton");
    const std::pair<int, int> current = Options::CurrentResolution(world());
    const int width = current.first, height = current.second;
    // Takes over the real screen size, so that the full screen switch in Apply has a valid one
    // even before a resolution is chosen.
    Data::fullScreenWidth = width;
    Data::fullScreenHeight = height;
    Log::Info(kLog, Str("Setting the current screen display resolution to the fullscreen resolution: ", width, " x ", height));
    const bool store = ArchiveData::HasInstance();
    // Without a store, the panel shows green blood and auto-shoot on.
    Choose(store && ArchiveData::GetInstance().GetBloodColor() != 0 ? "BloodRedButton" : "BloodGreenButton");
    Choose(!store || ArchiveData::GetInstance().GetAutoShootIsOn() ? "AutoShootOnButton" : "AutoShootOffButton");
    const int sensitivity = SensitivityButton(GameData::mouseSensitivity);
    // Sets and clears in one pass over the buttons 0 to 10. A sensitivity of 1.2 gives 12, which
    // is none of them, so no button is marked.
    for (int i = 0; i <= 10; ++i) SetButtonState(Button(Str("MouseSensitivity", i, "Button")), i == sensitivity);

    // The rows the phone build never had: a desktop player expects them to show their state too.
    auto labelIs = [](int aValue) {
        // The value is copied into the returned function, which runs after labelIs itself has
        // ended.
        return [aValue](SceneObject& b) { return PanelTools::GetText(b, "Label") == std::to_string(aValue); };
    };
    // Rounded to the nearest label, so a product a hair below 7 still finds "7". This differs from
    // the sensitivity, which rounds down: 0.75 marks 8 here and 7 there.
    ChooseInRow(musicVolume, "MusicVolumeRow", labelIs(static_cast<int>(std::lround(Data::musicVolume * 10.0f))));
    ChooseInRow(soundVolume, "SoundVolumeRow", labelIs(static_cast<int>(std::lround(Data::sfxVolume * 10.0f))));
    // Uses the same name rule as a press. A screen size outside the table, such as 1600 x 900,
    // marks no button.
    ChooseInRow(resolution, "Resolution", [&](SceneObject& b) {
        const auto size = ResolutionFor(b.name());
        return size && size->first == width && size->second == height;
    });
    const bool full = Options::IsFullScreen(world());
    ChooseInRow(fullScreen, "FullScreen", [full](SceneObject& b) { return b.name() == (full ? "FullScreenOnButton" : "FullScreenOffButton"); });
    const std::string qualityButton = Data::quality == "Fantastic" ? "EffectsQualityHighButton"
                                      : Data::quality == "Simple"  ? "EffectsQualityMediumButton"
                                      : Data::quality == "Fastest" ? "EffectsQualityLowButton"
                                                                   : "";
    ChooseInRow(quality, "Quality", [&](SceneObject& b) { return b.name() == qualityButton; });
    ChooseInRow(invertMouse, "InvertMouse", [](SceneObject& b) {
        return b.name() == (GameData::invertMouse ? "InvertMouseOnButton" : "InvertMouseOffButton");
    });
}

void SettingsPanel::OnEnable() { ResetPanel(); }

void SettingsPanel::Update() {
    InputSystem* input = world().GetSystem<InputSystem>();
    // Reacts to the release of the key, and does nothing when the world has no input system.
    if (!input || !input->raw().GetKeyUp(KeyCode::Escape)) return;
    backKeyFrame_ = world().time().frameCount();
    // Escape runs the back button's command by name instead of closing the panel here, so whatever
    // that command does also happens for the key. The fixed name serves when no back button was
    // set.
    const std::string back = settingsBackButton ? settingsBackButton->name() : "SettingsBackButton";
    if (buttons) buttons->RunButton(back);
    else Log::Warning(kLog, "Escape released, but no interface is there to close the settings");
}

}  // namespace rv
