/*
 * Equips and turns a hero model for show. Awake creates the weapons and the jetpack hidden,
 * ShowWeapon later switches them on or off and triggers the pose, and Update turns the model with
 * the mouse or a touch. The weapon list and the created objects share one index, which is what
 * lets a name match lead to both the object and its pose.
 */
#include "ui/Change.h"

#include "platform/anim/Animator.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Change);

namespace {
constexpr const char* kLog = "Change";
}

void Change::DescribeFields(FieldTable& f) {
    f.Add("weaponNames", &Change::weaponNames)
        .Add("animatorNames", &Change::animatorNames)
        .Add("handName", &Change::handName)
        .Add("spineName", &Change::spineName)
        .Add("dragFactor", &Change::dragFactor);
}

void Change::Awake() {
    Resources* resources = world().resources();
    Transform* hand = transform().FindDeep(handName);
    Transform* holder = hand ? hand->Find("WeaponContainer") : nullptr;
    // Weapons go into the hand's WeaponContainer, or straight onto the hand when it has none. With
    // no hand at all the list is still filled, but no objects are made.
    if (!holder) holder = hand;
    if (!holder) Log::Warning(kLog, gameObject()->name() + " has no \"" + handName + "\" to hold the showcase weapons");
    for (size_t i = 0; i < weaponNames.size(); ++i) {
        // A shorter animatorNames list is allowed: weapons beyond its end get no pose.
        WeaponItem item{i < animatorNames.size() ? animatorNames[i] : std::string(), weaponNames[i]};
        weaponList.push_back(item);
        SceneObject* weapon = nullptr;
        if (resources && holder) {
            try {
                weapon = resources->LoadTemplate("Weapons/" + item.weaponName + "_Prefab")->Instantiate(world(), holder->gameObject());
                weapon->SetActive(false);
            } catch (const ContentError& e) {
                Log::Error(kLog, e.what());
            }
        }
        // Added even when loading failed, as a null entry, so that later weapons keep the same
        // index as in weaponList.
        weaponObjects_.emplace_back(weapon);
    }
    // A jetpack that is already assigned is kept.
    if (!flyObj && resources) {
        if (Transform* spine = transform().FindDeep(spineName)) {
            try {
                SceneObject* jetpack = resources->LoadTemplate("Effects/Jetpack_Prefab")->Instantiate(world(), spine->gameObject());
                jetpack->transform().SetLocalPosition({-0.2f, 0.0f, 0.0f});
                jetpack->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
                // On show, not in flight: no flame.
                if (Transform* flame = jetpack->transform().Find("Flame")) flame->gameObject()->SetActive(false);
                jetpack->SetActive(false);
                flyObj = Ref<SceneObject>(jetpack);
            } catch (const ContentError& e) {
                Log::Error(kLog, e.what());
            }
        }
    }
}

SceneObject* Change::weaponObject(size_t anIndex) const {
    return anIndex < weaponObjects_.size() ? weaponObjects_[anIndex].get() : nullptr;
}

// Matches by part of the name and takes the first hit: with "RifleLong" listed before "Rifle",
// asking for "Rifle" shows "RifleLong". List order therefore matters. With no match all weapons
// are hidden, yet the jetpack still follows aJetpack.
bool Change::ShowWeapon(const std::string& aWeapon, bool aJetpack) {
    int match = -1;
    for (size_t i = 0; i < weaponList.size(); ++i)
        if (match < 0 && weaponList[i].weaponName.find(aWeapon) != std::string::npos) match = static_cast<int>(i);
    for (size_t i = 0; i < weaponObjects_.size(); ++i)
        if (SceneObject* w = weaponObjects_[i].get()) w->SetActive(static_cast<int>(i) == match);
    if (flyObj) flyObj->SetActive(aJetpack);
    shown_ = match;
    if (match < 0) {
        Log::Warning(kLog, gameObject()->name() + " has no showcase weapon for " + aWeapon);
        return false;
    }
    const std::string& trigger = weaponList[static_cast<size_t>(match)].animatorName;
    if (!trigger.empty())
        if (Animator* animator = gameObject()->GetComponent<Animator>()) animator->SetTrigger(trigger);
    return true;
}

void Change::Update() {
    InputSystem* input = world().GetSystem<InputSystem>();
    if (!input) return;
    const RawInput& raw = input->raw();
    bool held = raw.GetMouseButton(MouseButton::Left);
    Vector2 pointer = raw.mousePosition();
    // The first touch that is down takes over from the mouse, and other fingers are ignored.
    for (const TouchPoint& touch : raw.touches())
        if (touch.down) {
            held = true;
            pointer = touch.position;
            break;
        }
    // Needs a press in the previous frame as well, otherwise the first frame of a drag would jump
    // by the distance from an old pointer position. At a factor of 0.5, moving 20 to the right
    // turns the model by -10 degrees.
    if (held && dragging_) {
        // Half the horizontal pointer movement, in degrees, about the vertical axis.
        const float degrees = -(pointer.x - lastPointer_.x) * dragFactor;
        transform().SetLocalRotation(Quaternion::Euler({0.0f, degrees, 0.0f}) * transform().localRotation());
    }
    dragging_ = held;
    lastPointer_ = pointer;
}

}  // namespace rv
