/*
 * Takes the player from the loading scene into "Game", either at once or behind a progress bar.
 * Awake finds the bar's parts by their path in the scene and hides the panel; Start then reads
 * Data::preloader to choose the way, and on the slow one wires the buttons and runs Preload as a
 * sequence across frames. Button clicks arrive at OnButton by object name and can lead to OpenURL,
 * independently of the load.
 */
#include "flow/LoaderScript.h"

#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/Scripts.h"
#include "core/StartManager.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/XLocalization.h"

namespace rv {

RV_COMPONENT_KIND(LoaderScript);

namespace {
// A null parent gives null, so the look-ups in Awake can be chained: without "PreloaderPanel" the
// bar and its text are null too, and the later steps skip them.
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
    // The horizontal scale is the filled fraction of the bar, from 0 for empty to 1 for full.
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
    Ref<LoaderScript> self(this);
    for (Button* button : gameObject()->GetComponentsInChildren<Button>(true)) {
        std::string name = button->gameObject()->name();
        // The name is copied into the listener, so a click does not have to reach back to the
        // button, and self is tested in case the loader is already gone.
        button->onClick.AddListener([self, name] {
            if (self) self->OnButton(name);
        });
    }
    StartSequence(Preload());
}

void LoaderScript::SetBarText(const std::string& key) {
    if (loadingBarText) loadingBarText->text = XLocalization::Get(key);
}

Sequence LoaderScript::Preload() {
    if (preloaderPanel) preloaderPanel->SetActive(true);
    SetBarText("LoadingText");
    SceneManager* scenes = world().GetSystem<SceneManager>();
    std::shared_ptr<AsyncSceneLoad> load = scenes->LoadSceneAsync("Game");
    // Holds the new scene back until the full bar and the done text have been set; it has to
    // happen before the first wait below.
    load->allowSceneActivation = false;
    // Ends at 0.9 or when the load is done, whichever comes first, so a load that finishes below
    // that mark cannot keep the loop running. A progress of 0.45 draws the bar at 45 percent.
    while (!load->isDone() && load->progress() < 0.9f) {
        loadingProgress = load->progress();
        if (loadingBarFillTransform) loadingBarFillTransform->transform().SetLocalScale({loadingProgress, 1.0f, 1.0f});
        co_await NextFrame();
    }
    // Tested before the bar is filled: after an error the bar keeps its last length and activation
    // stays held back.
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
    if (aButtonName != "BrandingButton") return;
    OpenURL(XLocalization::Get("BrandingURL"));
    if (auto* audio = Scripts::audioManager.get()) audio->PlaySFX("Interface/Select", 1.0f);
}

std::string LoaderScript::BrowserScript(const std::string& url) {
    // The link is a string literal of the script, escaped so that no link can end it early.
    std::string script = "window.open(\"";
    // The bytes are taken as unsigned so that those from 0x80 up, as in UTF-8 text, are not
    // mistaken for control characters and pass through unchanged.
    for (unsigned char c : url) {
        if (c == '"' || c == '\\') {
            script += '\\';
            script += static_cast<char>(c);
        } else if (c < 0x20 || c == '<' || c == '>') {
            static const char* hex = "0123456789abcdef";
            // Writes the byte as two hex digits, high half first: '<' is 0x3c and becomes \x3c, a
            // line feed becomes \x0a.
            script += "\\x";
            script += hex[c >> 4];
            script += hex[c & 15];
        } else {
            script += static_cast<char>(c);
        }
    }
    return script + "\",\"_blank\")";
}

void LoaderScript::OpenURL(const std::string& url) {
    if (!Data::clickLinks) {
        Log::Info("LoaderScript", "OpenURL called. Globals ClickLinks was false!");
        return;
    }
    // A link without "." is the key of a localized link.
    const std::string link = url.find('.') == std::string::npos ? XLocalization::Get(url) : url;
    // The script is what a web build's page would evaluate; here the link goes to the platform
    // opener as data and never runs as a script.
    Log::Info("LoaderScript", "OpenURL called,  evaluate: " + BrowserScript(link));
    LinkOpener* opener = world().GetSystem<LinkOpener>();
    if (!opener) {
        Log::Error("LoaderScript", "There is no link opener on this platform; not opening " + link);
        return;
    }
    opener->Open(link);
}

}  // namespace rv
