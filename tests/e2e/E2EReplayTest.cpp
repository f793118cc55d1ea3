// A recorded run plays back to the same state: the autoplayer plays a mission with --record, and
// the recording, played back with --replay in a fresh data folder (no autoplayer), meets every
// digest. The first second where a run stops being deterministic fails here.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/storage/TempFolder.h"
#include "support/GameProcess.h"

namespace rv {
namespace {

// Both ways of running the game return this, so the tests read one shape. The code starts at -1,
// which no test expects.
struct Ran {
    int code = -1;
    std::string out;
};

// Runs the game inside the test process. Only stdout is captured here, so a test that needs the
// error text opens its own stderr capture around the call.
Ran RunGame(std::vector<std::string> args) {
    Ran r;
    ::testing::internal::CaptureStdout();
    r.code = App::Run(args);
    r.out = ::testing::internal::GetCapturedStdout();
    return r;
}

// Goes through the game binary instead of App::Run, with a file for its output, and keeps just the
// exit code and the text.
Ran RunBinary(const std::vector<std::string>& args, const std::string& outFile) {
    test::GameRun run = test::RunGameBinary(args, outFile);
    return {run.code, run.out};
}

class E2EReplaySlow : public ::testing::TestWithParam<int> {};

TEST_P(E2EReplaySlow, ARecordedMissionPlaysBackToTheSameStateEverySecond) {
    const int mission = GetParam();
    TempFolder folder("replay");
    const std::string recording = folder.File("mission.rec");
    Ran recorded = RunBinary({"--headless", "--mission", std::to_string(mission), "--autoplay", "--seed", "1", "--seconds",
                              "240", "--data-dir", folder.File("recorded"), "--record", recording},
                             folder.File("recorded.out"));
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    ASSERT_NE(recorded.out.find("outcome=completed"), std::string::npos) << recorded.out;
    // No mission, seed or autoplay is passed, so the mission can only be completed again from what
    // the recording holds.
    Ran replayed = RunBinary({"--headless", "--data-dir", folder.File("replayed"), "--replay", recording},
                             folder.File("replayed.out"));
    EXPECT_EQ(replayed.code, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("replay matched all"), std::string::npos) << replayed.out;
    EXPECT_NE(replayed.out.find("outcome=completed"), std::string::npos) << replayed.out;
}

INSTANTIATE_TEST_SUITE_P(Missions, E2EReplaySlow, ::testing::Values(1, 2, 3));

TEST(E2EReplay, AChangedDigestFailsAtItsSecondWithAClearMessage) {
    TempFolder folder("replay");
    const std::string recording = folder.File("short.rec");
    // Seconds are counted at 60 frames each, so 180 frames are three seconds and the digest at
    // frame 120 lies inside the run.
    Ran recorded = RunGame({"--headless", "--mission", "1", "--seed", "5", "--frames", "180", "--data-dir",
                        folder.File("recorded"), "--record", recording});
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    // Tamper with the digest of the second second.
    std::ifstream in(recording);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("h 120 ");
    ASSERT_NE(at, std::string::npos) << text.substr(0, 200);
    // "h 120 " is six characters long, so at + 6 is the first character of the digest. A '0'
    // becomes '1' and anything else becomes '0', so the text is sure to differ.
    text[at + 6] = text[at + 6] == '0' ? '1' : '0';
    // The temporary stream closes at the end of this statement, so the changed text is on disk
    // before the replay opens the file.
    std::ofstream(recording, std::ios::trunc) << text;
    ::testing::internal::CaptureStderr();
    Ran replayed = RunGame({"--headless", "--data-dir", folder.File("replayed"), "--replay", recording});
    std::string err = ::testing::internal::GetCapturedStderr();
    // A replay that differs ends with 3, while a recording that cannot be read ends with 2, as the
    // next test checks.
    EXPECT_EQ(replayed.code, 3);
    EXPECT_NE(err.find("differs from the recording at frame 120 (second 2)"), std::string::npos) << err;
}

TEST(E2EReplay, ABadRecordingIsRefusedWithItsLine) {
    TempFolder folder("replay");
    const std::string recording = folder.File("bad.rec");
    std::ofstream(recording) << "ravozi-replay 1\nseed 5\nb 1x0 Fire1\n";
    ::testing::internal::CaptureStderr();
    Ran replayed = RunGame({"--headless", "--data-dir", folder.File("d"), "--replay", recording});
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(replayed.code, 2);
    EXPECT_NE(err.find("bad.rec: line 3: an input change before the first frame line"), std::string::npos) << err;
}

}  // namespace
}  // namespace rv
