#pragma once
// What a destruction tells the story mission above: a prop or a building gone, and the target
// word the props' map icons are chosen by. The mission manager answers once installed.
#include <cstdint>
#include <string>

namespace rv {

class SceneObject;

class DestructibleMission {
public:
    virtual ~DestructibleMission() = default;

    // MissionManager.ProcessTarget(type, score) (only called while the story interface exists).
    virtual void ProcessTarget(const std::string& aTarget, int32_t aScore) = 0;
    // A building came down: the mission's score, cash-for-kills bonus and notice.
    virtual void BuildingDestroyed(SceneObject& aBuilding) = 0;
    virtual std::string MissionTarget() = 0;
};

}  // namespace rv
