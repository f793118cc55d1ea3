#pragma once
// One hero model of the menu preview: holds the showcase weapons in its hand (one shown at a
// time, posed by its animator trigger), the jetpack on its back, and turns when dragged.
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/WeaponItem.h"

namespace rv {

class FieldTable;
class SceneObject;

class Change : public Component {
public:
    // Filled from the two lists below when the model is made; entry i goes with weaponObjects[i].
    std::vector<WeaponItem> weaponList;
    std::vector<std::string> weaponNames;    // templates "Weapons/<name>_Prefab"
    std::vector<std::string> animatorNames;  // "" poses nothing
    std::string handName = "Ravozi R Hand";
    std::string spineName = "Bip001 Spine";
    Ref<SceneObject> flyObj;
    float dragFactor = 0.5f;

    static void DescribeFields(FieldTable& f);

    // Shows the first entry whose weaponName contains `aWeapon` (all others hidden) and fires
    // its trigger; the jetpack is shown when `aJetpack`. False when no entry matches.
    bool ShowWeapon(const std::string& aWeapon, bool aJetpack);
    SceneObject* weaponObject(size_t anIndex) const;
    // -1 until a weapon was shown.
    int shownWeapon() const { return shown_; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Ref<SceneObject>> weaponObjects_;
    int shown_ = -1;
    bool dragging_ = false;
    Vector2 lastPointer_;
};

}  // namespace rv
