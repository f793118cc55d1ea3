/*
 * Gives panels one tolerant way to reach their children and the shared services. Lookups go
 * through Child, and a missing child or component makes the callers return false, an empty string
 * or nothing at all instead of failing. Sound, fades and selection are passed to the audio manager
 * or the interface when there is one. The scaling part works out a factor from the screen's shape
 * and then limits it to the canvas.
 */
#include "ui/PanelTools.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "ui/InterfaceFlow.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Text.h"

namespace rv {

SceneObject* PanelTools::Child(const SceneObject& root, std::string_view path) {
    // An empty path means the root itself, which is how SetText and GetText reach the object's own
    // Text. The cast is needed because callers pass a const root but change what they get.
    if (path.empty()) return const_cast<SceneObject*>(&root);
    Transform* found = root.transform().Find(path);
    return found ? found->gameObject() : nullptr;
}

SceneObject* PanelTools::Child(const Component& panel, std::string_view path) { return Child(*panel.gameObject(), path); }

bool PanelTools::Show(const SceneObject& root, std::string_view path, bool shown) {
    SceneObject* child = Child(root, path);
    if (!child) return false;
    child->SetActive(shown);
    // True means the child was found, whether or not its state changed.
    return true;
}

bool PanelTools::Show(const Component& panel, std::string_view path, bool shown) {
    return Show(*panel.gameObject(), path, shown);
}

bool PanelTools::Shown(const Component& panel, std::string_view path) {
    SceneObject* child = Child(panel, path);
    // Reads the child's own flag, so a child switched on under a hidden parent still counts as
    // shown.
    return child && child->activeSelf();
}

void PanelTools::HideChildren(SceneObject& object) {
    for (Transform* child : object.transform().children()) child->gameObject()->SetActive(false);
}

bool PanelTools::SetText(const Component& panel, std::string_view path, const std::string& text) {
    return SetText(*panel.gameObject(), path, text);
}

std::string PanelTools::GetText(const Component& panel, std::string_view path) {
    return GetText(*panel.gameObject(), path);
}

bool PanelTools::SetText(const SceneObject& root, std::string_view path, const std::string& text) {
    SceneObject* child = Child(root, path);
    Text* t = child ? child->GetComponent<Text>() : nullptr;
    if (!t) return false;
    t->text = text;
    return true;
}

std::string PanelTools::GetText(const SceneObject& root, std::string_view path) {
    SceneObject* child = Child(root, path);
    Text* t = child ? child->GetComponent<Text>() : nullptr;
    // A missing Text and an empty one both give an empty string, so the caller can't tell them
    // apart.
    return t ? t->text : std::string();
}

bool PanelTools::SetTextColor(const SceneObject& root, std::string_view path, Color color) {
    SceneObject* child = Child(root, path);
    Text* t = child ? child->GetComponent<Text>() : nullptr;
    if (!t) return false;
    t->color = color;
    return true;
}

void PanelTools::SetInteractable(SceneObject* button, bool interactable) {
    if (!button) return;
    if (Button* b = button->GetComponent<Button>()) b->interactable = interactable;
}

AudioManager* PanelTools::Audio() { return Scripts::audioManager.get(); }

void PanelTools::PlaySFX(const std::string& aName, float aVolume) {
    if (AudioManager* audio = Audio()) audio->PlaySFX(aName, aVolume);
}

void PanelTools::PlayMusic(const std::string& aName, float aVolume, bool aLoop) {
    // The flag becomes the number the manager takes: -1 to loop, 0 otherwise.
    if (AudioManager* audio = Audio()) audio->PlayMusic(aName, aVolume, aLoop ? -1 : 0);
}

void PanelTools::StopAllAudio() {
    if (AudioManager* audio = Audio()) audio->StopAllAudio();
}

float PanelTools::MusicVolume() {
    const DicEntry* misc = Data::Shared ? Data::Shared->Find("Misc") : nullptr;
    // The type is checked before each read, because the content may hold something else under the
    // name. A whole number is accepted as well as a float; any other type ends in the warning,
    // just like a missing entry.
    const DicEntry* volume = misc && misc->type == EntryType::DICT ? misc->d()->Find("MusicVolume") : nullptr;
    if (volume && volume->type == EntryType::FLOAT) return volume->f();
    if (volume && volume->type == EntryType::INT) return static_cast<float>(volume->i());
    Log::Warning("PanelTools", "The shared data has no \"Misc\"/\"MusicVolume\"; music plays at 1");
    return 1.0f;
}

void PanelTools::Fade(const std::string& aFadeName) {
    if (auto* ui = InterfaceFlow::Current())
        ui->Fade(aFadeName);
    else
        Log::Warning("PanelTools", "No interface to fade " + aFadeName);
}

void PanelTools::SelectObject(SceneObject* object) {
    if (auto* ui = InterfaceFlow::Current()) ui->SetSelectedObject(object);
}

float PanelTools::ScreenRatioFactor(float aScreenWidth, float aScreenHeight, float aMatchWidthOrHeight) {
    // A screen without a size has no ratio, so the scale stays neutral and nothing is divided by
    // zero.
    if (aScreenWidth <= 0.0f || aScreenHeight <= 0.0f) return 1.0f;
    const float k = (kReferenceWidth / kReferenceHeight) / (aScreenWidth / aScreenHeight);
    // On a 1024 x 768 screen k is 1.778 / 1.333, about 1.333. A match of 0 keeps all of it, 0.5
    // gives its square root, about 1.155, and 1 gives 1.
    return std::pow(k, 1.0f - std::clamp(aMatchWidthOrHeight, 0.0f, 1.0f));
}

namespace {

// The window `aPanel` is drawn in (the recorded full-screen size without a UI, as in headless
// tests) and its root canvas, if any.
Vector2 ScreenOf(const Component& aPanel) {
    if (UISystem* ui = aPanel.world().GetSystem<UISystem>()) return ui->screenSize();
    return {static_cast<float>(Data::fullScreenWidth), static_cast<float>(Data::fullScreenHeight)};
}

const Canvas* RootCanvasOf(const Component& aPanel) {
    const Canvas* root = nullptr;
    // The walk goes on to the top of the tree instead of stopping at the first canvas, so with
    // nested canvases the outermost one wins.
    for (Transform* t = &aPanel.transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<Canvas>()) root = canvas;
    return root;
}

}  // namespace

float PanelTools::ScreenRatioFactor(const Component& aPanel) {
    const Vector2 screen = ScreenOf(aPanel);
    const Canvas* canvas = RootCanvasOf(aPanel);
    // Without a canvas the match counts as 0, which applies the whole ratio.
    return ScreenRatioFactor(screen.x, screen.y, canvas ? canvas->matchWidthOrHeight : 0.0f);
}

void PanelTools::ScaleByScreenRatio(const Component& aPanel, SceneObject* aPart) {
    if (!aPart) return;
    float k = ScreenRatioFactor(aPanel);
    // A body of fixed size never grows past the canvas: on a narrow screen it would lose its edges.
    const RectTransform* rect = aPart->GetComponent<RectTransform>();
    // Equal anchors mean sizeDelta is the part's real size. With stretched anchors it is only a
    // difference from the parent's size, so it can't be compared with the room.
    if (rect && rect->anchorMin.x == rect->anchorMax.x && rect->anchorMin.y == rect->anchorMax.y) {
        const Vector2 screen = ScreenOf(aPanel);
        const Canvas* canvas = RootCanvasOf(aPanel);
        const float scale = canvas ? canvas->ScaleFactorFor(screen) : 1.0f;
        // Dividing by the canvas scale turns pixels into the units of sizeDelta. At a scale of
        // 0.8, 1024 pixels give 1280 units of room, so a body 1200 wide is held to about 1.067
        // even if the ratio asks for 1.155.
        const Vector2 room{screen.x / scale, screen.y / scale};
        if (room.x > 0.0f && rect->sizeDelta.x > 0.0f) k = std::min(k, room.x / rect->sizeDelta.x);
        if (room.y > 0.0f && rect->sizeDelta.y > 0.0f) k = std::min(k, room.y / rect->sizeDelta.y);
    }
    // The scale is replaced, not multiplied, so calling this again after a resize does not add up.
    aPart->transform().SetLocalScale({k, k, 1.0f});
}

}  // namespace rv
