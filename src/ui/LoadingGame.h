#pragma once
// The loading panel in front of the battle maps: it shows the banner advert while it is up, and
// loads a map in place of the current scene with a bar that fills over at least
// `_bannarShowTime` seconds, however fast the map itself loads.
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Sequence.h"

namespace rv {

class AsyncSceneLoad;
class FieldTable;
class SceneObject;

class LoadingGame : public Component {
public:
    static constexpr float kBarWidth = 244.0f;

    static void DescribeFields(FieldTable& f);

    Ref<SceneObject> _image_SliderContent;  // the bar's fill
    float _bannarShowTime = 5.0f;
    float time_ = 0.0f;  // game time when the load began
    std::shared_ptr<AsyncSceneLoad> async;

    // Starts the load as a sequence of this panel; a second call while one runs is refused.
    void LoadScene(const std::string& sceneName);
    // The fill's width becomes asyncValue x 244; its height stays.
    void SetBulletPosition(float asyncValue);
    bool loading() const { return loading_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Sequence Load(std::string sceneName);
    bool bannerShown_ = false;
    bool loading_ = false;
};

}  // namespace rv
