#pragma once
// The hero preview on the menu stage: five models, one per hero skin, of which the equipped one is
// shown holding the last bought weapon (and the jetpack when owned).
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class FieldTable;
class SceneObject;

class MenuChangePlayer : public Component {
public:
    static inline Ref<MenuChangePlayer> Instance;
    static constexpr const char* kDefaultSkin = "ShopItem25";
    static constexpr float kMenuYaw = 209.0f;

    std::vector<Ref<SceneObject>> playerList;  // the children carrying a Change, in order
    int nowIndex = 0;
    // The preview stands on this object of the scene, at this local position.
    std::string stageName = "MenuObjects";
    Vector3 stagePosition{0.0f, 0.82f, 0.0f};

    static void DescribeFields(FieldTable& f);

    // The model of a skin item: "ShopItem25".."ShopItem28" -> 0..3, "ShopItem30" (the fifth skin,
    // given outside the shop) -> 4; -1 for any other name.
    static int SkinIndex(const std::string& aSkin);
    // The "Name" of the last bought weapon item (type 1) of the catalogue, or "DesertEagle".
    static std::string PreviewWeapon();

    // Shows the model of `aSkin`; other names keep the current model.
    void ChangePlayer(const std::string& aSkin);
    void ShowPlayer(int anIndex);
    // Turns the shown model to face the menu camera.
    void ResetRotation();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace rv
