/*
 * Builds a small 3D stage apart from the interface and draws it into a texture that Emit puts on
 * the screen as one quad. Awake makes the stage, its camera and one hidden model per item, using
 * the game's own model where one loads and a figure of simple shapes otherwise. Show then only
 * switches which model is active, Update turns it, and enabling or disabling the component
 * switches the camera. The stage is not a child of this object, so OnDestroy has to remove it
 * along with the texture.
 */
#include "ui/ShopPreview.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "combat/WeaponManager.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/Loader.h"
#include "platform/core/Str.h"
#include "progress/ShopItemManager.h"
#include "ui/MenuChangePlayer.h"

namespace rv {

RV_COMPONENT_KIND(ShopPreview);

namespace {

// The layer the stage is drawn on; its camera sees nothing else.
constexpr int kPreviewLayer = 1;

void Part(SceneObject& parent, const char* mesh, Vector3 position, Vector3 scale, Color color, Vector3 euler = {}) {
    SceneObject* part = parent.world().CreateObject(mesh, &parent);
    part->transform().SetLocalPosition(position);
    part->transform().SetLocalScale(scale);
    part->transform().SetLocalEulerAngles(euler);
    auto* r = part->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    // Lit by the scene's sun where there is one, and never black where there is none (the menu).
    r->emission = Color{color.r * 0.35f, color.g * 0.35f, color.b * 0.35f, 1.0f};
    // The stage camera draws this layer alone; a part left on another layer would be missing from
    // the picture.
    part->SetLayer(kPreviewLayer);
}

// Each channel lies between base and base + 0.315. For n = 3 and base 0.25 the remainders are 1, 9
// and 3, which gives 0.285, 0.565 and 0.355.
Color Tone(int n, float base) {
    // A steady, distinct colour per item number.
    const float r = base + 0.35f * static_cast<float>((n * 37) % 10) / 10.0f;
    const float g = base + 0.35f * static_cast<float>((n * 53) % 10) / 10.0f;
    const float b = base + 0.35f * static_cast<float>((n * 71) % 10) / 10.0f;
    return {r, g, b, 1.0f};
}

}  // namespace

void ShopPreview::DescribeFields(FieldTable& f) {
    f.Add("color", &ShopPreview::color)
        .Add("stagePosition", &ShopPreview::stagePosition)
        .Add("turnSpeed", &ShopPreview::turnSpeed)
        .Add("textureWidth", &ShopPreview::textureWidth)
        .Add("textureHeight", &ShopPreview::textureHeight);
}

void ShopPreview::Awake() {
    SceneObject* stage = world().CreateObject("ShopPreviewStage");
    stage->transform().SetPosition(stagePosition);
    stage_ = stage;
    SceneObject* eye = world().CreateObject("ShopPreviewCamera", stage);
    eye->transform().SetLocalPosition({0.0f, 0.45f, -2.8f});
    eye->transform().SetLocalEulerAngles({8.0f, 0.0f, 0.0f});
    Camera* camera = eye->AddComponent<Camera>();
    camera->cullingMask = 1 << kPreviewLayer;
    camera->clearFlags = "SolidColor";
    camera->backgroundColor = {0.09f, 0.12f, 0.18f, 1.0f};
    camera->fieldOfView = 45.0f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 12.0f;
    camera->depth = -10.0f;
    camera_ = camera;
    if (RenderSystem* render = world().GetSystem<RenderSystem>()) {
        texture_ = render->CreateRenderTexture(textureWidth, textureHeight);
        if (texture_) camera->SetTargetTexture(texture_);
    }
    // The camera stays off until OnEnable, so nothing is rendered for a preview that is not on
    // show.
    eye->SetActive(false);

    // One entry more than there are items, so the item number is the index; entry 0 stays empty
    // and stands for no item.
    modelList.assign(ShopItemManager::kItemCount + 1, Ref<SceneObject>());
    for (int n = 1; n <= ShopItemManager::kItemCount; ++n) {
        SceneObject* model = BuildModel(n, *stage);
        model->SetActive(false);
        modelList[n] = model;
    }
    // Show may have been called before the models existed; it could only store the number then,
    // and this call makes the model visible.
    Show(shown_);
}

SceneObject* ShopPreview::BuildModel(int n, SceneObject& aParent) {
    SceneObject* model = world().CreateObject("Model" + std::to_string(n), &aParent);
    int type = ShopItemManager::kProp;
    try {
        type = ShopItemManager::TypeNum(ShopItemManager::ItemName(n));
    } catch (const std::exception&) {
        // A faulty item is not listed by the shop; its stand-in is a plain crate.
    }
    const Color metal = Tone(n, 0.25f);
    if (SceneObject* real = RealModel(n, type, *model)) {
        real->SetLayerRecursively(kPreviewLayer);
        return model;
    }
    // These two numbers are tested before the type, so without a real model they get the crate
    // whatever their type is.
    if (n == 3 || n == 29) {
        const Color crate = n == 3 ? Color{0.3f, 0.55f, 0.25f, 1} : Color{0.85f, 0.85f, 0.85f, 1};
        Part(*model, "cube", {0, 0, 0}, {1.2f, 0.7f, 0.8f}, crate);
        Part(*model, "cube", {0, 0.36f, 0}, {0.4f, 0.05f, 0.82f}, n == 3 ? Color{0.2f, 0.3f, 0.15f, 1} : Color::red());
    } else if (type == ShopItemManager::kWeapon) {
        model->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
        // The body is 0.6 to 1.2 long: item 12 gives 12 % 7 = 5 and so 1.1. The other parts are
        // placed by fractions of that length, which keeps them in place on the body: here the
        // barrel is centred at 0.75 and the grip at -0.275.
        const float length = 0.6f + 0.1f * static_cast<float>(n % 7);
        Part(*model, "cube", {0, 0, 0}, {length, 0.16f, 0.08f}, metal);
        Part(*model, "cylinder", {length * 0.5f + 0.2f, 0.03f, 0}, {0.05f, 0.2f, 0.05f}, Color{0.15f, 0.15f, 0.15f, 1}, {0, 0, 90});
        Part(*model, "cube", {-length * 0.25f, -0.18f, 0}, {0.1f, 0.25f, 0.07f}, Color{0.25f, 0.18f, 0.1f, 1}, {0, 0, -12});
        Part(*model, "cube", {length * 0.1f, -0.15f, 0}, {0.08f, 0.2f, 0.06f}, metal);
    } else if (type == ShopItemManager::kSkin) {
        Part(*model, "capsule", {0, 0, 0}, {0.55f, 0.7f, 0.4f}, Tone(n, 0.3f));
        Part(*model, "sphere", {0, 0.95f, 0}, {0.38f, 0.38f, 0.38f}, Color{0.9f, 0.72f, 0.58f, 1});
        Part(*model, "cube", {0, 0.2f, 0.21f}, {0.5f, 0.1f, 0.02f}, Tone(n + 3, 0.1f));
    } else if (n == 1) {
        Part(*model, "cylinder", {-0.2f, 0, 0}, {0.25f, 0.4f, 0.25f}, metal);
        Part(*model, "cylinder", {0.2f, 0, 0}, {0.25f, 0.4f, 0.25f}, metal);
        Part(*model, "cone", {-0.2f, -0.5f, 0}, {0.2f, 0.15f, 0.2f}, Color{1, 0.5f, 0.1f, 1}, {180, 0, 0});
        Part(*model, "cone", {0.2f, -0.5f, 0}, {0.2f, 0.15f, 0.2f}, Color{1, 0.5f, 0.1f, 1}, {180, 0, 0});
    } else if (n == 5 || (n >= 21 && n <= 24)) {
        Part(*model, "cube", {0, 0, 0}, {1.8f, 0.35f, 0.9f}, Tone(n, 0.3f));
        Part(*model, "cube", {-0.1f, 0.3f, 0}, {0.9f, 0.3f, 0.8f}, Color{0.2f, 0.3f, 0.4f, 1});
        for (float x : {-0.6f, 0.6f})
            for (float z : {-0.45f, 0.45f})
                Part(*model, "cylinder", {x, -0.2f, z}, {0.35f, 0.08f, 0.35f}, Color{0.08f, 0.08f, 0.08f, 1}, {90, 0, 0});
    } else {
        Part(*model, "sphere", {0, 0, 0}, {0.7f, 0.7f, 0.7f}, Tone(n, 0.35f));
        Part(*model, "cube", {0, 0, 0}, {0.9f, 0.12f, 0.12f}, Color{1, 0.85f, 0.3f, 1}, {0, 0, 45});
    }
    return model;
}

std::string ShopPreview::RealModelPath(int anItemNumber, int anItemType) {
    if (anItemType == ShopItemManager::kSkin) {
        // The same hero models the menu shows for each look.
        const int skin = MenuChangePlayer::SkinIndex(ShopItemManager::ItemName(anItemNumber));
        if (skin < 0) return "";
        return skin == 0 ? "Ravozi/Ravozi_Prefab" : "Ravozi/Ravozi_Prefab" + std::to_string(skin);
    }
    if (anItemType != ShopItemManager::kWeapon || anItemNumber < kFirstWeaponItem || anItemNumber > kLastWeaponItem) return "";
    // The gun the hero holds: the item's weapon and that weapon's model.
    const auto weapon = static_cast<WeaponManager::WEAPONS>(anItemNumber - kFirstWeaponItem + 1);
    const DicEntry* weapons = Data::Shared ? Data::Shared->Find("Weapons") : nullptr;
    // Each level is checked for its type before it is entered, so absent or differently shaped
    // data ends in an empty path. The first weapon item maps to weapon value 1, the next to 2.
    const DicEntry* entry = weapons && weapons->type == EntryType::DICT ? weapons->d()->Find(WeaponManager::Name(weapon)) : nullptr;
    const DicEntry* prefab = entry && entry->type == EntryType::DICT ? entry->d()->Find("Prefab") : nullptr;
    if (!prefab || prefab->type != EntryType::STRING) return "";
    return "Weapons/" + prefab->s() + "_Prefab";
}

SceneObject* ShopPreview::RealModel(int anItemNumber, int anItemType, SceneObject& aModel) {
    std::string path;
    try {
        path = RealModelPath(anItemNumber, anItemType);
    } catch (const std::exception& e) {
        Log::Warning("ShopPreview", Str("Item ", anItemNumber, ": ", e.what()));
    }
    if (path.empty()) return nullptr;
    SceneObject* real = Loader::LoadTemplate(world(), path, &aModel);
    if (!real) {
        Log::Warning("ShopPreview", Str("Item ", anItemNumber, ": no model at ", path, "; a stand-in is shown"));
        return nullptr;
    }
    real->transform().SetLocalPosition(Vector3::zero());
    if (anItemType == ShopItemManager::kSkin) {
        // Standing, feet below the middle of the picture, facing the camera.
        real->transform().SetLocalPosition({0.0f, -0.95f, 0.0f});
        real->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        real->transform().SetLocalScale(Vector3::one());
    } else {
        // Sideways to the camera, upright (the model's own turn is the one it takes in the hand);
        // a pistol is drawn larger than a rifle.
        const bool pistol = anItemNumber == kFirstWeaponItem;
        for (Transform* child : real->transform().children()) child->SetLocalEulerAngles(Vector3::zero());
        real->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        real->transform().SetLocalScale(Vector3::one() * (pistol ? 5.5f : 2.2f));
    }
    return real;
}

// A number outside 1 to kItemCount becomes 0, which matches no entry and so hides all the models;
// the shop passes 0 when it closes.
void ShopPreview::Show(int anItemNumber) {
    // Kept even before the stage exists (the model area opens after the first pick): Awake shows it.
    shown_ = anItemNumber >= 1 && anItemNumber <= ShopItemManager::kItemCount ? anItemNumber : 0;
    for (size_t n = 1; n < modelList.size(); ++n)
        if (SceneObject* model = modelList[n].get()) model->SetActive(static_cast<int>(n) == shown_);
}

void ShopPreview::OnEnable() {
    if (camera_) camera_->gameObject()->SetActive(true);
}

void ShopPreview::OnDisable() {
    if (camera_) camera_->gameObject()->SetActive(false);
}

void ShopPreview::Update() {
    // The upper bound also covers the time before Awake, when a number may be stored but the list
    // is empty.
    if (shown_ == 0 || shown_ >= static_cast<int>(modelList.size())) return;
    // Unscaled time keeps the model turning when the game speed is set to 0.
    if (SceneObject* model = modelList[shown_].get())
        model->transform().Rotate(Vector3{0.0f, turnSpeed * time().unscaledDeltaTime(), 0.0f});
}

// The stage would outlive the preview if it were not destroyed here; the camera and the models are
// its children.
void ShopPreview::OnDestroy() {
    if (texture_)
        if (RenderSystem* render = world().GetSystem<RenderSystem>()) render->ReleaseRenderTexture(texture_);
    texture_.reset();
    if (SceneObject* stage = stage_.get()) world().Destroy(stage);
}

void ShopPreview::Emit(UISystem&, const RectTransform& rect, std::vector<UIQuad>& out) {
    UIQuad quad;
    rect.WindowCorners(quad.corners);
    quad.uvs[0] = {0, 0};
    quad.uvs[1] = {1, 0};
    quad.uvs[2] = {1, 1};
    quad.uvs[3] = {0, 1};
    // White leaves the picture's colours as they are. Without a texture the quad is a plain area
    // in the component's draw colour.
    quad.color = texture_ ? Color::white() : drawColor();
    quad.texture = texture_ ? texture_->texture() : 0;
    out.push_back(quad);
}

}  // namespace rv
