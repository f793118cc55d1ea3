#include "ui/PanelTools.h"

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
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rv {

SceneObject* PanelTools::Child(const SceneObject& root, std::string_view path) {
    if (path.empty()) return const_cast<SceneObject*>(&root);
    Transform* found = root.transform().Find(path);
    return found ? found->gameObject() : nullptr;
}

SceneObject* PanelTools::Child(const Component& panel, std::string_view path) { return Child(*panel.gameObject(), path); }

bool PanelTools::Show(const SceneObject& root, std::string_view path, bool shown) {
    SceneObject* child = Child(root, path);
    if (!child) return false;
    child->SetActive(shown);
    return true;
}

bool PanelTools::Show(const Component& panel, std::string_view path, bool shown) {
    return Show(*panel.gameObject(), path, shown);
}

bool PanelTools::Shown(const Component& panel, std::string_view path) {
    SceneObject* child = Child(panel, path);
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
    if (AudioManager* audio = Audio()) audio->PlayMusic(aName, aVolume, aLoop ? -1 : 0);
}

void PanelTools::StopAllAudio() {
    if (AudioManager* audio = Audio()) audio->StopAllAudio();
}

float PanelTools::MusicVolume() {
    const DicEntry* misc = Data::Shared ? Data::Shared->Find("Misc") : nullptr;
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

float PanelTools::ScreenRatioFactor() {
    if (Data::fullScreenWidth <= 0 || Data::fullScreenHeight <= 0) return 1.0f;
    const float screen = static_cast<float>(Data::fullScreenWidth) / static_cast<float>(Data::fullScreenHeight);
    return (kReferenceWidth / kReferenceHeight) / screen;
}

}  // namespace rv
