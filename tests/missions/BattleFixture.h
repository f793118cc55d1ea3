#pragma once
// A battle scene in miniature: the hero's world with pick-ups, a preference store, a controller
// with hero and enemy spawn points, and a stand-in enemy template whose health records what the
// controller adds. A stand-in battle screen records what the end panel and the HUD are told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "core/ArchiveData.h"
#include "core/InterfaceLinks.h"
#include "core/Scripts.h"
#include "core/StartManager.h"
#include "missions/GameControllerCopy.h"
#include "missions/MissionLinks.h"
#include "missions/SpawnerFixture.h"
#include "platform/core/BuildPaths.h"
#include "platform/core/Random.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "soldiers/HealthScript.h"
#include "soldiers/SoldierBattleLink.h"
#include "support/MissionFakes.h"

namespace rv::test {

class BattleWorld : public SpawnerWorld {
public:
    explicit BattleWorld(int anEnemyPoints = 3, int aLevel = 1)
        : battleResources({std::string(RAVOZI_SOURCE_DIR) + "/content", RAVOZI_GENERATED_DIR, folder.path()}) {
        std::filesystem::create_directories(folder.File("Prefabs/Test"));
        std::ofstream(folder.File("Prefabs/Test/Soldier.json"))
            << R"({"name": "TestSoldier", "components": [{"type": "HealthScript", "health": 100}]})";
        world.SetResources(&battleResources);
        ArchiveData::Bind(store, random);
        GameData::currentMapLevel = aLevel;
        screen = world.CreateObject("BattleScreen")->AddComponent<FakeBattleScreen>();
        Scripts::battleMainUI = Ref<Component>(screen);

        world.CreateObject(StartManager::kBootObjectName);
        SceneObject* heroPoints = world.CreateObject("PlayerSpawnPoints");
        world.CreateObject("HeroSpawn", heroPoints)->transform().SetPosition({0, 0, 0});
        SceneObject* enemyPoints = world.CreateObject("EnemySpawnPoints");
        for (int i = 0; i < anEnemyPoints; ++i)
            world.CreateObject("EnemySpawn" + std::to_string(i), enemyPoints)->transform().SetPosition({20.0f + 5 * i, 0, 30});
        SceneObject* panel = world.CreateObject("FinishPanel");
        panel->SetActive(false);
        SceneObject* o = world.CreateObject("GameController");
        battle = o->AddComponent<GameControllerCopy>();
        battle->enemiesObjects = {"Test/Soldier"};
        battle->playerSpawnPosition = Ref<SceneObject>(heroPoints);
        battle->enemiesSpwanPosition = Ref<SceneObject>(enemyPoints);
        battle->rt_Finish = Ref<SceneObject>(panel);
    }
    ~BattleWorld() {
        ArchiveData::Unbind();
        GameStatics::ResetToDefaults();
    }

    // Enemies made so far, in the order they appeared.
    std::vector<SceneObject*> Enemies() const {
        std::vector<SceneObject*> found;
        for (SceneObject* o : world.RootObjects())
            if (o->name() == "TestSoldier") found.push_back(o);
        return found;
    }
    // A hero kill of one live enemy, as its health reports it.
    void KillOne(bool aHeadShot = false, int aShooter = 0) {
        battle->OnSoldierKilled(aShooter, aHeadShot);
        battle->OnSoldierFirstDeath(1, {0, 0, 0}, "");
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    TempFolder folder{"battle"};
    Resources battleResources;
    PreferenceStore store{folder.File("prefs.sqlite")};
    Random random{5};
    GameControllerCopy* battle = nullptr;
    FakeBattleScreen* screen = nullptr;
};

}  // namespace rv::test
