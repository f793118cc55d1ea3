// The whole game with its own adverts: mission 1 from a fresh start, the hero goes down, the
// player takes the revival video by touching its button, watches the clip to its end and plays on;
// the level start is in the analytics file and no advert link is left unconnected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "characters/Ravozi.h"
#include "core/InterfaceLinks.h"
#include "core/Scripts.h"
#include "flow/InterfaceScript.h"
#include "missions/MissionManager.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/AdvertScreen.h"

namespace rv {
namespace {

class Game {
public:
    explicit Game(const TempFolder& data) {
        EngineConfig config;
        config.headless = true;
        config.dataDir = data.path();
        config.seed = 5;
        config.mission = 1;
        engine_ = std::make_unique<Engine>(config);
        engine_->scenes().LoadSceneNow("StartUp");
    }
    World& world() { return engine_->world(); }
    double now() { return world().time().realtimeSinceStartup(); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = now() + seconds;
        while (now() < until) {
            if (done()) return true;
            engine_->Frame(1.0f / 60.0f);
        }
        return done();
    }
    void Run(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    bool Shown(const char* aName) {
        SceneObject* o = world().Find(aName);
        return o && o->activeInHierarchy();
    }
    // A touch on the centre of a button that is on top where it stands.
    bool Tap(const std::string& aName) {
        UISystem* ui = world().GetSystem<UISystem>();
        for (Button* button : world().FindObjectsOfType<Button>()) {
            SceneObject* object = button->gameObject();
            if (object->name() != aName || !object->activeInHierarchy()) continue;
            const Vector2 at = object->GetComponent<RectTransform>()->WindowCenter();
            PointerHandler* top = ui ? ui->HandlerAt(at) : nullptr;
            if (!top || top->gameObject() != object) continue;
            const uint64_t frame = world().time().frameCount();
            world().GetSystem<InputSystem>()->SetScript(InputScript::Parse(
                Str("f", frame + 1, " touch 2 down ", at.x, " ", at.y, "\nf", frame + 3, " touch 2 up ", at.x, " ", at.y, "\n"),
                "tap " + aName));
            for (int i = 0; i < 5; ++i) engine_->Frame(1.0f / 60.0f);
            return true;
        }
        return false;
    }

private:
    std::unique_ptr<Engine> engine_;
};

Ravozi* Hero() { return dynamic_cast<Ravozi*>(Scripts::hammer.get()); }

TEST(E2EAdvertsSlow, TheHeroDiesTakesTheRevivalVideoAndPlaysOn) {
    TempFolder data("adverts");
    LogCapture log;
    {
        Game game(data);
        // The level start; a weapon-video offer on the way is declined.
        ASSERT_TRUE(game.RunUntil(
            [&] {
                if (game.Shown("videoRewardPlane")) game.Tap("VideoRewardBackButton");
                return MissionManager::missionInProgress;
            },
            30.0))
            << "mission 1 never started";
        ASSERT_TRUE(game.RunUntil([] { return InterfaceLinks::RewardedVideoLoaded(); }, 5.0)) << "no video ever loaded";
        Ravozi* hero = Hero();
        ASSERT_NE(hero, nullptr);

        hero->Damage(hero->characterData.health + 1.0f);
        ASSERT_TRUE(hero->characterData.playerDead);
        ASSERT_TRUE(game.RunUntil([&] { return game.Shown("revivalPlane"); }, 1.0)) << "no revival offer";
        game.Run(0.5);  // the player sees the offer, then touches it
        ASSERT_TRUE(game.Tap("RevivalBtn"));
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
