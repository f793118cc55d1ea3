#pragma once
// What a vehicle asks of the mission above it: the troops it carries, and which story mission
// is played (some missions fly their jets differently).
namespace rv {

class SceneObject;

class VehicleMission {
public:
    virtual ~VehicleMission() = default;

    // Destroys the spawners below `anObject` (the troops a vehicle carries), their kills counted
    // for the mission or not.
    virtual void DestroySpawners(SceneObject& anObject, bool aReportKills) = 0;
    // The story mission being played (0 outside one).
    virtual int MissionNumber() = 0;
};

}  // namespace rv
