#pragma once
// The settings screen: rows of mutually exclusive buttons (music and sound on or off, their
// volumes, screen size and full screen, effects quality, camera sensitivity, invert mouse, blood
// colour, automatic fire). Every press applies at once and saves the progress; opening the screen
// marks the buttons of the settings in force.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class ButtonCommands;

class FieldTable;
class SceneObject;

class SettingsPanel : public Component {
public:
    static void DescribeFields(FieldTable& f);

    // Each row is a scene object whose direct children are its buttons; an unset row is found
    // by its child name ("Music", "Sound", ...).
    Ref<SceneObject> settingsBackButton;
    Ref<SceneObject> music, sound, musicVolume, soundVolume, resolution, fullScreen, quality;
    Ref<SceneObject> mouseSensitivity, invertMouse, bloodObject, autoShootObject;
    Ref<SceneObject> aButton;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color greyColor{0.55f, 0.55f, 0.55f, 1.0f};

    // Runs an interface command by button name (the back button); set by the wiring.
    static inline ButtonCommands* buttons = nullptr;

    void OnButton(const std::string& aButtonName);
    void OnButton(SceneObject* aClicked);
    // Marks the buttons of the settings in force (the screen's opening step).
    void ResetPanel();

    // A chosen button shows its "Highlight" child, cannot be pressed and greys its "Label".
    void SetButtonState(SceneObject* aTarget, bool aChosen);
    void ResetButtonStates(SceneObject* aRow);

    // The sensitivity a button label gives (label / 10, at least 0.05), and the button numbered
    // for a sensitivity: the whole tenths, read so that every label's own value gives it back.
    static float SensitivityFromLabel(int aLabel);
    static int SensitivityButton(float aSensitivity);
    // The screen size a "FullscreenResolution" button name stands for: the last of the digits 0..5
    // it contains, in that order, wins. None for a name with none of them.
    static std::optional<std::pair<int, int>> ResolutionFor(const std::string& aButtonName);
    // The whole number of a button's "Label"; none (logged) when the label is not one.
    std::optional<int> LabelNumber(SceneObject* aLabelled) const;

    // The frame in which the back key last closed this screen: the pause key must not act on
    // the same release.
    uint64_t backKeyFrame() const { return backKeyFrame_; }

    void OnEnable() override;
    void Update() override;

private:
    SceneObject* Row(Ref<SceneObject>& aRow, const char* aName);
    SceneObject* Button(const std::string& aName);
    void Choose(const std::string& aName);
    void ChooseInRow(Ref<SceneObject>& aRow, const char* aName, const std::function<bool(SceneObject&)>& aTest);
    // The effects of one press; false when a numeric label was unreadable and nothing applied.
    bool Apply(const std::string& aName);
    void ApplyMuteRule();

    uint64_t backKeyFrame_ = UINT64_MAX;
};

}  // namespace rv
