/*
 * Brings in the "Game" scene, either directly or behind a loading bar, as Data::preloader decides.
 * Awake finds the bar's parts and hides the panel; Start wires the buttons and starts Preload,
 * which fills the bar frame by frame and lets the scene in at the end. If Awake had to switch to
 * start-up, switching_ stops Start from loading anything. Button clicks arrive by object name in
 * OnButton, which may call OpenURL.
 */
#include "core/LoaderScript.h"

#include "core/Data.h"
#include "core/StartManager.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rv {

RV_COMPONENT_KIND(LoaderScript);

namespace {
// Accepts a null parent, so lookups can be chained: if "PreloaderPanel" is missing, the bar and
// its text come out null too.
SceneObject* Child(SceneObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    Transform* t = parent->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}
}  // namespace

void LoaderScript::Awake() {
    if (StartManager::SwitchToStartUpIfMissing(*this, "LoaderScript")) {
        switching_ = true;
        gameObject()->SetActive(false);
        return;
    }
    preloaderPanel = Child(gameObject(), "PreloaderPanel");
    loadingBarFillTransform = Child(preloaderPanel.get(), "LoadingBar/Fill");
    if (SceneObject* text = Child(preloaderPanel.get(), "LoadingBar/Text")) loadingBarText = text->GetComponent<Text>();
    if (loadingBarFillTransform) loadingBarFillTransform->transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    if (preloaderPanel) preloaderPanel->SetActive(false);
}

void LoaderScript::Start() {
    if (switching_) return;
    Log::Info("LoaderScript", "Start called");
    SceneManager* scenes = world().GetSystem<SceneManager>();
    if (!scenes) {
        Log::Error("LoaderScript", "There is no scene manager to load Game.");
        return;
    }
    if (!Data::preloader) {
        scenes->LoadScene("Game");
        return;
    }
    // The listener holds a Ref and a copy of the name, not the bare pointer, so a click after this
    // component is gone does nothing.
    Ref<LoaderScript> self(this);
    for (Button* button : gameObject()->GetComponentsInChildren<Button>(true)) {
        std::string name = button->gameObject()->name();
        button->onClick.AddListener([self, name] {
            if (self) self->OnButton(name);
        });
    }
    StartSequence(Preload());
}

void LoaderScript::SetBarText(const std::string& key) {
    // Without the language files (a bare boot in tests) the key stands in, as for any missing text.
    if (loadingBarText) loadingBarText->text = localize ? localize(key) : key;
}

Sequence LoaderScript::Preload() {
    if (preloaderPanel) preloaderPanel->SetActive(true);
    SetBarText("LoadingText");
    SceneManager* scenes = world().GetSystem<SceneManager>();
    std::shared_ptr<AsyncSceneLoad> load = scenes->LoadSceneAsync("Game");
    // Held back until the bar is full; otherwise the scene could take over while the bar is still
    // part way.
    load->allowSceneActivation = false;
    // isDone is checked as well, so a load that finishes below 0.9 also leaves the loop and has
    // its error looked at next. The bar shows progress unscaled: 0.45 is a bar of 45 %, and from
    // just under 0.9 it goes straight to full.
    while (!load->isDone() && load->progress() < 0.9f) {
        loadingProgress = load->progress();
        if (loadingBarFillTransform) loadingBarFillTransform->transform().SetLocalScale({loadingProgress, 1.0f, 1.0f});
        co_await NextFrame();
    }
    if (!load->error().empty()) {
        Log::Error("LoaderScript", "Game could not be loaded: " + load->error());
        co_return;
    }
    loadingProgress = 1.0f;
    SetBarText("LoadingDoneText");
    if (loadingBarFillTransform) loadingBarFillTransform->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    load->allowSceneActivation = true;
}

void LoaderScript::OnButton(const std::string& aButtonName) {
    Log::Info("LoaderScript", "OnButton received: " + aButtonName);
    if (aButtonName == "BrandingButton") OpenURL("BrandingURL");
}

void LoaderScript::OpenURL(const std::string& url) {
    if (!Data::clickLinks) {
        Log::Info("LoaderScript", "OpenURL called. Globals ClickLinks was false!");
        return;
    }
    // The link is handed to the platform opener as data; it never becomes part of a script.
    Log::Info("LoaderScript", "OpenURL called,  evaluate: " + url);
    LinkOpener* opener = world().GetSystem<LinkOpener>();
    if (!opener) {
        Log::Error("LoaderScript", "There is no link opener on this platform; not opening " + url);
        return;
    }
    opener->Open(url);
}

}  // namespace rv
