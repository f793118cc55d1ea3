#pragma once
// The level's pick-ups: creates them by kind from the "PickUps" content, drops them where
// something dies, keeps their registry, the cash magnet, and applies what a collected one gives.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rv {

class Camera;
class PickUp;
class Random;
class MapIcons;
class PickUpNotices;
class SceneObject;
class World;
struct PickUpData;

class PickUpManager {
public:
    PickUpManager() = delete;

    static inline int32_t pickUpCounter = 0;
    static inline Ref<SceneObject> pickupHolder;
    // Handles: entries of a scene that is gone read as empty and are dropped.
    static inline std::vector<Ref<SceneObject>> pickUps;
    static inline int pickupLayer = GameLayers::PickUps;
    static inline bool pickUpMagnetActive = false;

private:
    static void ReportMissingOnce(const std::string& aWhat);
    static inline std::set<std::string> reported_;
    static inline Ref<Camera> facingCamera_;
    static inline int64_t facingCameraFrame_ = -1;
    static inline const World* facingCameraWorld_ = nullptr;

public:

    // Installed by the parts that live above; left unset they are skipped (the notice logged once).
    static inline PickUpNotices* notices = nullptr;
    // The HUD map's icon for a new pick-up, by kind.
    static inline MapIcons* mapIcons = nullptr;

    // Finds or creates "PickUps", switches the magnet off and connects the drops of characters
    // and destructibles and the magnet gadget.
    static void Initialize(World& world);
    // The new pick-up's object, or null for "None", an unknown kind or a missing template.
    static SceneObject* AddPickUp(const std::string& aType, const Vector3& aPosition);
    // "Random" in the list is taken out of it and one of the others is dropped.
    static void AddPickUps(const Vector3& aPosition, std::vector<std::string>& aPickups, float aRadius = 1.0f);
    static void PickUpReward(SceneObject& anObject, const std::string& aType, const PickUpData& aPickupData);
    // One name of the list, chosen uniformly; "None" for an empty list.
    static std::string GetRandomPickupFromList(const std::vector<std::string>& aList, Random& aRandom);
    static std::string GetRandomPickup(Random& aRandom);
    static void SetPickupsActive(bool aBool);
    static void Unregister(SceneObject& aPickUp);
    static std::vector<PickUp*> Live();
    // The camera the pick-ups face, looked up once per frame (a scene search for each of them
    // every frame grows with the square of the scene).
    static Camera* FacingCamera(World& world);
    static void Reset();
    static void ResetToDefaults();
};

}  // namespace rv
