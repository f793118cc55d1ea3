/*
 * Turns virtual axes and buttons into the controller's wishes, and rotates the hero along the way.
 * Update reads everything afresh on each unpaused frame; during Data::pause it returns at once, so
 * the wishes keep their last values. An axis or button the input does not have counts as 0 or not
 * pressed, which lets one set of names cover different bindings.
 */
#include "characters/CharacterUserInput.h"

#include "camera/CameraScript.h"
#include "characters/Ravozi.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "core/ArchiveData.h"

namespace rv {

RV_COMPONENT_KIND(CharacterUserInput);

void CharacterUserInput::InitializeSpecific() {
    // Picks the turning mode: off mobile, each reading adds to the heading; on mobile, a reading
    // is an offset from storedY.
    continuesX = !GameData::mobile;
    storedY = transform().eulerAngles().y;
}

float CharacterUserInput::Axis(const VirtualInput* in, std::string_view name) const {
    return in && in->AxisExists(name) ? in->GetAxis(name) : 0.0f;
}

int32_t CharacterUserInput::VehicleIndex(const std::string& aShopItem, int32_t aPrevious) {
    if (aShopItem.empty() || aShopItem == "None") return -1;
    if (aShopItem == "ShopItem5") return 0;
    if (aShopItem == "ShopItem21") return 1;
    if (aShopItem == "ShopItem22") return 2;
    if (aShopItem == "ShopItem23") return 3;
    if (aShopItem == "ShopItem24") return 4;
    return aPrevious;
}

float CharacterUserInput::DesktopTurn(float aReading) const {
    // Two rates would send the hero one way and the view another within a single turn.
    const Ravozi* hero = gameObject()->GetComponent<Ravozi>();
    if (const CameraScript* cam = hero ? hero->cameraScript.get() : nullptr) return cam->HorizontalTurn(aReading);
    return aReading * GameData::mouseSensitivity * kTurnWithoutCamera;
}

void CharacterUserInput::Update() {
    if (Data::pause) return;
    InputSystem* system = world().GetSystem<InputSystem>();
    const VirtualInput* in = system ? &system->input() : nullptr;
    auto held = [in](std::string_view b) { return in && in->ButtonExists(b) && in->GetButton(b); };
    auto pressed = [in](std::string_view b) { return in && in->ButtonExists(b) && in->GetButtonDown(b); };

    horAxis = Axis(in, "Horizontal");
    verAxis = Axis(in, "Vertical");

    float x = Axis(in, "Mouse X");
    // The second axis counts only while the first reads exactly 0, so the two never add up.
    if (x == 0.0f) x = Axis(in, "Mouse XFire");
    if (continuesX) {
        transform().Rotate(Vector3::up(), DesktopTurn(x), Space::World);
    } else if (x != 0.0f) {
        Vector3 e = transform().eulerAngles();
        // Covers lerpFactor of the remaining angle per update. With storedY 90 and x 0.25 the
        // target is 90 + 0.25 * 180 = 135; from 90 the heading goes to 121.5, then to 130.95.
        e.y = Mathf::LerpAngle(e.y, storedY + x * maxAngle, lerpFactor);
        transform().SetEulerAngles(e);
    } else {
        // Without a reading the base follows the heading, so the next swipe starts from where the
        // hero faces. During a swipe it must stay fixed, or the offset would pile up each frame.
        storedY = transform().eulerAngles().y;
    }

    primaryFire = held("Fire1") || Axis(in, "Fire1 Joystick Trigger") > 0.0f;
    secondaryFire = held("Fire2") || Axis(in, "Fire2 Joystick Trigger") > 0.0f;

    float dpad = Axis(in, "D-Pad Horizontal");
    bool right = false, left = false;
    // The D-pad is an axis, so these latches make a press out of it: a held direction switches
    // weapon once and must return to 0 before it counts again.
    if (dpad > 0.0f && !dpadRight) right = dpadRight = true;
    if (dpad < 0.0f && !dpadLeft) left = dpadLeft = true;
    if (dpad == 0.0f) dpadLeft = dpadRight = false;
    float wheel = Axis(in, "Mouse ScrollWheel");
    nextPrimary = left || wheel < 0.0f || pressed("NextPrimaryWeapon");
    previousPrimary = right || wheel > 0.0f || pressed("PreviousPrimaryWeapon");

    buildVehicle = false;
    std::string owned = ArchiveData::HasInstance() ? ArchiveData::GetInstance().GetFirstVelchile() : "";
    selectedVehicle = VehicleIndex(owned, selectedVehicle);
    // buildVehicle is cleared on each update, so the wish lasts one frame. hasCarSpawn is not
    // cleared here, so a later change of the owned item does not raise it again.
    if (selectedVehicle != -1 && !hasCarSpawn) {
        buildVehicle = true;
        hasCarSpawn = true;
        if (auto* audio = Scripts::audioManager.get()) audio->PlaySFX("Interface/Equip");
    }

    use = pressed("Use");
    jump = pressed("Jump");
    bulletTime = held("HammerTime") || held("LeftAnalogButton");
}

// Leaves the D-pad latches alone, so a direction held across a reset does not switch the weapon
// again.
void CharacterUserInput::Reset() {
    horAxis = verAxis = 0.0f;
    primaryFire = secondaryFire = powerOn = use = jump = dive = false;
    previousPrimary = bulletTime = nextPrimary = false;
}

}  // namespace rv
