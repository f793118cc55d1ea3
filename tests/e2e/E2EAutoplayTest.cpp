// Whole-game runs of the real boot straight into a story mission, played by the autoplayer (or by
// nobody), in a fresh user data folder: the printed outcome and the saved progress tell the result.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/App.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StorageSystem.h"
#include "platform/storage/TempFolder.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

struct Played {
    int code = -1;
    std::string out;
    std::string saved;  // the saved globals, mission progress included
};

// With no input script the autoplayer plays; with one, the script is all the player does. The
// autoplayer plays like a person, with luck: on seed 1 it wins each of the first three missions
// (mission 1 is lost on some seeds, as a newcomer may lose it).
Played Play(int mission, const std::string& script, double seconds, const TempFolder& data) {
    std::vector<std::string> args = {"--headless", "--mission", std::to_string(mission), "--seconds", std::to_string(seconds),
                                     "--data-dir", data.path(), "--seed", "1"};
    if (script.empty()) args.push_back("--autoplay");
    else args.insert(args.end(), {"--input", std::string(RAVOZI_TEST_DATA) + "/e2e/" + script});
    Played run;
    ::testing::internal::CaptureStdout();
    run.code = App::Run(args);
    run.out = ::testing::internal::GetCapturedStdout();
    PreferenceStore store(data.File(StorageSystem::kFileName));
    run.saved = store.GetString("Save");
    return run;
}

std::string Outcome(const std::string& out, int mission) {
    std::string key = "mission=" + std::to_string(mission) + " outcome=";
    size_t at = out.find(key);
    if (at == std::string::npos) return "(no summary)";
    at += key.size();
    return out.substr(at, out.find(' ', at) - at);
}

double Seconds(const std::string& out) {
    size_t at = out.find(" seconds=");
    return at == std::string::npos ? -1.0 : std::stod(out.substr(at + 9));
}

class E2EAutoplaySlow : public ::testing::TestWithParam<int> {};

TEST_P(E2EAutoplaySlow, TheAutoplayerCompletesTheMissionAndItsProgressIsSaved) {
    const int mission = GetParam();
    TempFolder data("autoplay");
    Played run = Play(mission, "", 240.0, data);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(Outcome(run.out, mission), "completed") << run.out;
    // The autoplayed run stops a few seconds after the mission ends, well before its limit.
    EXPECT_GT(Seconds(run.out), 0.0);
    EXPECT_LT(Seconds(run.out), 200.0) << run.out;
    // Progress is kept with "." for "," inside the saved text.
    EXPECT_NE(run.saved.find("\"Mission" + std::to_string(mission) + "\":{\"completed\":true"), std::string::npos) << run.saved;
}

INSTANTIATE_TEST_SUITE_P(E2E, E2EAutoplaySlow, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Mission" + std::to_string(info.param); });

// A player who never shoots: he walks into the first troops' fire and the mission is failed, with
// the failed attempt stored as not completed.
TEST(E2EAutoplayPassiveSlow, AHeroWhoNeverShootsFailsTheMission) {
    TempFolder data("passive");
    Played run = Play(3, "WalkIntoFire.txt", 60.0, data);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(Outcome(run.out, 3), "failed") << run.out;
    EXPECT_NE(run.saved.find("\"Mission3\":{\"completed\":false"), std::string::npos) << run.saved;
}

}  // namespace
}  // namespace rv
