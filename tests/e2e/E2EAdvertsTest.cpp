// The whole game with its own adverts: mission 1 from a fresh start, the hero goes down, the
// player takes the revival video by touching its button, watches the clip to its end and plays on;
// the level start is in the analytics file and no advert link is left unconnected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "characters/Ravozi.h"
#include "e2e/HeadlessGame.h"
#include "core/InterfaceLinks.h"
#include "core/Scripts.h"
#include "flow/InterfaceScript.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/TempFolder.h"
#include "ui/AdvertScreen.h"

namespace rv {
namespace {

EngineConfig MissionOne(const TempFolder& data) {
    EngineConfig config;
    config.headless = true;
    config.dataDir = data.path();
    config.seed = 5;
    config.gameFlags["mission"] = "1";
    return config;
}

bool Shown(HeadlessGame& game, const char* aName) {
    SceneObject* o = game.world().Find(aName);
    return o && o->activeInHierarchy();
}

Ravozi* Hero() { return Ravozi::Current(); }

TEST(E2EAdvertsSlow, TheHeroDiesTakesTheRevivalVideoAndPlaysOn) {
    TempFolder data("adverts");
    LogCapture log;
    {
        HeadlessGame game(MissionOne(data));
        // The level start; a weapon-video offer on the way is declined.
        ASSERT_TRUE(game.RunUntil(
            [&] {
                if (Shown(game, "videoRewardPlane")) {
                    EXPECT_TRUE(game.Tap("VideoRewardBackButton"));
                }
                return MissionManager::missionInProgress;
            },
            30.0))
            << "mission 1 never started";
        ASSERT_TRUE(game.RunUntil([] { return InterfaceLinks::RewardedVideoLoaded(); }, 5.0)) << "no video ever loaded";
        Ravozi* hero = Hero();
        ASSERT_NE(hero, nullptr);

        hero->Damage(hero->characterData.health + 1.0f);
        ASSERT_TRUE(hero->characterData.playerDead);
        ASSERT_TRUE(game.RunUntil([&] { return Shown(game, "revivalPlane"); }, 1.0)) << "no revival offer";
        ASSERT_TRUE(game.Tap("RevivalBtn", 2.0));
        SceneObject* clip = game.world().Find("Clip");
        ASSERT_NE(clip, nullptr) << "the rewarded clip is not on screen";
        EXPECT_TRUE(clip->activeInHierarchy());
        EXPECT_TRUE(hero->characterData.playerDead) << "not revived before the clip ends";

        ASSERT_TRUE(game.RunUntil([&] { return Hero() && !Hero()->characterData.playerDead; }, AdvertScreen::ClipSeconds() + 2.0))
            << "the watched video did not revive the hero";
        EXPECT_TRUE(log.Contains("[AdvertScreen] The rewarded clip was watched to the end."));
        EXPECT_TRUE(MissionManager::missionInProgress);
        game.Run(3.0);
        EXPECT_TRUE(MissionManager::missionInProgress) << "the mission goes on";
        EXPECT_NE(game.world().runReport().outcome, "failed");
    }
    // The run stopped in the middle of the mission; the next game in this process starts from none.
    MissionManager::ResetToDefaults();
    for (const char* link : {"showBanner is not connected", "hideBanner is not connected", "bannerLoaded is not connected",
                             "rewardedVideoLoaded/showRewardedVideo is not connected", "logEvent is not connected",
                             "menuVisitAdverts is not connected"})
        EXPECT_FALSE(log.Contains(link)) << link;
    std::ifstream in(std::filesystem::path(data.path()) / "analytics.jsonl");
    std::stringstream events;
    events << in.rdbuf();
    EXPECT_NE(events.str().find(R"({"event":"LevelStartStory","params":{"1":"StroyMode"}})"), std::string::npos) << events.str();
}

}  // namespace
}  // namespace rv
