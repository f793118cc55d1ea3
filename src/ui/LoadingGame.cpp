/*
 * Runs a scene load behind a timed progress bar. LoadScene starts the asynchronous load with
 * activation held back and hands over to the Load sequence, which checks it once a frame and lets
 * the scene in only when both the load and the minimum time are done. The banner follows the
 * panel's enabling and disabling, independent of any load.
 */
#include "ui/LoadingGame.h"

#include <algorithm>

#include "core/InterfaceLinks.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

namespace rv {

RV_COMPONENT_KIND(LoadingGame);

namespace {
constexpr const char* kLog = "LoadingGame";
}

void LoadingGame::DescribeFields(FieldTable& f) {
    f.Add("_image_SliderContent", &LoadingGame::_image_SliderContent).Add("_bannarShowTime", &LoadingGame::_bannarShowTime);
}

void LoadingGame::OnEnable() {
    // The advert service loads a banner first when none is loaded yet.
    InterfaceLinks::ShowBanner();
    bannerShown_ = true;
}

void LoadingGame::OnDisable() {
    if (!bannerShown_) return;
    InterfaceLinks::HideBanner();
    bannerShown_ = false;
}

void LoadingGame::SetBulletPosition(float asyncValue) {
    RectTransform* fill = _image_SliderContent ? _image_SliderContent->GetComponent<RectTransform>() : nullptr;
    if (!fill) return;
    fill->sizeDelta.x = asyncValue * kBarWidth;
}

void LoadingGame::LoadScene(const std::string& sceneName) {
    if (loading_) {
        Log::Warning(kLog, "Already loading " + (async ? async->sceneName() : std::string()) + "; " + sceneName + " is not loaded");
        return;
    }
    SceneManager* scenes = world().GetSystem<SceneManager>();
    if (!scenes) {
        Log::Error(kLog, "There is no scene manager to load " + sceneName);
        return;
    }
    loading_ = true;
    time_ = static_cast<float>(world().time().time());
    async = scenes->LoadSceneAsync(sceneName);
    // Keeps the new scene from replacing this one, and the panel with it, until Load has filled
    // the bar.
    async->allowSceneActivation = false;
    SetBulletPosition(0.0f);
    StartSequence(Load(sceneName));
}

// The name is taken by value because the sequence goes on running after the caller's string may be
// gone.
Sequence LoadingGame::Load(std::string sceneName) {
    for (;;) {
        if (!async->error().empty()) {
            Log::Error(kLog, sceneName + " could not be loaded: " + async->error());
            // Clearing the flag lets LoadScene be called again after a failure.
            loading_ = false;
            co_return;
        }
        const float waited = static_cast<float>(world().time().time()) - time_;
        // Both conditions must hold: a map ready after 1 second still waits for the default 5.
        if (async->progress() >= 0.9f && waited >= _bannarShowTime) break;
        // The bar never runs ahead of the load, and never fills faster than the banner's time.
        const float share = _bannarShowTime > 0.0f ? std::clamp(waited / _bannarShowTime, 0.0f, 1.0f) : 1.0f;
        // At progress 0.6 after 2 of 5 seconds, share is 0.4 and the bar stands at 0.24, about 59
        // of its 244 units.
        SetBulletPosition(async->progress() * share);
        co_await EndOfFrame();
    }
    co_await EndOfFrame();
    SetBulletPosition(1.0f);
    co_await Seconds(0.1f);
    async->allowSceneActivation = true;
    loading_ = false;
}

}  // namespace rv
