// Whole-game battles: the real boot straight into each battle map at the saved level, played by the
// autoplayer to its end on three seeds; the cash per kill lands in the saved progress, a win raises
// the stored level, a hero who never shoots loses a high level, and a recorded battle plays back to
// the same state.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StorageSystem.h"
#include "platform/storage/TempFolder.h"
#include "support/GameProcess.h"

namespace rv {
namespace {

struct Battle {
    int code = -1;
    std::string out;
    std::string outcome;
    int cash = -1;       // from the saved globals
    int storedLevel = 0;  // the mode's stored level afterwards
};

int SavedCash(const std::string& saved) {
    const size_t at = saved.find("\nCash ");
    return at == std::string::npos ? -1 : std::stoi(saved.substr(at + 6));
}

Battle Play(const std::string& aScene, int aSeed, const TempFolder& data, std::vector<std::string> extra = {"--autoplay"}) {
    std::vector<std::string> args = {"--headless", "--scene", aScene, "--seed", std::to_string(aSeed), "--data-dir", data.path()};
    args.insert(args.end(), extra.begin(), extra.end());
    Battle b;
    ::testing::internal::CaptureStdout();
    b.code = App::Run(args);
    b.out = ::testing::internal::GetCapturedStdout();
    const std::string key = " outcome=";
    if (size_t at = b.out.find(key); at != std::string::npos) b.outcome = b.out.substr(at + key.size(), b.out.find(' ', at + key.size()) - at - key.size());
    PreferenceStore store(data.File(StorageSystem::kFileName));
    b.cash = SavedCash(store.GetString("Save"));
    b.storedLevel = store.GetInt(aScene.rfind("MapZombie", 0) == 0 ? "ZombieMode" : "JianMieMode", 1);
    return b;
}

class E2EBattleSlow : public ::testing::TestWithParam<const char*> {};

TEST_P(E2EBattleSlow, TheAutoplayerWinsMostSeedsAndThePayIsSaved) {
    const std::string scene = GetParam();
    int wins = 0;
    for (int seed = 1; seed <= 3; ++seed) {
        TempFolder data("battle");
        Battle b = Play(scene, seed, data);
        EXPECT_EQ(b.code, 0) << b.out;
        ASSERT_TRUE(b.outcome == "completed" || b.outcome == "failed") << "seed " << seed << ": " << b.out;
        EXPECT_NE(b.out.find("scene=" + scene), std::string::npos);
        // A fresh save starts at level 1 with 500 cash; each dead enemy pays 200 (and the cash
        // they drop comes on top).
        EXPECT_GE(b.cash, 500) << "seed " << seed;
        if (b.outcome == "completed") {
            ++wins;
            EXPECT_GE(b.cash, 500 + 6 * 200) << "a level-1 win kills all six: seed " << seed;
            EXPECT_EQ(b.storedLevel, 2) << "seed " << seed;
        } else {
            EXPECT_EQ(b.storedLevel, 1) << "seed " << seed;
        }
    }
    EXPECT_GE(wins, 2) << scene;
}

INSTANTIATE_TEST_SUITE_P(Maps, E2EBattleSlow,
                         ::testing::Values("Map1", "Map2", "Map3", "MapZombie1", "MapZombie2", "MapZombie3"));

TEST(E2EBattleHighLevelSlow, AHeroWhoNeverShootsLosesAtLevelTwelve) {
    TempFolder data("battle");
    {
        PreferenceStore store(data.File(StorageSystem::kFileName));
        store.SetInt("JianMieMode", 12);
    }
    // Nobody plays: the hero stands where he starts.
    Battle b = Play("Map1", 1, data, {"--seconds", "200"});
    EXPECT_EQ(b.outcome, "failed") << b.out;
    EXPECT_EQ(b.storedLevel, 12);
}

// A battle map is set up by its own controller, not as a story mission: the pause key must reach
// it all the same.
TEST(E2EBattlePause, TheEscapeKeyPausesTheBattle) {
    TempFolder data("battle-pause");
    const std::string script = data.File("escape.txt");
    std::ofstream(script) << "8.0 key down Escape\n8.1 key up Escape\n";
    const std::string log = data.File("log.txt");
    Battle b = Play("MapZombie1", 1, data, {"--seconds", "10", "--input", script, "--log", log});
    EXPECT_EQ(b.code, 0) << b.out;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[MissionManager] StartMission()"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("[LevelScript] Game paused"), std::string::npos) << text.str();
}

TEST(E2EBattleReplaySlow, ARecordedBattlePlaysBackToTheSameState) {
    TempFolder folder("battle-replay");
    const std::string recording = folder.File("battle.rec");
    test::GameRun recorded = test::RunGameBinary({"--headless", "--scene", "MapZombie1", "--autoplay", "--seed", "2", "--data-dir",
                                          folder.File("recorded"), "--record", recording},
                                         folder.File("recorded.out"));
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    const size_t at = recorded.out.find(" outcome=");
    ASSERT_NE(at, std::string::npos) << recorded.out;
    const std::string outcome = recorded.out.substr(at, recorded.out.find(' ', at + 1) - at);
    test::GameRun replayed = test::RunGameBinary({"--headless", "--data-dir", folder.File("replayed"), "--replay", recording},
                                         folder.File("replayed.out"));
    EXPECT_EQ(replayed.code, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("replay matched all"), std::string::npos) << replayed.out;
    EXPECT_NE(replayed.out.find(outcome), std::string::npos) << replayed.out;
}

}  // namespace
}  // namespace rv
