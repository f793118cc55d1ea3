#pragma once
// What a mission asks of the spawners and pick-ups of its level. The spawner manager answers once
// it has installed itself, so a mission set up without it says so instead of running half-built.
namespace rv {

class World;

class MissionSpawners {
public:
    virtual ~MissionSpawners() = default;

    virtual void InitializeSpawners(World& aWorld) = 0;
    virtual void InitializePickUps(World& aWorld) = 0;
    // Forgets the level's spawners when the attempt ends (their objects stay).
    virtual void Reset() = 0;
    virtual void SetActive(bool aState) = 0;
};

}  // namespace rv
