/*
 * Exercises the process-wide log: its line format, level filter, master switch, file output,
 * removable sinks and the ring of recent lines kept for crash reports. Tests log through the
 * static functions and read the result from a LogCapture, from a file or from the ring. That state
 * is shared by the whole process, so the fixture resets the switch, the level and the file after
 * each test, while the ring still holds lines from earlier tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

// Puts the process-wide log back the way every other test expects it.
class LogTest : public testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so a raised level or an open file cannot leak
    // into the next test.
    void TearDown() override {
        Log::SetEnabled(true);
        Log::SetMinimumLevel(LogLevel::Info);
        // An empty path closes the current file and opens none.
        Log::SetFile("");
    }
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(LogTest, LinesStartWithTheClassNameInBrackets) {
    LogCapture capture;
    Log::Info("MissionManager", "StartMission()");
    Log::Warning("Weapon", Str("ammo ", 3, " of ", 30));
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "[MissionManager] StartMission()");
    EXPECT_EQ(capture.lines()[1], "[Weapon] ammo 3 of 30");
    EXPECT_TRUE(capture.Contains("StartMission"));
    EXPECT_EQ(capture.Count("["), 2);
    capture.Clear();
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(LogTest, MinimumLevelFiltersLowerLevels) {
    // The expected number is how many of the four levels are at or above the minimum: Warning lets
    // Warning and Error through, which makes 2.
    struct Case { LogLevel minimum; int expected; };
    for (Case c : {Case{LogLevel::Debug, 4}, Case{LogLevel::Info, 3}, Case{LogLevel::Warning, 2},
                   Case{LogLevel::Error, 1}}) {
        Log::SetMinimumLevel(c.minimum);
        // Made anew each round, so the count starts from zero.
        LogCapture capture;
        Log::Debug("Levels", "d");
        Log::Info("Levels", "i");
        Log::Warning("Levels", "w");
        Log::Error("Levels", "e");
        EXPECT_EQ(static_cast<int>(capture.lines().size()), c.expected) << static_cast<int>(c.minimum);
    }
}

TEST_F(LogTest, MasterSwitchSilencesEverySinkButTheCrashRing) {
    TempFolder folder("log");
    ASSERT_TRUE(Log::SetFile(folder.File("game.log")));
    LogCapture capture;
    Log::SetEnabled(false);
    EXPECT_FALSE(Log::IsEnabled());
    Log::Error("Silenced", "while off");
    Log::SetEnabled(true);
    Log::Info("Silenced", "back on");
    // Closes the file before it is read back, so the check does not depend on buffered output.
    Log::SetFile("");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "[Silenced] back on");
    std::string written = ReadFile(folder.File("game.log"));
    EXPECT_EQ(written.find("while off"), std::string::npos);
    EXPECT_NE(written.find("[Silenced] back on"), std::string::npos);
    // A crash report still wants to know what happened while logging was off.
    size_t length = 0;
    // The text comes as a pointer and a length. The string below is built from both and does not
    // count on a terminating zero.
    const char* text = Log::CrashRingText(length);
    std::string ring(text, length);
    EXPECT_NE(ring.find("[Silenced] while off"), std::string::npos);
}

TEST_F(LogTest, FileSinkAppendsLinesAndReportsFailure) {
    TempFolder folder("log");
    std::string path = folder.File("run.log");
    ASSERT_TRUE(Log::SetFile(path));
    Log::Info("FileSink", "first");
    Log::Error("FileSink", Str("second ", 2));
    Log::SetFile("");
    Log::Info("FileSink", "after close");
    std::string written = ReadFile(path);
    EXPECT_NE(written.find("[FileSink] first\n"), std::string::npos);
    EXPECT_NE(written.find("[FileSink] second 2\n"), std::string::npos);
    EXPECT_EQ(written.find("after close"), std::string::npos);
    // Missing parent folders are not created: SetFile reports the failure through its result.
    EXPECT_FALSE(Log::SetFile(folder.File("no/such/folder/run.log")));
}

TEST_F(LogTest, SinksCanBeRemovedAndMayLogThemselves) {
    int calls = 0;
    // Logging from inside a sink calls this same sink again. The test on the line's text ends that
    // recursion, because the inner line does not match it.
    int id = Log::AddSink([&](LogLevel, const std::string& line) {
        ++calls;
        if (line == "[Outer] go") Log::Info("Inner", "from a sink");
    });
    LogCapture capture;
    Log::Info("Outer", "go");
    // One call for the outer line and one for the line the sink logged itself.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(capture.Contains("[Inner] from a sink"));
    Log::RemoveSink(id);
    Log::Info("Outer", "again");
    EXPECT_EQ(calls, 2);
}

TEST_F(LogTest, CrashRingKeepsTheNewestLinesWithinItsBuffer) {
    // These are Debug lines, below the Info level that TearDown restores, so the ring has to take
    // lines the minimum level would filter out.
    for (int i = 0; i < 100; ++i) Log::Debug("Ring", Str("line ", i));
    size_t length = 0;
    const char* text = Log::CrashRingText(length);
    std::string ring(text, length);
    EXPECT_NE(ring.find("[Ring] line 99\n"), std::string::npos);
    EXPECT_EQ(ring.find("[Ring] line 0\n"), std::string::npos);
    EXPECT_EQ(Log::RecentLines().back(), "[Ring] line 99");

    // Long lines overfill the ring: the newest must still be there, and nothing runs past the end.
    std::string longText(3000, 'x');
    // Each line is 3,009 bytes with its newline, so no more than two whole ones fit into 8,192.
    for (int i = 0; i < 10; ++i) Log::Debug("Long", Str(i, longText));
    text = Log::CrashRingText(length);
    EXPECT_LE(length, 8192u);
    ring.assign(text, length);
    EXPECT_NE(ring.find("[Long] 9xxx"), std::string::npos);
    EXPECT_EQ(ring.back(), '\n');

    // One line larger than the whole ring keeps its start.
    Log::Debug("Huge", std::string(20000, 'y'));
    text = Log::CrashRingText(length);
    ring.assign(text, length);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a starts-with test.
    EXPECT_EQ(ring.rfind("[Huge] yyy", 0), 0u);
}

}  // namespace
}  // namespace rv
