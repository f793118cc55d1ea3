#pragma once
// The 3D preview of the shop: a small stage far below the city with one stand-in model per item
// (built from primitive shapes by item type) and a camera that renders it into a texture, which
// this element draws in the shop's model area. Without a renderer (headless) the area shows its
// colour and the stage still tracks which model is shown.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UIGraphic.h"

namespace rv {

class Camera;
class FieldTable;
class RenderTexture;
class SceneObject;

class ShopPreview : public UIGraphic {
public:
    static void DescribeFields(FieldTable& f);
    // The template path of an item's own model, or "" when it has none.
    static std::string RealModelPath(int anItemNumber, int anItemType);
    static constexpr int kFirstWeaponItem = 12;  // ShopItem12 .. ShopItem20: weapons 1 .. 9
    static constexpr int kLastWeaponItem = 20;

    Vector3 stagePosition{0.0f, -2000.0f, 0.0f};
    float turnSpeed = 30.0f;  // degrees per real second
    // The picture's pixels; keep the model area's aspect so the models are not stretched.
    int textureWidth = 640;
    int textureHeight = 360;

    // One preview object per item number, 1-based (index 0 is unused).
    std::vector<Ref<SceneObject>> modelList;

    // Shows the model of item `anItemNumber` and hides the others (0 hides all).
    void Show(int anItemNumber);
    int shownItem() const { return shown_; }
    SceneObject* stage() const { return stage_.get(); }
    bool rendersToTexture() const { return texture_ != nullptr; }

    void Emit(UISystem& ui, const RectTransform& rect, std::vector<UIQuad>& out) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    SceneObject* BuildModel(int anItemNumber, SceneObject& aParent);
    // The game's own model of an item (the gun for a weapon, the hero in that look for a skin),
    // placed under `aModel`; null for items that have none, which get a stand-in.
    SceneObject* RealModel(int anItemNumber, int anItemType, SceneObject& aModel);
    Ref<SceneObject> stage_;
    Ref<Camera> camera_;
    std::shared_ptr<RenderTexture> texture_;
    int shown_ = 0;
};

}  // namespace rv
