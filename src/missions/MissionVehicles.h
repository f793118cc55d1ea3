#pragma once
// What a mission asks of the vehicles of its level: the vehicle manager answers, through the
// game's wiring, since vehicles sit below missions and know nothing of them.
namespace rv {

class SceneObject;
class World;

class MissionVehicles {
public:
    virtual ~MissionVehicles() = default;

    // The level's vehicle manager, made ready while the mission is set up.
    virtual void Initialize(World& aWorld) = 0;
    // Forgets the level's vehicles when the attempt ends.
    virtual void Reset() = 0;
    // Registers the vehicles below a node: with AI controllers or none, with or without map icons.
    virtual void Register(SceneObject& aParent, bool anAI, bool aMapIcons) = 0;
    // Starts or holds every registered vehicle with the mission's input.
    virtual void SetActive(bool aState) = 0;
};

}  // namespace rv
