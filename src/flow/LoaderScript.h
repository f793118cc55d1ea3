#pragma once
// The "Loading" scene between levels: passes straight on to "Game", or shows a preloader bar that
// follows the asynchronous load of "Game".
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"

namespace rv {

class SceneObject;
class Text;

class LoaderScript : public Component {
public:
    Ref<SceneObject> preloaderPanel;
    Ref<SceneObject> loadingBarFillTransform;
    Ref<Text> loadingBarText;
    float loadingProgress = 0.0f;

    static void DescribeFields(FieldTable& f) { f.Add("loadingProgress", &LoaderScript::loadingProgress); }

    void Awake() override;
    void Start() override;

    void OnButton(const std::string& aButtonName);
    // Opens a link through the platform link opener; a link without "." is a localization key.
    void OpenURL(const std::string& url);
    // The browser call that opens `url` in a new window, as a web build's page evaluates it.
    static std::string BrowserScript(const std::string& url);

private:
    Sequence Preload();
    void SetBarText(const std::string& key);
    bool switching_ = false;
};

}  // namespace rv
