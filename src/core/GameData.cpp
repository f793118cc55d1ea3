/*
 * Moves settings between the static members and the Globals dictionary, driven by one table that
 * pairs each key with a member's address. Init must run first, because both copy directions and
 * Start dereference Globals. Changes to the members reach the dictionary when
 * CopyFromGameDataToGlobals runs, except medalProgression, which is shared with it.
 */
#include "core/GameData.h"

#include "core/Data.h"
#include "core/Dictionary.h"

namespace rv {

const std::vector<GlobalKey>& GameData::Keys() {
    // The table is built once and holds addresses of static members. ResetToDefaults assigns to
    // those members in place, so the table stays valid.
    static const std::vector<GlobalKey> keys = {
        {"Cash", &cash},
        {"InvertMouse", &invertMouse},
        {"MouseSensitivity", &mouseSensitivity},
        {"Mission", &mission},
        {"MissionProgress", &missionProgress},
        {"MissionEnds", &missionEnds},
        {"UnlockedMissions", &unlockedMissions},
        {"LoopMissionsAt", &loopMissionsAt},
        {"SkipMissionSelect", &skipMissionSelect},
        {"BoughtShopItems", &boughtShopItems, GlobalKey::ListRule::Merge},
        {"GodMode", &godMode},
        {"CheatText", &cheatText},
        {"Highscore", &highscore},
        {"BuildAI", &buildAI},
        {"AIController", &AIController},
        {"CreateDestructibles", &createDestructibles},
        {"CreateVehicles", &createVehicles},
        {"SkipGetReady", &skipGetReady},
    };
    return keys;
}

void GameData::Init() { Globals = Data::Globals; }

void GameData::CopyFromGlobalsToGameData() {
    for (const GlobalKey& key : Keys()) key.CopyIn(*Globals);
}

void GameData::CopyFromGameDataToGlobals() {
    // "BoughtShopItems" last, so a fault in it leaves every other key written.
    const GlobalKey* bought = nullptr;
    for (const GlobalKey& key : Keys()) {
        // The merging key is tenth of eighteen, so it is set aside here and "GodMode" to
        // "SkipGetReady" are written before it. There is room for one such key: a second would
        // replace the first.
        if (key.listRule == GlobalKey::ListRule::Merge) {
            bought = &key;
            continue;
        }
        key.CopyOut(*Globals);
    }
    if (bought) bought->CopyOut(*Globals);
}

void GameData::Start() {
    mobile = Data::platform == "iOS" || Data::platform == "Android";
#if defined(__ANDROID__)
    mobile = true;
#endif
    // Comes after the mobile flag, so that flag is already set if this read throws.
    medalProgression = Globals->Get("MedalProgression").d();
}

void GameData::ResetToDefaults() {
    // Drops this class's reference without writing anything back; Init has to run again before the
    // next copy or Start.
    Globals.reset();
    medalProgression.reset();
    cash = 0;
    currentObjectUnderMouse.reset();
    testWebGL = false;
    // These values repeat the initialisers in the header, so a changed default has to be changed
    // in both places.
    buildAI = createDestructibles = createVehicles = true;
    soundDebug = skipGetReady = false;
    AIController = true;
    invertMouse = false;
    mouseSensitivity = 1.0f;
    mission = 1;
    missionProgress.clear();
    missionEnds = true;
    unlockedMissions = loopMissionsAt = 1;
    skipMissionSelect = false;
    skipMenuPanelSequence = true;
    skipToEndGame = false;
    boughtShopItems.clear();
    highscore = 0;
    godMode = false;
    cheatText.clear();
    mobile = false;
    currentMapLevel = 0;
    currentMapName.clear();
    enemyStartCount = 6;
    enemyMaxCount = 26;
}

}  // namespace rv
