#pragma once
// Process-wide game settings and player state (cash, missions, owned items, input settings) copied
// out of the global-settings dictionary, plus a few run-time values of play.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DicEntry.h"
#include "core/GlobalKey.h"
#include "platform/scene/Ref.h"

namespace rv {

class SceneObject;

class GameData {
public:
    GameData() = delete;

    static inline DictionaryPtr Globals;
    // Shared with the "MedalProgression" entry of Globals: changes here are changes there.
    static inline DictionaryPtr medalProgression;
    static inline int32_t cash = 0;
    static inline Ref<SceneObject> currentObjectUnderMouse;
    static inline bool testWebGL = false;
    static inline bool buildAI = true;
    static inline bool createDestructibles = true;
    static inline bool createVehicles = true;
    static inline bool soundDebug = false;
    static inline bool skipGetReady = false;
    static inline bool AIController = true;
    static inline bool invertMouse = false;
    static inline float mouseSensitivity = 1.0f;
    static inline int32_t mission = 1;
    static inline std::string missionProgress;
    static inline bool missionEnds = true;
    static inline int32_t unlockedMissions = 1;
    static inline int32_t loopMissionsAt = 1;
    static inline bool skipMissionSelect = false;
    static inline bool skipMenuPanelSequence = true;
    static inline bool skipToEndGame = false;
    static inline std::vector<std::string> boughtShopItems;
    static inline int32_t highscore = 0;
    static inline bool godMode = false;
    static inline std::string cheatText;
    static inline bool mobile = false;
    static inline int32_t currentMapLevel = 0;
    static inline std::string currentMapName;
    static inline int32_t enemyStartCount = 6;
    static inline int32_t enemyMaxCount = 26;

    // Makes GameData.Globals the same dictionary as Data.Globals.
    static void Init();
    static void CopyFromGlobalsToGameData();
    static void CopyFromGameDataToGlobals();
    // Start-up: the mobile flag and the medal progress (the boot code then creates the managers
    // that depend on them). Throws EntryError when "MedalProgression" is missing or not a DICT.
    static void Start();

    // The Globals keys of the members above, in copy order ("BoughtShopItems" merges).
    static const std::vector<GlobalKey>& Keys();
    static void ResetToDefaults();
};

}  // namespace rv
