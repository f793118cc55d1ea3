#pragma once
// The story mission in play: builds it from its "Missions" record, counts the reported targets,
// ends the attempt (complete, fail, abort) and keeps the player's mission progress and its text.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "missions/MissionData.h"
#include "platform/scene/Ref.h"

namespace rv {

class Mission;
class SceneObject;
class World;

class MissionManager {
public:
    MissionManager() = delete;

    static inline Ref<SceneObject> missionHolder;
    static inline Ref<Mission> missionScript;
    static inline MissionData missionData;
    static inline std::vector<MissionData> missionProgress;
    static inline std::map<std::string, int32_t> targetProgress;
    static inline bool missionInProgress = false;
    // The player's cash when this attempt was set up: what it earned is GameData.cash less this.
    static inline int32_t cashAtStart = 0;
    static int32_t CashEarned();
    static const std::vector<std::string>& MissionSaveList();

    // Replaces the stored records with the ones the text holds. "Dynamic" and a text that is not
    // a JSON object change nothing (the latter is logged).
    static void LoadMissionProgress(const std::string& aString);
    // Encodes the stored records into GameData.missionProgress.
    static void SaveMissionProgress();
    static std::string EncodeMissionProgress(const std::vector<MissionData>& aRecords);
    // Merges one attempt into the stored records (a copy of it is kept, never the live record).
    static void StoreMissionProgress(const MissionData& aMissionData, bool aHammerDead = false);
    static int GetMissionIndex(const MissionData& aMissionData);
    // The first stored record of that mission, or null; valid until the stored records change.
    static const MissionData* GetMissionByID(int32_t anID);

    // A fresh record of "Mission"+n from the shared "Missions" section (EntryError when missing).
    static MissionData MissionFromContent(int32_t aMission);

    static void SetupMission(World& world, int32_t aMission);
    static void InitBattleMode(World& world, SceneObject& playerSpawn);
    static void StartMission();
    static void MissionInput(bool aState);
    static void ProcessTarget(const std::string& aTarget, int32_t aScore = 0);
    static void CompleteMission();
    static void FailMission();
    static void AbortMission();
    static void NextMission();
    static void ResetManagers();

    // The target types that count for the group targets "Enemy", "Traffic" and "Unit"; empty for
    // a single-type target.
    static const std::vector<std::string>& TargetGroup(const std::string& aTarget);

    // Connects the hero's, the enemies' and the destructibles' reports to this manager.
    static void InstallLinks();
    static void ResetToDefaults();

private:
    static void InitializeManagers(World& world);
    static void BuildUser(World& world);
    static void BuildMissionContent(World& world);
    static bool TargetReached(const std::string& aTarget);
    static bool MayEnd();
    static void ReportOutcome(const char* anOutcome);
};

}  // namespace rv
