// The whole game as a player meets it, through the real boot in a fresh user data folder: the main
// menu, a mission picked from the list and played by the autoplayer, the results, back to the
// menu, a weapon bought in the shop, and that weapon in the hero's hands in the next mission.
// Menus are driven by scripted touches on the buttons' places on screen, found in the layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "characters/Ravozi.h"
#include "combat/Weapon.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "missions/MissionManager.h"
#include "ui/ResultsPanel.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StorageSystem.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "e2e/HeadlessGame.h"

namespace rv {
namespace {

// A returning player: missions 1 and 2 open, and cash for exactly one purchase once mission 2
// has paid its shower and finds (the cheapest weapon costs 3000). A new player with one mission
// open is sent straight into it and never sees the list.
constexpr const char* kSavedProgress =
    "VersionNumber 1.0.0\nCash 2500\nBoughtShopItems [ShopItem1]\nMission 2\nUnlockedMissions 2\n";
constexpr const char* kWeaponItem = "ShopItem12";  // the Magnum
constexpr const char* kWeaponType = "Magnum";
constexpr int kWeaponPrice = 3000;

// A player of the real game: the boot with the autoplayer attached, from a saved progress.
class Campaign : public HeadlessGame {
public:
    // `aSaved` is the saved progress the player starts from; empty, a first launch.
    explicit Campaign(const TempFolder& data, const std::string& aSaved = kSavedProgress)
        : HeadlessGame(Config(data, aSaved)) {}

    static EngineConfig Config(const TempFolder& data, const std::string& aSaved) {
        if (!aSaved.empty()) {
            PreferenceStore store(data.File(StorageSystem::kFileName));
            store.SetString("Save", aSaved);
            store.Save();
        }
        EngineConfig config;
        config.headless = true;
        config.dataDir = data.path();
        config.seed = 5;
        config.autoplay = true;
        return config;
    }

    std::string TextOf(const std::string& aPath) {
        SceneObject* object = world().Find(aPath);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text : "(no text at " + aPath + ")";
    }

    bool PanelShown(const char* aName) {
        SceneObject* panel = world().Find(aName);
        return panel && panel->activeInHierarchy();
    }

    static bool HeroHas(const std::string& aType) {
        auto* hero = Ravozi::Current();
        if (!hero) return false;
        for (const auto& weapon : hero->weapons)
            if (weapon && weapon->ClassName() == aType) return true;
        return false;
    }
};

// The value of one key in a saved text ("Key value" lines).
std::string SavedValue(const std::string& aText, const std::string& aKey) {
    size_t at = 0;
    while (at < aText.size()) {
        size_t end = aText.find('\n', at);
        if (end == std::string::npos) end = aText.size();
        std::string line = aText.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(aKey + " ", 0) == 0) return line.substr(aKey.size() + 1);
        at = end + 1;
    }
    return "(no " + aKey + ")";
}

TEST(E2ECampaignSlow, MenuListMissionResultsShopAndTheBoughtWeaponInTheNextMission) {
    TempFolder data("campaign");
    int cashLeft = -1;
    {
        Campaign game(data);
        // The game opens on the main menu.
        ASSERT_TRUE(game.RunUntil([&] { return game.PanelShown("MenuPanel"); }, 20.0)) << "no main menu";
        EXPECT_EQ(Data::scene, "Menu");
        EXPECT_EQ(GameData::cash, 2500);

        // Play, the story mode, then mission 2 from the list.
        ASSERT_TRUE(game.Tap("PlayButton", 15.0));
        ASSERT_TRUE(game.Tap("MissionPlayBtn"));
        ASSERT_TRUE(game.Tap("2"));
        ASSERT_TRUE(game.RunUntil([] { return MissionManager::missionInProgress; }, 15.0)) << "mission 2 never started";
        EXPECT_EQ(GameData::mission, 2);
        EXPECT_EQ(Data::scene, "Level");
        EXPECT_FALSE(Campaign::HeroHas(kWeaponType));

        // The autoplayer plays it to the end; the results come up.
        ASSERT_TRUE(game.RunUntil([&] { return game.world().runReport().outcome == "completed"; }, 120.0))
            << "mission 2 ended " << game.world().runReport().outcome;
        ASSERT_TRUE(game.Tap("QuitButton", 20.0)) << "no results screen to leave";
        const int earned = GameData::cash;
        ASSERT_GE(earned, kWeaponPrice);
        ASSERT_LT(earned - kWeaponPrice, 1500) << "the test means one purchase only";

        // Back on the main menu (a fresh Game scene): to the shop, pick the weapon, buy it.
        ASSERT_TRUE(game.RunUntil([&] { return Data::scene == "Menu" && game.PanelShown("MenuPanel"); }, 20.0));
        ASSERT_TRUE(game.Tap("ShopButton", 15.0));
        ASSERT_TRUE(game.Tap(kWeaponItem));
        ASSERT_TRUE(game.Tap("BuyButton"));
        EXPECT_EQ(GameData::cash, earned - kWeaponPrice);
        cashLeft = GameData::cash;
        ASSERT_NE(std::find(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(), kWeaponItem),
                  GameData::boughtShopItems.end());
        ASSERT_TRUE(game.Tap("ShopBackButton"));

        // The next mission from the list, with the weapon in the hero's hands.
        ASSERT_TRUE(game.Tap("PlayButton", 15.0));
        ASSERT_TRUE(game.Tap("MissionPlayBtn"));
        ASSERT_TRUE(game.Tap("3"));
        ASSERT_TRUE(game.RunUntil([] { return MissionManager::missionInProgress; }, 15.0)) << "mission 3 never started";
        EXPECT_EQ(GameData::mission, 3);
        EXPECT_TRUE(Campaign::HeroHas(kWeaponType));
        game.Run(2.0);
    }
    // What a later launch finds in the store.
    PreferenceStore store(data.File(StorageSystem::kFileName));
    const std::string saved = store.GetString("Save");
    EXPECT_EQ(SavedValue(saved, "Cash"), std::to_string(cashLeft)) << saved;
    EXPECT_NE(SavedValue(saved, "BoughtShopItems").find(kWeaponItem), std::string::npos) << saved;
    EXPECT_NE(SavedValue(saved, "MissionProgress").find("\"Mission2\":{\"completed\":true"), std::string::npos) << saved;
    EXPECT_EQ(SavedValue(saved, "UnlockedMissions"), "3") << saved;
}

// A first launch played through missions 1 to 3 by the autoplayer, each one continued from its
// results: every mission pays its cash once, the results show what it earned, and afterwards the
// shop sells the first weapon (one mission is not meant to be enough; two or three are).
TEST(E2ECampaignSlow, ThreeMissionsFromAFirstLaunchPayForTheFirstWeapon) {
    TempFolder data("campaign-cash");
    GameData::ResetToDefaults();
    Data::ResetToDefaults();
    Campaign game(data, "");
    ASSERT_TRUE(game.RunUntil([&] { return game.PanelShown("MenuPanel"); }, 20.0)) << "no main menu";
    const int startCash = GameData::cash;
    ASSERT_LT(startCash, kWeaponPrice);
    ASSERT_TRUE(game.Tap("PlayButton", 15.0));
    int before = startCash;
    for (int mission = 1; mission <= 3; ++mission) {
        // Every mission opens on its card, long enough to read.
        ASSERT_TRUE(game.RunUntil([&] { return game.PanelShown("GamePanel/mission"); }, 30.0)) << "no card for " << mission;
        const double cardFrom = game.now();
        ASSERT_TRUE(game.RunUntil([&] { return !game.PanelShown("GamePanel/mission"); }, 10.0));
        EXPECT_GE(game.now() - cardFrom, 3.0) << "mission " << mission << "'s card";
        ASSERT_TRUE(game.RunUntil([&] { return MissionManager::missionInProgress; }, 30.0)) << "mission " << mission;
        ASSERT_EQ(GameData::mission, mission);
        ASSERT_TRUE(game.RunUntil([&] { return game.world().runReport().outcome == "completed"; }, 150.0))
            << "mission " << mission << " ended " << game.world().runReport().outcome;
        const char* leave = mission < 3 ? "ContinueButton" : "QuitButton";
        ASSERT_TRUE(game.RunUntil([&] { return game.PressableButton(leave) != nullptr; }, 20.0));
        const int earned = GameData::cash - before;
        EXPECT_GT(earned, 0) << "mission " << mission << " paid nothing";
        EXPECT_EQ(game.TextOf("ResultsPanel/Cash/CashValue"), ResultsPanel::CashEarnedText(earned)) << mission;
        // Paid once: the saved progress holds the same cash as the game.
        PreferenceStore store(data.File(StorageSystem::kFileName));
        EXPECT_EQ(SavedValue(store.GetString("Save"), "Cash"), std::to_string(GameData::cash)) << mission;
        if (mission == 1) {
            EXPECT_LT(GameData::cash, kWeaponPrice) << "one mission already buys the weapon";
        }
        before = GameData::cash;
        game.world().runReport().outcome = "none";
        ASSERT_TRUE(game.Tap(leave));
        // Continuing opens the mission list on the one just unlocked.
        if (mission < 3) {
            ASSERT_TRUE(game.Tap(std::to_string(mission + 1), 20.0));
        }
    }
    EXPECT_GE(GameData::cash, kWeaponPrice);
    ASSERT_TRUE(game.RunUntil([&] { return Data::scene == "Menu" && game.PanelShown("MenuPanel"); }, 20.0));
    ASSERT_TRUE(game.Tap("ShopButton", 15.0));
    ASSERT_TRUE(game.Tap(kWeaponItem));
    ASSERT_TRUE(game.Tap("BuyButton"));
    EXPECT_NE(std::find(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(), kWeaponItem),
              GameData::boughtShopItems.end());
}

}  // namespace
}  // namespace rv
