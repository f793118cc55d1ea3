#pragma once
// Small steps every menu and end panel takes: find, show and fill its named children, play the
// interface sounds and music through the audio manager, fade, and the screen-ratio scale.
#include <string>
#include <string_view>

#include "platform/math/Color.h"

namespace rv {

class AudioManager;
class Component;
class SceneObject;

class PanelTools {
public:
    PanelTools() = delete;

    // A descendant of `panel` by name or "A/B" path (inactive ones too), or null.
    static SceneObject* Child(const SceneObject& root, std::string_view path);
    static SceneObject* Child(const Component& panel, std::string_view path);
    // Shows or hides a descendant; false when the layout lacks it.
    static bool Show(const SceneObject& root, std::string_view path, bool shown);
    static bool Show(const Component& panel, std::string_view path, bool shown);
    static bool Shown(const Component& panel, std::string_view path);
    static void HideChildren(SceneObject& object);
    // Sets the Text of a descendant (or of the object itself for an empty path); false without one.
    static bool SetText(const SceneObject& root, std::string_view path, const std::string& text);
    static bool SetText(const Component& panel, std::string_view path, const std::string& text);
    static std::string GetText(const SceneObject& root, std::string_view path);
    static std::string GetText(const Component& panel, std::string_view path);
    static bool SetTextColor(const SceneObject& root, std::string_view path, Color color);
    static void SetInteractable(SceneObject* button, bool interactable);

    static AudioManager* Audio();
    static void PlaySFX(const std::string& aName, float aVolume = 1.0f);
    static void PlayMusic(const std::string& aName, float aVolume, bool aLoop);
    static void StopAllAudio();
    // "Misc"/"MusicVolume" of the shared data; 1 (logged) when the content lacks it.
    static float MusicVolume();
    // The interface's named full-screen fade; logged when there is no interface.
    static void Fade(const std::string& aFadeName);
    static void SelectObject(SceneObject* object);
    // The scale that keeps a panel's buttons the same size against the screen's height on any
    // shape of screen: k = (reference width / reference height) / (screen width / screen height),
    // taken to the power (1 - the canvas's width-or-height match). A canvas that follows the
    // width (match 0) needs all of k; ours follows width and height halfway, so it already does
    // part of the work, and k itself would push the menu's right column off a 4:3 screen.
    static float ScreenRatioFactor(float aScreenWidth, float aScreenHeight, float aMatchWidthOrHeight);
    // The same for `aPanel`'s canvas and the window it is drawn in (the recorded full-screen
    // size when there is no UI, as in headless tests).
    static float ScreenRatioFactor(const Component& aPanel);
    // Scales `aPart` of `aPanel` by that factor; a part of fixed size no further than fits the canvas.
    static void ScaleByScreenRatio(const Component& aPanel, SceneObject* aPart);
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    static Color Grey() { return Color{0.5f, 0.5f, 0.5f, 1.0f}; }
};

}  // namespace rv
